#include "LoteLinhasRetorno.h"

#include "CopiaTabela.h"
#include "MotivoRecusa.h"
#include "TextoCopia.h"

#include "database/Params.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace praxo {

LoteLinhasRetorno::LoteLinhasRetorno(QStringList colunas, QString tabela)
    : colunas_(std::move(colunas)), tabela_(std::move(tabela)) {}

void LoteLinhasRetorno::Adiciona(qint64 id, int linhaArquivo, QByteArrayView texto) {
    linhas_.texto.append(texto);
    linhas_.texto += '\n';
    linhas_.linhas.push_back({id, linhaArquivo, linhas_.texto.size()});
}

void LoteLinhasRetorno::Adiciona(qint64 id, int linhaArquivo, const std::vector<QVariant>& valores) {
    QByteArray texto;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i)
            texto += '\t';
        PoeValorCopia(texto, valores[i]);
    }
    Adiciona(id, linhaArquivo, texto);
}

bool LoteLinhasRetorno::Substitui(qint64 id, QByteArrayView texto) {
    std::vector<Linha>& linhas = linhas_.linhas;
    for (std::size_t i = linhas.size(); i-- > 0;)
        if (linhas[i].id == id) {
            // The line's text changes in place; the lines after it move by the difference.
            const qsizetype inicio = linhas_.inicio(i);
            const qsizetype antes = linhas[i].fim - inicio;
            QByteArray novo(texto.data(), texto.size());
            novo += '\n';
            linhas_.texto.replace(inicio, antes, novo);
            const qsizetype diferenca = novo.size() - antes;
            for (std::size_t j = i; j < linhas.size(); ++j)
                linhas[j].fim += diferenca;
            return true;
        }
    return false;
}

void LoteLinhasRetorno::Descarta(int linhaArquivo) {
    std::vector<Linha>& linhas = linhas_.linhas;
    while (!linhas.empty() && linhas.back().linhaArquivo == linhaArquivo)
        linhas.pop_back();
    linhas_.texto.truncate(linhas.empty() ? 0 : linhas.back().fim);
}

void LoteLinhasRetorno::abreCopia(Session& session) {
    PGconn* conn = session.Handle();
    const QByteArray comando = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                   .arg(tabela_, colunas_.join(QStringLiteral(", ")))
                                   .toUtf8();
    AbreCopiaEntrada(conn, comando);
    // The lines are queued whole and go to the server as it reads them: the connection does
    // not wait for the socket while a batch is being sent.
    PQsetnonblocking(conn, 1);
    // The batch's text goes as it is kept.
    const bool ok = EnviaParaCopia(conn, enviadas_.texto);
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
    // The connection goes back to waiting only once everything queued is sent, and on every
    // path: the line-by-line retry and whatever runs after it wait for their answers.
    const bool enviado = enviaTudo(conn);
    const bool espera = PQsetnonblocking(conn, 0) == 0;
    QString erro;
    if (!enviado || !espera || falhaEnvio_) {
        erro = MotivoDaCopia(conn, nullptr);
        if (erro.isEmpty())
            erro = QStringLiteral("falha ao enviar as linhas");
    }
    while (PGresult* fim = PQgetResult(conn)) {
        const ExecStatusType estado = PQresultStatus(fim);
        if (estado != PGRES_COMMAND_OK && estado != PGRES_COPY_IN && erro.isEmpty())
            erro = MotivoDaCopia(conn, fim);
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
    Linhas linhas = std::exchange(enviadas_, {});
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
    enviadas_ = std::exchange(linhas_, {});
    // The next batch is about as long as this one: its memory is taken once, not grown line
    // by line.
    linhas_.linhas.reserve(enviadas_.linhas.size());
    linhas_.texto.reserve(enviadas_.texto.size() + enviadas_.texto.size() / 8);
    try {
        abreCopia(session);
    } catch (const Error&) {
        envio.reset();
        insereUmaAUma(session, std::exchange(enviadas_, {}));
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
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela_, colunas_.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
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

void LoteLinhasRetorno::insereUmaAUma(Session& session, const Linhas& linhas) {
    const QString sql = insereUma();
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const Linha& l = linhas.linhas[n];
        // The line's text read back: each value bound as the text COPY would have read.
        const std::vector<QVariant> valores = ValoresDaCopia(linhas.textoDe(n));
        Params params;
        for (std::size_t i = 0; i < valores.size() && i < std::size_t(colunas_.size()); ++i)
            params.Set(colunas_[int(i)], valores[i]);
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
