#include "LoteLinhasRetorno.h"

#include "MotivoRecusa.h"

#include "database/Params.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QDate>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace praxo {

namespace {

// Digits appended straight to the batch (a batch writes tens of values a line).
template <typename T>
void poeNumero(QByteArray& saida, T valor) {
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor);
    saida.append(texto, fim.ptr - texto);
}

void poeNumero(QByteArray& saida, double valor) {
    // Fixed notation, as a statement's parameter gives it: the shortest digits that read
    // back as the same number.
    char texto[400];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    saida.append(texto, fim.ptr - texto);
}

// A value in COPY's text format: \N for null, the backslash and the separators escaped.
void poeValor(QByteArray& saida, const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) {
        saida += "\\N";
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Int: poeNumero(saida, valor.toInt()); return;
    case QMetaType::LongLong: poeNumero(saida, valor.toLongLong()); return;
    case QMetaType::Double:
        if (const double d = valor.toDouble(); std::isfinite(d)) {
            poeNumero(saida, d);
            return;
        }
        break;
    case QMetaType::QDate:
        if (const QDate d = valor.toDate(); d.year() >= 1 && d.year() <= 9999) {
            const int ano = d.year(), mes = d.month(), dia = d.day();
            const char texto[10] = {char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
                                    char('0' + ano % 10),   '-', char('0' + mes / 10), char('0' + mes % 10), '-',
                                    char('0' + dia / 10),   char('0' + dia % 10)};
            saida.append(texto, 10);
            return;
        }
        break;
    default: break;
    }
    const QByteArray texto = valor.typeId() == QMetaType::QString ? valor.toString().toUtf8() : EncodeParam(valor).bytes;
    // Most texts hold no character COPY reads specially: they go in whole.
    if (std::none_of(texto.begin(), texto.end(), [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; })) {
        saida += texto;
        return;
    }
    for (char c : texto) {
        switch (c) {
        case '\\': saida += "\\\\"; break;
        case '\t': saida += "\\t"; break;
        case '\n': saida += "\\n"; break;
        case '\r': saida += "\\r"; break;
        default: saida += c; break;
        }
    }
}

QString mensagemDe(PGconn* conn, PGresult* r) {
    const char* m = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    return QString::fromUtf8(m && *m ? m : PQerrorMessage(conn)).trimmed();
}

} // namespace

LoteLinhasRetorno::LoteLinhasRetorno(QStringList colunas) : colunas_(std::move(colunas)) {}

void LoteLinhasRetorno::Adiciona(qint64 id, int linhaArquivo, std::vector<QVariant> valores) {
    linhas_.push_back({id, linhaArquivo, std::move(valores)});
}

bool LoteLinhasRetorno::Substitui(qint64 id, std::vector<QVariant> valores) {
    for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it)
        if (it->id == id) {
            it->valores = std::move(valores);
            return true;
        }
    return false;
}

void LoteLinhasRetorno::Descarta(int linhaArquivo) {
    while (!linhas_.empty() && linhas_.back().linhaArquivo == linhaArquivo)
        linhas_.pop_back();
}

void LoteLinhasRetorno::abreCopia(Session& session) {
    PGconn* conn = session.Handle();
    const QByteArray comando = QStringLiteral("COPY praxo_fin.arquivo_retorno (%1) FROM STDIN")
                                   .arg(colunas_.join(QStringLiteral(", ")))
                                   .toUtf8();
    PGresult* r = PQexec(conn, comando.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString m = mensagemDe(conn, r);
        PQclear(r);
        throw Error(m);
    }
    PQclear(r);
    // The lines are queued whole and go to the server as it reads them: the connection does
    // not wait for the socket while a batch is being sent.
    PQsetnonblocking(conn, 1);
    QByteArray dados;
    dados.reserve(1 << 16);
    bool ok = true;
    for (const Linha& l : enviadas_) {
        for (std::size_t i = 0; i < l.valores.size(); ++i) {
            if (i)
                dados += '\t';
            poeValor(dados, l.valores[i]);
        }
        dados += '\n';
        if (dados.size() >= (1 << 16)) {
            ok = ok && PQputCopyData(conn, dados.constData(), int(dados.size())) == 1;
            dados.clear();
        }
    }
    if (!dados.isEmpty())
        ok = ok && PQputCopyData(conn, dados.constData(), int(dados.size())) == 1;
    const int fim = PQputCopyEnd(conn, ok ? nullptr : "falha ao enviar as linhas");
    falhaEnvio_ = !ok || fim != 1;
    PQflush(conn);
}

namespace {

// Sends what the connection still holds, waiting for the socket; false on a failure.
bool enviaTudo(PGconn* conn) {
    int resto;
    while ((resto = PQflush(conn)) == 1) {
        pollfd p{PQsocket(conn), POLLIN | POLLOUT, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR)
            return false;
        // What the server says meanwhile is read, so that it never waits on us to read.
        if ((p.revents & POLLIN) && !PQconsumeInput(conn))
            return false;
    }
    return resto == 0;
}

} // namespace

void LoteLinhasRetorno::recebe() {
    PGconn* conn = sessao_->Handle();
    // The connection goes back to waiting only once everything queued is sent.
    const bool enviado = enviaTudo(conn);
    QString erro;
    if (!enviado || PQsetnonblocking(conn, 0) != 0 || falhaEnvio_) {
        erro = mensagemDe(conn, nullptr);
        if (erro.isEmpty())
            erro = QStringLiteral("falha ao enviar as linhas");
    }
    while (PGresult* fim = PQgetResult(conn)) {
        const ExecStatusType estado = PQresultStatus(fim);
        if (estado != PGRES_COMMAND_OK && estado != PGRES_COPY_IN && erro.isEmpty())
            erro = mensagemDe(conn, fim);
        PQclear(fim);
        if (estado == PGRES_COPY_IN) {
            // The end of the lines was not taken while sending: the COPY is ended here, failed.
            if (erro.isEmpty())
                erro = QStringLiteral("falha ao enviar as linhas");
            if (PQputCopyEnd(conn, "falha ao enviar as linhas") != 1)
                break;
        }
    }
    std::unique_ptr<Transaction> envio = std::move(envio_);
    std::vector<Linha> linhas = std::move(enviadas_);
    enviadas_.clear();
    if (erro.isEmpty()) {
        envio->Commit();
        return;
    }
    // Some line of the batch is refused: each line again on its own.
    envio.reset();
    insereUmaAUma(*sessao_, linhas);
}

void LoteLinhasRetorno::Envia(Session& session) {
    if (linhas_.empty())
        return;
    // The savepoint first: opening it takes the result of the batch sent before.
    auto envio = std::make_unique<Transaction>(session);
    enviadas_ = std::move(linhas_);
    linhas_.clear();
    try {
        abreCopia(session);
    } catch (const Error&) {
        envio.reset();
        std::vector<Linha> linhas = std::move(enviadas_);
        enviadas_.clear();
        insereUmaAUma(session, linhas);
        return;
    }
    envio_ = std::move(envio);
    sessao_ = &session;
    session.Ahead([this] { recebe(); });
}

void LoteLinhasRetorno::Avanca() {
    if (!envio_)
        return;
    PGconn* conn = sessao_->Handle();
    const int enviado = PQflush(conn);
    if (enviado > 0)
        return;
    if (enviado == 0 && PQconsumeInput(conn) && PQisBusy(conn))
        return;
    sessao_->TakeAhead();
}

std::vector<LoteLinhasRetorno::Recusa> LoteLinhasRetorno::Recusas() {
    std::vector<Recusa> r;
    r.swap(recusas_);
    return r;
}

LoteLinhasRetorno::~LoteLinhasRetorno() {
    if (!envio_)
        return;
    try {
        sessao_->TakeAhead();
    } catch (...) {
    }
}

QString LoteLinhasRetorno::insereUma() const {
    QStringList valores;
    for (const QString& c : colunas_)
        valores << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (%1) VALUES (%2)")
        .arg(colunas_.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

std::vector<LoteLinhasRetorno::Recusa> LoteLinhasRetorno::Grava(Session& session) {
    if (envio_)
        sessao_->TakeAhead();
    if (!linhas_.empty()) {
        Envia(session);
        if (envio_)
            sessao_->TakeAhead();
    }
    return Recusas();
}

void LoteLinhasRetorno::insereUmaAUma(Session& session, const std::vector<Linha>& linhas) {
    const QString sql = insereUma();
    for (const Linha& l : linhas) {
        Params params;
        for (std::size_t i = 0; i < l.valores.size(); ++i)
            params.Set(colunas_[int(i)], l.valores[i]);
        try {
            Transaction linha(session);
            session.Execute(sql, params);
            linha.Commit();
        } catch (const Error& e) {
            recusas_.push_back({l.id, l.linhaArquivo, MotivoRecusa(e.message())});
        }
    }
}

} // namespace praxo
