// Two processing runs at once, each on a connection of its own: over the same return one
// settles it and the other finds it processed; over two returns paying the same title,
// the second waits for the first and cannot take the amount the first already took.
#include "ProcessingFixture.h"

#include "platform/Dialogs.h"

#include <libpq-fe.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace praxo::test {
namespace {

// Answers Yes to every question, from any thread.
class SimParaTodos : public DialogBackend {
public:
    DialogButton Message(MessageKind, const QString&, const QString&, DialogButtons buttons, DialogButton) override {
        return (buttons & mbYes) ? mbYes : mbOK;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> ChooseFile(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    void ErrorWindow(const QString&, const QString&) override {}
    bool Interactive() const override { return false; }
};

struct Corrida {
    std::optional<FimProcessamento> fim;
    QString erro;
};

class ConcurrentRuns : public ProcessingDatabase {
protected:
    // Runs both returns at once while `bloqueio` (run on a third connection inside an open
    // transaction) holds a row both need; lets it go once both runs wait on it.
    void DuasAoMesmoTempo(qint64 retornoA, qint64 retornoB, const QString& bloqueio, Corrida& a, Corrida& b) {
        SetDialogBackend(std::make_shared<SimParaTodos>());
        PGconn* bloqueador = db->ConnectAsHost(1);
        PQclear(PQexec(bloqueador, "BEGIN"));
        PGresult* r = PQexec(bloqueador, bloqueio.toUtf8().constData());
        ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(bloqueador);
        PQclear(r);
        PGconn* vigia = Vigia();
        auto corre = [this](qint64 retorno, Corrida* c) {
            Session s(QStringLiteral("DBXConnection"));
            s.Adopt(db->ConnectAsHost(1));
            try {
                ProcessamentoRetorno run(s, retorno);
                c->fim = run.Executa().Fim;
            } catch (const Error& e) {
                c->erro = e.message();
            }
        };
        std::thread ta(corre, retornoA, &a);
        std::thread tb(corre, retornoB, &b);
        const int esperando = EsperamBloqueio(vigia, 2);
        EXPECT_EQ(esperando, 2) << "both runs wait on the held row";
        PQclear(PQexec(bloqueador, "COMMIT"));
        ta.join();
        tb.join();
    }
};

TEST_F(ConcurrentRuns, TwoRunsOverOneReturnSettleItOnce) {
    Retorno(8100);
    for (int i = 1; i <= 3; ++i) {
        Titulo(8000 + i, 100);
        Linha(8100, {.linha = i, .titulo = 8000 + i});
    }
    Corrida a, b;
    DuasAoMesmoTempo(8100, 8100,
                     QStringLiteral("SELECT 1 FROM praxo_fin.retorno WHERE sequencial_retorno = 8100 FOR UPDATE"), a, b);
    const int processadas = (a.fim == FimProcessamento::Processado) + (b.fim == FimProcessamento::Processado);
    EXPECT_EQ(processadas, 1);
    const QString erro = a.erro.isEmpty() ? b.erro : a.erro;
    EXPECT_TRUE(erro.contains(QStringLiteral("já foi processado"))) << erro.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario")).toInt(), 3);
}

TEST_F(ConcurrentRuns, TwoReturnsPayingOneTitleCannotBothTakeItsOpenAmount) {
    Regras("P", "A");
    Titulo(8001, 100);
    Titulo(8002, 100);
    // Each return pays 60 of title 8001 (partial) and the whole of its own other title; the
    // titles come in opposite orders, which would deadlock runs that lock as they go.
    Retorno(8100);
    Linha(8100, {.linha = 1, .titulo = 8001, .valorPago = 60, .desconto = 40, .bruto = 100});
    Linha(8100, {.linha = 2, .titulo = 8002, .valorPago = 50, .desconto = 50, .bruto = 100});
    // Other payments (another day), so that only the open amount stands in the way.
    Retorno(8101);
    Linha(8101, {.linha = 1, .titulo = 8002, .valorPago = 50, .desconto = 50, .bruto = 100,
                 .movimento = QDate(2026, 1, 17), .credito = QDate(2026, 1, 18)});
    Linha(8101, {.linha = 2, .titulo = 8001, .valorPago = 60, .desconto = 40, .bruto = 100,
                 .movimento = QDate(2026, 1, 17), .credito = QDate(2026, 1, 18)});
    Corrida a, b;
    DuasAoMesmoTempo(8100, 8101,
                     QStringLiteral("SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 8001"
                                    " FOR UPDATE"),
                     a, b);
    EXPECT_TRUE(a.erro.isEmpty() && b.erro.isEmpty()) << a.erro.toStdString() << b.erro.toStdString();
    const int processadas = (a.fim == FimProcessamento::Processado) + (b.fim == FimProcessamento::Processado);
    const int rejeitadas = (a.fim == FimProcessamento::Rejeitado) + (b.fim == FimProcessamento::Rejeitado);
    EXPECT_EQ(processadas, 1);
    EXPECT_EQ(rejeitadas, 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || '=' || total, ',' ORDER BY sequencial_titulo_receber)"
                                   "  FROM (SELECT sequencial_titulo_receber, sum(valor_bruto) AS total"
                                   "          FROM praxo_fin.recebimento_titulo GROUP BY 1) s")).toString(),
              QStringLiteral("8001=60.00,8002=50.00"));
}

} // namespace
} // namespace praxo::test
