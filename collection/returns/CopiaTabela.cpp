/*
 * Streams rows into a PostgreSQL table through one COPY, from its opening to the server's verdict.
 * The constructor opens the command and, in binary, sends the header; Envia passes bytes on and
 * remembers a failure without throwing; Conclui adds the binary trailer and ends through termina,
 * which throws the error or returns the count. The destructor uses the same termina to abort a
 * COPY that was not concluded. aberta_ and falhou_ carry the state between these calls.
 */
#include "CopiaTabela.h"

#include "database/DatabaseError.h"
#include "database/Session.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace praxo {

namespace {

const char* const kFalhaEnvio = "falha ao enviar as linhas";

// The server's refusal of the COPY, told as a statement's is: its text, its SQLSTATE (what
// the clerk's message is chosen by) and the command.
DatabaseError recusaDe(PGconn* conn, const PGresult* r, const QByteArray& comando) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return DatabaseError(MotivoDaCopia(conn, r), estado ? QString::fromLatin1(estado) : QString(),
                         QString::fromUtf8(comando));
}

// Network order, as the binary format keeps every integer.
void poeInteiro(QByteArray& saida, quint64 valor, int bytes) {
    // The highest byte goes first: 8 in 4 bytes is 00 00 00 08.
    for (int i = bytes - 1; i >= 0; --i)
        saida += char((valor >> (8 * i)) & 0xff);
}

} // namespace

CopiaParaTabela::CopiaParaTabela(Session& session, const QString& destino, FormatoCopia formato)
    : session_(session), formato_(formato) {
    PGconn* conn = session.Handle();
    if (!conn)
        throw Error(QStringLiteral("Banco de dados \"%1\" não está conectado.").arg(session.DatabaseName()));
    // Whatever the session left under way on the connection is taken before the COPY opens.
    session.TakeAhead();
    comando_ = QStringLiteral("COPY %1 FROM STDIN%2")
                   .arg(destino, formato == FormatoCopia::Binario ? QStringLiteral(" (FORMAT binary)") : QString())
                   .toUtf8();
    AbreCopiaEntrada(conn, comando_);
    // Set before the header goes, as Envia drops its bytes while this is false.
    aberta_ = true;
    if (formato_ == FormatoCopia::Binario) {
        // The length is given because the signature ends in a zero byte that belongs to it.
        QByteArray cabecalho("PGCOPY\n\xff\r\n\0", 11);
        poeInteiro(cabecalho, 0, 4);   // flags
        poeInteiro(cabecalho, 0, 4);   // no header extension
        Envia(cabecalho);
    }
}

CopiaParaTabela::~CopiaParaTabela() {
    if (!aberta_)
        return;
    // Ending with a failure text makes the server discard the rows; the error this raises must not
    // leave a destructor.
    try {
        termina(kFalhaEnvio);
    } catch (...) {
    }
}

void CopiaParaTabela::Envia(QByteArrayView dados) {
    // After one refused piece the rest is dropped, and the failure surfaces in Conclui.
    if (!aberta_ || falhou_)
        return;
    falhou_ = !EnviaParaCopia(session_.Handle(), dados);
}

qint64 CopiaParaTabela::Conclui() {
    if (formato_ == FormatoCopia::Binario) {
        QByteArray fim;
        poeInteiro(fim, 0xffff, 2);   // the trailer: a row of -1 fields
        Envia(fim);
    }
    // A failed send must end the COPY as failed, or the rows that did arrive could be stored as a
    // partial batch.
    return termina(falhou_ ? kFalhaEnvio : nullptr);
}

qint64 CopiaParaTabela::termina(const char* falha) {
    // Cleared first, so that the destructor does not end the COPY again when this throws.
    aberta_ = false;
    PGconn* conn = session_.Handle();
    bool ok = PQputCopyEnd(conn, falha) == 1 && !falha;
    std::optional<DatabaseError> erro;
    qint64 gravadas = 0;
    // Results are taken until null, even after an error, because the connection accepts no new
    // command before that; the first error is the one kept.
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType estado = PQresultStatus(r);
        if (estado == PGRES_COMMAND_OK)
            gravadas = std::strtoll(PQcmdTuples(r), nullptr, 10);
        else if (!erro)
            erro = recusaDe(conn, r, comando_);
        PQclear(r);
        // A COPY still open here did not take its end: it is ended, failed.
        if (estado == PGRES_COPY_IN && PQputCopyEnd(conn, kFalhaEnvio) != 1)
            break;
    }
    // The end failed but no result told why: the local text is used, or else the connection's
    // message, without an SQLSTATE.
    if (!ok && !erro)
        erro = falha ? DatabaseError(QString::fromLatin1(falha), {}, QString::fromUtf8(comando_))
                     : recusaDe(conn, nullptr, comando_);
    if (erro)
        throw *erro;
    return gravadas;
}

void CopiaParaTabela::PoeQuantosCampos(QByteArray& saida, qint16 campos) { poeInteiro(saida, quint16(campos), 2); }

void CopiaParaTabela::PoeBigint(QByteArray& saida, qint64 valor) {
    // Each value follows its length in bytes, so a bigint takes 12 bytes: 4 for the length, 8 for
    // the value.
    poeInteiro(saida, 8, 4);
    poeInteiro(saida, quint64(valor), 8);
}

void CopiaParaTabela::PoeInteger(QByteArray& saida, qint32 valor) {
    poeInteiro(saida, 4, 4);
    poeInteiro(saida, quint32(valor), 4);
}

void CopiaParaTabela::PoeTamanhoCampo(QByteArray& saida, qint32 bytes) { poeInteiro(saida, quint32(bytes), 4); }

QString MotivoDaCopia(PGconn* conn, const PGresult* r) {
    const char* m = r ? PQresultErrorMessage(r) : nullptr;
    return QString::fromUtf8(m && *m ? m : PQerrorMessage(conn)).trimmed();
}

bool EnviaParaCopia(PGconn* conn, QByteArrayView dados) {
    // In blocks of the size libpq sends at once.
    constexpr qsizetype bloco = 1 << 16;
    // 150000 bytes go as 65536, 65536 and 18928; empty data sends nothing and counts as success.
    for (qsizetype de = 0; de < dados.size(); de += bloco)
        if (PQputCopyData(conn, dados.data() + de, int(std::min(bloco, dados.size() - de))) != 1)
            return false;
    return true;
}

void AbreCopiaEntrada(PGconn* conn, const QByteArray& comando) {
    PGresult* r = PQexec(conn, comando.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        // The error copies its texts out of the result, so it is built before the result is
        // cleared.
        const DatabaseError e = recusaDe(conn, r, comando);
        PQclear(r);
        throw e;
    }
    PQclear(r);
}

qint64 CopiaLinhas(Session& session, const QString& destino, QByteArrayView dados, FormatoCopia formato) {
    CopiaParaTabela copia(session, destino, formato);
    copia.Envia(dados);
    return copia.Conclui();
}

} // namespace praxo
