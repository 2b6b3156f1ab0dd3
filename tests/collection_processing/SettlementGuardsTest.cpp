// The settlement's guards over money: a bank event settles once whatever return brings it
// (a copy under another name, a line repeated in one file, a processed return run again),
// only a title of the return's company, bank and account is settled, a title already
// settled is reported as such, and amounts or dates a bank never sends are never booked.
#include "ProcessingFixture.h"

namespace praxo::test {
namespace {

class SettlementGuards : public ProcessingDatabase {
protected:
    int Recebimentos() { return Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(); }
    // Title: receipts and their total, for every title that has one.
    QString Recebido() {
        return Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || n || '/' || total, ','"
                                    "                  ORDER BY sequencial_titulo_receber)"
                                    "  FROM (SELECT sequencial_titulo_receber, count(*) AS n, sum(valor_liquido) AS total"
                                    "          FROM praxo_fin.recebimento_titulo GROUP BY 1) s"))
            .toString();
    }
};

// The same three lines come back in a second return (a copy of the file under another
// name): whatever the company's discount rule, the second run books nothing, writes
// nothing, and names the return that booked each line.
TEST_F(SettlementGuards, ACopyOfAProcessedReturnBooksNothingMore) {
    const struct {
        const char* regra;
        double pago, desconto;
        const char* recebido;
    } casos[] = {
        {"P", 50, 50, "8001:1/50.00,8002:1/50.00,8003:1/50.00"},     // partial settlement: titles stay open
        {"D", 90, 10, "8001:1/90.00,8002:1/90.00,8003:1/90.00"},     // settled with a discount
        {"D", 100, 0, "8001:1/100.00,8002:1/100.00,8003:1/100.00"},  // paid in full
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.regra) + " " + std::to_string(c.pago));
        TearDown();
        SetUp();
        Regras(c.regra, "A");
        Retorno(8100, 5, QStringLiteral("CB0101.RET"));
        Retorno(8101, 5, QStringLiteral("CB0101-copia.RET"));
        for (int i = 1; i <= 3; ++i) {
            Titulo(8000 + i, 100);
            for (qint64 r : {8100, 8101})
                Linha(r, {.linha = i, .titulo = 8000 + i, .valorPago = c.pago, .desconto = c.desconto, .bruto = 100});
        }
        ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
        const QString antes = Estado();
        const ResultadoProcessamento r = Processa(8101);
        EXPECT_EQ(r.Fim, FimProcessamento::Recusado);
        EXPECT_EQ(r.JaLiquidadas, 3);
        EXPECT_EQ(r.Recusadas, 0);
        EXPECT_EQ(r.Liquidadas, 0);
        ASSERT_EQ(r.Linhas.size(), 3u);
        for (const LinhaProcessada& l : r.Linhas) {
            EXPECT_EQ(l.Baixa, BaixaLinha::Duplicada);
            EXPECT_TRUE(l.Motivo.contains(QStringLiteral("Já baixada pelo retorno 8100, linha %1").arg(l.Linha)))
                << l.Motivo.toStdString();
        }
        EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Nada foi gravado"))) << r.Mensagem.toStdString();
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Recebido(), QString::fromLatin1(c.recebido));
        EXPECT_EQ(Value(QStringLiteral("SELECT coalesce(processado, 0) FROM praxo_fin.log_retorno WHERE sequencial_retorno = 8101"))
                      .toInt(),
                  0);
    }
}

// The line booked before is one of the same payment: a line of another amount or payment
// date, or the line itself, is none; the bank's corrections (credit date, nosso número,
// account) do not make another payment.
TEST_F(SettlementGuards, TheLineBookedBeforeIsOneOfTheSamePayment) {
    Regras("P", "A");
    Titulo(8001, 100);
    Retorno(8100);
    Retorno(8101, 5, QStringLiteral("CB0101-copia.RET"));
    for (qint64 r : {8100, 8101})
        Linha(r, {.linha = 2, .titulo = 8001, .valorPago = 50, .desconto = 50, .bruto = 100});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    const struct {
        const char* retorno;    // whose line asks
        const char* corrige;    // what the bank changed in that line first, if anything
        const char* pagamento;  // the payment date and amount it asks with
        const char* achada;     // return and line found, '-' for none
        const char* corrigidos = "8101";  // the returns whose line the bank changed
    } casos[] = {
        {"8101", "", "a.data_movimento, a.valor_pago", "8100/2"},
        {"8101", "data_credito = DATE '2026-01-17'", "a.data_movimento, a.valor_pago", "8100/2"},
        {"8101", "nosso_numero = NULL", "a.data_movimento, a.valor_pago", "8100/2"},
        {"8101", "sequencial_conta_corrente = 6", "a.data_movimento, a.valor_pago", "8100/2"},
        {"8101", "", "DATE '2026-01-14', a.valor_pago", "-"},
        {"8101", "", "a.data_movimento, 49", "-"},
        {"8100", "", "a.data_movimento, a.valor_pago", "-"},
        // Another occurrence, or none against one, is another payment; none against none is not.
        {"8101", "codigo_ocorrencia = 2", "a.data_movimento, a.valor_pago", "-"},
        {"8101", "codigo_ocorrencia = NULL", "a.data_movimento, a.valor_pago", "-"},
        {"8101", "codigo_ocorrencia = NULL", "a.data_movimento, a.valor_pago", "8100/2", "8100, 8101"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.retorno) + ": " + c.corrige + " / " + c.pagamento);
        if (*c.corrige)
            session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET %1 WHERE sequencial_retorno IN (%2)")
                                 .arg(QLatin1String(c.corrige), QLatin1String(c.corrigidos)));
        const QString sql = QStringLiteral(
            "SELECT coalesce(min(d.sequencial_retorno || '/' || d.linha), '-')"
            "  FROM praxo_fin.arquivo_retorno a"
            "  CROSS JOIN LATERAL (SELECT %2) p(movimento, pago)"
            "  LEFT JOIN LATERAL pkg_retorno.baixa_anterior(a.id_arquivo_retorno, a.sequencial_titulo_receber,"
            "       a.codigo_ocorrencia, p.movimento, p.pago) d ON true"
            " WHERE a.sequencial_retorno = %1");
        EXPECT_EQ(Value(sql.arg(QLatin1String(c.retorno), QLatin1String(c.pagamento))).toString(),
                  QString::fromLatin1(c.achada));
    }
}

// A bank sends a partial payment again, corrected: another credit date, no nosso número
// (the title found by its key), another account of the same bank. The title keeps its one
// receipt; the line is reported as booked before and nothing of the run is kept.
TEST_F(SettlementGuards, ACorrectedReSendOfAPartialPaymentBooksNothing) {
    const char* correcoes[] = {
        "data_credito = DATE '2026-01-19'",
        "nosso_numero = NULL",
        "data_credito = DATE '2026-01-19', nosso_numero = NULL, sequencial_conta_corrente = 6",
    };
    for (const char* correcao : correcoes) {
        SCOPED_TRACE(correcao);
        TearDown();
        SetUp();
        Regras("P", "A");
        Titulo(1001, 1000);
        Retorno(8100);
        Linha(8100, {.titulo = 1001, .valorPago = 500, .valorTitulo = 1000, .desconto = 500, .bruto = 1000});
        ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
        Retorno(8101, 5, QStringLiteral("CB0102.RET"));
        Linha(8101, {.titulo = 1001, .valorPago = 500, .valorTitulo = 1000, .desconto = 500, .bruto = 1000});
        session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET %1 WHERE sequencial_retorno = 8101")
                             .arg(QLatin1String(correcao)));
        const QString antes = Estado();
        const ResultadoProcessamento r = Processa(8101);
        EXPECT_EQ(r.Fim, FimProcessamento::Recusado);
        ASSERT_EQ(r.Linhas.size(), 1u);
        EXPECT_EQ(r.Linhas.at(0).Baixa, BaixaLinha::Duplicada);
        EXPECT_TRUE(r.Linhas.at(0).Motivo.contains(QStringLiteral("Já baixada pelo retorno 8100, linha 1")))
            << r.Linhas.at(0).Motivo.toStdString();
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Recebido(), QStringLiteral("1001:1/500.00"));
    }
}

// A processed return run again is refused before anything is written.
TEST_F(SettlementGuards, AProcessedReturnRunAgainWritesNothing) {
    Regras("P", "A");
    Titulo(8001, 100);
    Retorno(8100);
    Linha(8100, {.titulo = 8001, .valorPago = 50, .desconto = 50, .bruto = 100});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    const QString antes = Estado();
    try {
        Processa(8100);
        ADD_FAILURE() << "a processed return was processed again";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("já foi processado: nada foi gravado"))) << e.message().toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Recebido(), QStringLiteral("8001:1/50.00"));
}

// The same payment twice in one file books once; the file's other lines still settle.
TEST_F(SettlementGuards, ALineRepeatedInOneReturnBooksOnce) {
    Regras("P", "A");
    Titulo(8001, 100);
    Titulo(8002, 100);
    Retorno(8100);
    Linha(8100, {.linha = 1, .titulo = 8001, .valorPago = 50, .desconto = 50, .bruto = 100});
    Linha(8100, {.linha = 2, .titulo = 8001, .valorPago = 50, .desconto = 50, .bruto = 100});
    Linha(8100, {.linha = 3, .titulo = 8002, .valorPago = 50, .desconto = 50, .bruto = 100});
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Liquidadas, 2);
    EXPECT_EQ(r.JaLiquidadas, 1);
    EXPECT_EQ(r.Recusadas, 0);
    EXPECT_EQ(r.Linhas.at(1).Baixa, BaixaLinha::Duplicada);
    EXPECT_EQ(Recebido(), QStringLiteral("8001:1/50.00,8002:1/50.00"));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(linha || situacao || coalesce(processado, 0), ',' ORDER BY linha)"
                                   "  FROM praxo_fin.arquivo_retorno")),
              QStringLiteral("1O1,2R0,3O1"));
}

// Lines of one title in one return are booked in file order, each after the one before it
// (the title's other lines between them): each sees the receipts the earlier ones booked.
// Two parts that make the whole settle the title on the second; a payment of the whole after
// a part is refused naming what is still open, and nothing of the run stays.
TEST_F(SettlementGuards, LinesOfOneTitleSeeTheReceiptsOfTheLinesBeforeThem) {
    struct Pagamento {
        double pago, desconto, bruto;
        QDate movimento;
    };
    const struct {
        const char* caso;
        std::vector<Pagamento> pagamentos;  // of title 8001, with a line of 8002 after the first
        FimProcessamento fim;
        const char* recebido;
        const char* baixado;   // the settled titles
        const char* erro;      // in the refused line's reason
    } casos[] = {
        {"two parts making the whole",
         {{60, 40, 100, QDate(2026, 1, 15)}, {40, 60, 100, QDate(2026, 1, 20)}},
         FimProcessamento::Processado, "8001:2/100.00,8002:1/100.00", "8001,8002", nullptr},
        {"three parts, the last one settling",
         {{30, 70, 100, QDate(2026, 1, 15)}, {30, 70, 100, QDate(2026, 1, 16)}, {40, 60, 100, QDate(2026, 1, 17)}},
         FimProcessamento::Processado, "8001:3/100.00,8002:1/100.00", "8001,8002", nullptr},
        {"a part, then the whole",
         {{30, 70, 100, QDate(2026, 1, 15)}, {100, 0, 100, QDate(2026, 1, 20)}},
         FimProcessamento::Rejeitado, "", "", "tem 70.00 em aberto e a linha liquidaria 100.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Regras("P", "A");
        Titulo(8001, 100);
        Titulo(8002, 100);
        Retorno(8100);
        int linha = 0;
        for (const Pagamento& p : c.pagamentos) {
            Linha(8100, {.linha = ++linha, .titulo = 8001, .valorPago = p.pago, .desconto = p.desconto,
                         .bruto = p.bruto, .movimento = p.movimento, .credito = p.movimento.addDays(1)});
            if (linha == 1)
                Linha(8100, {.linha = ++linha, .titulo = 8002});
        }
        const ResultadoProcessamento r = Processa(8100);
        ASSERT_EQ(r.Fim, c.fim) << r.Mensagem.toStdString();
        EXPECT_EQ(Recebido().toStdString(), c.recebido);
        EXPECT_EQ(Value(QStringLiteral("SELECT coalesce(string_agg(sequencial_titulo_receber::text, ','"
                                       "                 ORDER BY sequencial_titulo_receber), '')"
                                       "  FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"))
                      .toString()
                      .toStdString(),
                  c.baixado);
        if (c.erro) {
            const auto refusada = std::find_if(r.Linhas.begin(), r.Linhas.end(), [](const LinhaProcessada& l) {
                return l.Situacao == QLatin1String("R");
            });
            ASSERT_NE(refusada, r.Linhas.end());
            EXPECT_TRUE(refusada->Motivo.contains(QString::fromUtf8(c.erro))) << refusada->Motivo.toStdString();
            EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario")).toInt(), 0);
        }
    }
}

// A return of company 1's Bradesco account 5 names titles of other companies, banks and
// accounts (as a key in "uso da empresa" can): only its own titles and those of its
// correspondent account are settled; the others are reported as not this file's.
TEST_F(SettlementGuards, OnlyTitlesOfTheReturnsCompanyBankAndAccountAreSettled) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (745, 'CITIBANK')"));
    const struct {
        qint64 titulo;
        const char* mudanca;   // what makes the title another's
        bool liquida;
    } casos[] = {
        {8001, "codigo_empresa = 2", false},
        {8002, "codigo_banco = 745, sequencial_conta_corrente = NULL", false},
        {8003, "sequencial_conta_corrente = 7", false},
        {8004, "sequencial_conta_corrente = NULL", false},
        {8005, "sequencial_conta_corrente = 7, seq_conta_correspondente = 5", true},
        {8006, "banco_correspondente = 237, codigo_banco = 745", true},
        {8007, "codigo_empresa = 1", true},
    };
    Retorno(8100);
    int linha = 0;
    for (const auto& c : casos) {
        Titulo(c.titulo, 100);
        session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET %1 WHERE sequencial_titulo_receber = %2")
                             .arg(QLatin1String(c.mudanca))
                             .arg(c.titulo));
        Linha(8100, {.linha = ++linha, .titulo = c.titulo});
    }
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].mudanca);
        const LinhaProcessada& l = r.Linhas.at(i);
        EXPECT_EQ(l.Baixa, casos[i].liquida ? BaixaLinha::Liquidada : BaixaLinha::OutroArquivo);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = %1")
                            .arg(casos[i].titulo))
                      .toInt(),
                  casos[i].liquida ? 1 : 0);
        if (!casos[i].liquida) {
            EXPECT_TRUE(l.Motivo.contains(QStringLiteral("não é deste arquivo"))) << l.Motivo.toStdString();
        }
    }
    EXPECT_EQ(r.Recusadas, 4);
    EXPECT_EQ(r.Liquidadas, 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL")).toInt(), 3);
}

// A title settled before the return came is reported as already settled, not as settled by
// this run, and the counts say so.
TEST_F(SettlementGuards, AnAlreadySettledTitleIsReportedAndCountedApart) {
    Titulo(8001, 100);
    Titulo(8002, 100);
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = '2026-01-05'"
                                    " WHERE sequencial_titulo_receber = 8001"));
    Retorno(8100);
    Linha(8100, {.linha = 1, .titulo = 8001});
    Linha(8100, {.linha = 2, .titulo = 8002});
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Processadas, 2);
    EXPECT_EQ(r.Liquidadas, 1);
    EXPECT_EQ(r.JaLiquidadas, 1);
    EXPECT_EQ(r.Linhas.at(0).Baixa, BaixaLinha::JaLiquidada);
    EXPECT_FALSE(r.Linhas.at(0).Liquidado);
    EXPECT_EQ(r.Linhas.at(0).ValorPago, 0);
    EXPECT_EQ(r.Linhas.at(1).Baixa, BaixaLinha::Liquidada);
    EXPECT_EQ(Recebido(), QStringLiteral("8002:1/100.00"));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || liquidado || ':' || coalesce(motivo, ''),"
                                   " ',' ORDER BY sequencial_titulo_receber) FROM praxo_fin.log_retorno_item")),
              QStringLiteral("8001:0:Título já liquidado,8002:1:"));
}

// Amounts and dates that reach the settlement though no bank sends them (a line corrected
// by hand, a web-service line): the line fails and nothing is booked.
TEST_F(SettlementGuards, ImplausibleAmountsAndMissingDatesAreNeverBooked) {
    const struct {
        const char* caso;
        LinhaTeste linha;
        double fator;   // the company's bound, 0 for the default
        const char* motivo;
    } casos[] = {
        {"negative paid", {.titulo = 8001, .valorPago = -15, .desconto = 115, .bruto = 100}, 0, "valor negativo"},
        {"paid 10x and more", {.titulo = 8001, .valorPago = 1000.01, .acrescimo = 900.01, .bruto = 100}, 0,
         "passa de 10 vezes"},
        {"the company's bound", {.titulo = 8001, .valorPago = 250, .acrescimo = 150, .bruto = 100}, 2, "passa de 2"},
        {"no date", {.titulo = 8001, .movimento = QDate(), .credito = QDate()}, 0, "não traz data de crédito"},
        {"paid nothing", {.titulo = 8001, .valorPago = 0, .bruto = 100}, 0, "valor pago 0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        if (c.fator > 0)
            session->Execute(QStringLiteral("UPDATE praxo_fin.parametros SET fator_limite_pago_retorno = %1").arg(c.fator));
        Titulo(8001, 100);
        Retorno(8100);
        Linha(8100, c.linha);
        const ResultadoProcessamento r = Processa(8100);
        EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
        EXPECT_TRUE(r.Linhas.at(0).Motivo.contains(QString::fromUtf8(c.motivo))) << r.Linhas.at(0).Motivo.toStdString();
        EXPECT_EQ(Recebimentos(), 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL")).toInt(), 0);
    }
}

// A title of 1.500,00 received 500,00 "A Vista" at the settlement screen: the open amount
// shown and used by a return is 1.000,00. A return of the full value is refused naming what
// is open (nothing is received twice); a return of the rest books it and settles the title.
TEST_F(SettlementGuards, AReturnAfterACashReceiptBooksOnlyWhatIsStillOpen) {
    const struct {
        const char* caso;
        double pago;
        FimProcessamento fim;
        const char* motivo;     // in the line's answer, "" for a booked line
        const char* depois;     // the return's receipts (count/total), open amount, settled
    } casos[] = {
        {"the full value", 1500, FimProcessamento::Rejeitado, "tem 1000.00 em aberto e a linha liquidaria 1500.00",
         "0/- 1000.00 aberto"},
        {"what is still open", 1000, FimProcessamento::Processado, "", "1/1000.00 0 baixado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Regras("P", "A");
        Titulo(1001, 1500);
        session->Execute(QStringLiteral("INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura,"
                                        " sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido)"
                                        " VALUES (1, 1001, 1, DATE '2026-01-10', 500, 500)"));
        EXPECT_EQ(Value(QStringLiteral("SELECT pkg_titulo_receber.valor_aberto(1001) || ' '"
                                       " || pkg_titulo_receber.valor_aberto(1001, DATE '2026-01-10') || ' '"
                                       " || pkg_titulo_receber.valor_aberto(1001, DATE '2026-01-09')"))
                      .toString()
                      .toStdString(),
                  "1000.00 1000.00 1500.00");
        Retorno(8100);
        Linha(8100, {.titulo = 1001, .valorPago = c.pago, .valorTitulo = 1500, .bruto = c.pago});
        const ResultadoProcessamento r = Processa(8100);
        EXPECT_EQ(r.Fim, c.fim) << r.Mensagem.toStdString();
        ASSERT_EQ(r.Linhas.size(), 1u);
        EXPECT_TRUE(r.Linhas.at(0).Motivo.contains(QString::fromUtf8(c.motivo))) << r.Linhas.at(0).Motivo.toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT (SELECT count(*) || '/' || coalesce(sum(valor_liquido)::text, '-')"
                                       "          FROM praxo_fin.recebimento_titulo)"
                                       "    || ' ' || pkg_titulo_receber.valor_aberto(1001)"
                                       "    || ' ' || CASE WHEN data_baixa IS NULL THEN 'aberto' ELSE 'baixado' END"
                                       "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001"))
                      .toString()
                      .toStdString(),
                  c.depois);
    }
}

} // namespace
} // namespace praxo::test
