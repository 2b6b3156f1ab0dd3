// What one processed line writes: the receipt's amounts and accounts, the held lines, the
// abatement linked to its own receipt, the dates and the account settling by open amount.
#include "ProcessingFixture.h"

#include <string>
#include <vector>

namespace praxo::test {
namespace {

struct Caso {
    const char* nome;
    const char* regraDesconto;
    const char* regraAcrescimo;
    double valorTitulo;
    LinhaTeste linha;
    bool recebe;            // a receipt is written
    double bruto, liquido, acrescimo, desconto;
    const char* contaDesconto;   // "" for NULL
    const char* motivo;          // log item's MOTIVO, "" for NULL
    int liquidado;
    bool baixado;           // the title is settled afterwards
};

const Caso kCasos[] = {
    {"pago 105 de 100: acréscimo 5, bruto 100", "D", "A", 100,
     {.titulo = 8001, .valorPago = 105, .acrescimo = 5, .bruto = 100}, true, 100, 105, 5, 0, "", "", 1, true},
    {"95 antes da data com desconto de 5%: desconto 5, bruto 100", "D", "A", 100,
     {.titulo = 8001, .valorPago = 95, .desconto = 5, .bruto = 100}, true, 100, 95, 0, 5, "4101", "", 1, true},
    {"regra N: 100 com 95 pagos fica retido", "N", "A", 100,
     {.titulo = 8001, .valorPago = 95, .desconto = 5, .bruto = 100}, false, 0, 0, 0, 0, "", "Titulo com desconto", 0,
     false},
    {"regra P: liquidação parcial de 95", "P", "A", 100,
     {.titulo = 8001, .valorPago = 95, .desconto = 5, .bruto = 100}, true, 95, 95, 0, 0, "", "Liquidação Parcial", 0,
     false},
    {"acréscimo com regra N sem atraso fica retido", "D", "N", 100,
     {.titulo = 8001, .valorPago = 105, .acrescimo = 5, .bruto = 100}, false, 0, 0, 0, 0, "", "Titulo com acréscimo", 0,
     false},
    {"acréscimo com regra N em atraso é baixado", "D", "N", 100,
     {.titulo = 8001, .valorPago = 105, .acrescimo = 5, .bruto = 100, .vencido = 1}, true, 100, 105, 5, 0, "", "", 1,
     true},
    {"acréscimo com regra T fica retido", "D", "T", 100,
     {.titulo = 8001, .valorPago = 105, .acrescimo = 5, .bruto = 100, .vencido = 1}, false, 0, 0, 0, 0, "",
     "Titulo com acréscimo", 0, false},
};

TEST_F(ProcessingDatabase, EachRuleWritesTheReceiptItsLineCallsFor) {
    qint64 retorno = 8100;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"relac_abatimento_cobranca", "recebimento_titulo", "movimento_bancario",
                                   "instrucao_titulo", "retorno", "titulo_receber"})
            session->Execute(QStringLiteral("DELETE FROM praxo_fin.") + QLatin1String(tabela));
        Titulo(8001, c.valorTitulo);
        Regras(c.regraDesconto, c.regraAcrescimo);
        Retorno(++retorno);
        Linha(retorno, c.linha);
        const ResultadoProcessamento r = Processa(retorno);
        ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT situacao FROM praxo_fin.arquivo_retorno")).toString(), QStringLiteral("O"));
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), c.recebe ? 1 : 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario")).toInt(), c.recebe ? 1 : 0);
        if (c.recebe) {
            EXPECT_EQ(Value(QStringLiteral("SELECT concat_ws('/', valor_bruto, valor_liquido, acrescimo1, desconto1,"
                                           " coalesce(conta_desconto1::text, ''))"
                                           " FROM praxo_fin.recebimento_titulo")).toString(),
                      QStringLiteral("%1/%2/%3/%4/%5")
                          .arg(c.bruto, 0, 'f', 2)
                          .arg(c.liquido, 0, 'f', 2)
                          .arg(c.acrescimo, 0, 'f', 2)
                          .arg(c.desconto, 0, 'f', 2)
                          .arg(QLatin1String(c.contaDesconto)));
            EXPECT_EQ(Value(QStringLiteral("SELECT m.valor FROM praxo_fin.movimento_bancario m JOIN praxo_fin.recebimento_titulo r"
                                           " USING (sequencial_movimento_bancario)")).toDouble(), c.liquido);
        }
        EXPECT_EQ(Value(QStringLiteral("SELECT coalesce(motivo, '') || '/' || liquidado FROM praxo_fin.log_retorno_item"))
                      .toString(),
                  QStringLiteral("%1/%2").arg(QString::fromUtf8(c.motivo)).arg(c.liquidado));
        EXPECT_EQ(Value(QStringLiteral("SELECT data_baixa IS NOT NULL FROM praxo_fin.titulo_receber")).toBool(), c.baixado);
    }
}

TEST_F(ProcessingDatabase, AnAbatementIsLinkedToItsOwnLinesReceipt) {
    Regras("I", "A", 30);
    Titulo(8001, 100);
    Titulo(8002, 200);
    Retorno(8100);
    // The first line pays in full (a receipt of its own), the second with an abatement.
    Linha(8100, {.linha = 1, .titulo = 8002, .valorPago = 200, .valorTitulo = 200, .bruto = 200});
    Linha(8100, {.linha = 2, .titulo = 8001, .valorPago = 95, .desconto = 5, .bruto = 100});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    EXPECT_EQ(Value(QStringLiteral("SELECT concat_ws('/', r.sequencial_titulo_receber, r.valor_bruto, r.desconto1, i.complemento,"
                                   " i.codigo_instrucao_cobranca)"
                                   "  FROM praxo_fin.relac_abatimento_cobranca a"
                                   "  JOIN praxo_fin.recebimento_titulo r ON r.sequencial_recebimento_titulo = a.id_recebimento_titulo"
                                   "  JOIN praxo_fin.instrucao_titulo i USING (sequencial_instrucao_receber)")).toString(),
              QStringLiteral("8001/95.00/0.00/5/30"));
}

// A payment is booked on the bank's date only: dates of 1900 are no date, and a line that
// would settle without one is refused rather than dated today.
TEST_F(ProcessingDatabase, DatesOf1900AreNoDateAndTheLineIsNotSettled) {
    Titulo(8001, 100);
    Retorno(8100);
    Linha(8100, {.titulo = 8001, .movimento = QDate(1900, 1, 1), .credito = QDate(1900, 1, 1)});
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    EXPECT_TRUE(r.Linhas.at(0).Motivo.contains(QStringLiteral("não traz data de crédito"))) << r.Linhas.at(0).Motivo.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
}

TEST_F(ProcessingDatabase, AnAccountSettlingByOpenAmountIgnoresTheFilesAmounts) {
    Titulo(8001, 100, 0, {}, 8);
    Retorno(8100, 8);
    // Account 8 settles by the title's open amount and dates by the movement.
    Linha(8100, {.titulo = 8001, .valorPago = 90, .desconto = 10, .bruto = 100, .conta = 8});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    EXPECT_EQ(Value(QStringLiteral("SELECT concat_ws('/', r.valor_liquido, r.desconto1, r.acrescimo1, m.data)"
                                   "  FROM praxo_fin.movimento_bancario m JOIN praxo_fin.recebimento_titulo r"
                                   " USING (sequencial_movimento_bancario)")).toString(),
              QStringLiteral("100.00/0.00/0.00/2026-01-15"));
}

// Lines of one return and one occurrence that name different accounts each follow the
// settings of the account they name: account 5 books what the file says was paid on the credit
// date, account 8 the open amount on the movement date. Each line is booked once.
TEST_F(ProcessingDatabase, LinesOfOneOccurrenceFollowEachTheirOwnAccount) {
    Titulo(8001, 100);
    Titulo(8002, 100);
    Retorno(8100);
    Linha(8100, {.linha = 1, .titulo = 8001, .valorPago = 90, .desconto = 10, .bruto = 100});
    Linha(8100, {.linha = 2, .titulo = 8002, .valorPago = 90, .desconto = 10, .bruto = 100, .conta = 8});
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Linhas.size(), std::size_t(2));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(concat_ws('/', r.sequencial_titulo_receber, r.valor_liquido, m.data), ' '"
                                   "                  ORDER BY r.sequencial_titulo_receber)"
                                   "  FROM praxo_fin.movimento_bancario m JOIN praxo_fin.recebimento_titulo r"
                                   " USING (sequencial_movimento_bancario)")).toString(),
              QStringLiteral("8001/90.00/2026-01-16 8002/100.00/2026-01-15"));
}

// An account that settles by the open amount books what each title still lacks when the run
// reads it: its value less every receipt of it, by invoice and by cheque alike, and a title
// of the same file with none of them is booked whole. The amount the file says was paid
// counts for nothing.
TEST_F(ProcessingDatabase, AnAccountSettlingByOpenAmountBooksWhatEachTitleStillLacks) {
    const struct {
        qint64 titulo;
        double valor;
        std::vector<double> faturas, cheques;   // received before
        double aberto;                          // what the return books
    } casos[] = {
        {8001, 1500, {300}, {200}, 1000},
        {8002, 700, {}, {}, 700},
        {8003, 100, {}, {20, 30}, 50},
        {8004, 400, {100, 50}, {}, 250},
        {8005, 250, {}, {}, 250},
    };
    Retorno(8100, 8);
    int linha = 0, recibo = 0;
    for (const auto& c : casos) {
        Titulo(c.titulo, c.valor, 0, {}, 8);
        for (double v : c.faturas)
            session->Execute(QStringLiteral("INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura,"
                                            " sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido)"
                                            " VALUES (:id, :t, 1, DATE '2026-01-05', :v, :v)"),
                             {{QStringLiteral("id"), ++recibo}, {QStringLiteral("t"), c.titulo}, {QStringLiteral("v"), v}});
        for (double v : c.cheques)
            session->Execute(QStringLiteral("INSERT INTO praxo_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque,"
                                            " sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido)"
                                            " VALUES (:id, :t, 1, TIMESTAMP '2026-01-06 10:00', :v, :v)"),
                             {{QStringLiteral("id"), ++recibo}, {QStringLiteral("t"), c.titulo}, {QStringLiteral("v"), v}});
        // The bank says the whole value was paid.
        Linha(8100, {.linha = ++linha, .titulo = c.titulo, .valorPago = c.valor, .valorTitulo = c.valor,
                     .bruto = c.aberto, .conta = 8});
    }
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(valor_liquido::text, ',') || ' '"
                                       "    || pkg_titulo_receber.valor_aberto(%1)"
                                       "  FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = %1")
                            .arg(c.titulo))
                      .toString()
                      .toStdString(),
                  QString::number(c.aberto, 'f', 2).toStdString() + " 0");
    }
}

} // namespace
} // namespace praxo::test
