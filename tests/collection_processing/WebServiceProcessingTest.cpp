// The processing run over a return of an account registered at the boleto web service: every
// line the service sent back is settled with the amounts worked out from its title, and an
// instruction already on the title is refreshed instead of recorded again.
#include "ProcessingFixture.h"

namespace praxo::test {
namespace {

// Four titles of account 6 get one line each in the same return, and a single run has to settle
// all of them. The titles differ in discount and amount paid, so each row checks a different way
// of working out surcharge and discount.
TEST_F(ProcessingDatabase, WebServiceLinesTakeTheirAmountsFromTheTitle) {
    const struct {
        qint64 titulo;
        double valor;
        // With value 100 and 10 percent, paying 90 in time yields a discount of 100 * 10 / 100 =
        // 10. Once the discount date has passed the percentage no longer counts, and paying 95
        // yields 100 - 95 = 5.
        double descontoPercentual;
        QDate dataDesconto;
        double pago;
        // Only the last row sets this flag, and its receipt is still expected, so the flag doesn't
        // keep a line of such an account out of the run.
        int excluido;
        const char* recebimento;   // gross/net/surcharge/discount
    } casos[] = {
        {8001, 100, 0, {}, 102, 0, "100.00/102.00/2.00/0.00"},                       // paid above the open amount
        {8002, 100, 10, QDate(2026, 1, 20), 90, 0, "100.00/90.00/0.00/10.00"},      // by the discount date
        {8003, 100, 10, QDate(2026, 1, 10), 95, 0, "100.00/95.00/0.00/5.00"},       // after it: the shortfall
        {8004, 100, 0, {}, 100, 1, "100.00/100.00/0.00/0.00"},                       // no line is skipped
    };
    Retorno(8100, 6);
    int linha = 0;
    for (const auto& c : casos) {
        Titulo(c.titulo, c.valor, c.descontoPercentual, c.dataDesconto, 6);
        // The line's own amounts are not the service's: the title's give the receipt.
        Linha(8100, {.linha = ++linha, .titulo = c.titulo, .valorPago = c.pago, .valorTitulo = 1, .acrescimo = 7,
                     .desconto = 7, .bruto = 1, .ocorrencia = 22, .excluido = c.excluido, .conta = 6});
    }
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Processadas, 4);
    // The four amounts are joined into one text, so a NULL in any of them makes the whole value
    // NULL and fails the comparison.
    for (const auto& c : casos)
        EXPECT_EQ(Value(QStringLiteral("SELECT valor_bruto || '/' || valor_liquido || '/' || acrescimo1 || '/' || desconto1"
                                       " FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = %1")
                            .arg(c.titulo))
                      .toString(),
                  QString::fromLatin1(c.recebimento))
            << c.titulo;
    // Zero open titles includes 8004, whose line is flagged as excluded.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT situacao_plugboleto FROM praxo_fin.retorno WHERE sequencial_retorno = 8100")),
              QStringLiteral("Processado"));
    EXPECT_EQ(Value(QStringLiteral("SELECT importados || '/' || processado FROM praxo_fin.log_retorno")), QStringLiteral("4/1"));
}

// Title 8001 already carries instruction 22 and 8002 has none, so one run covers both the refresh
// and the first recording.
TEST_F(ProcessingDatabase, AnInstructionTheServiceAlreadyRecordedIsRefreshedNotRepeated) {
    Titulo(8001, 100, 0, {}, 6);
    Titulo(8002, 100, 0, {}, 6);
    // The old date is what makes the refresh visible: the row must carry today's date after the
    // run.
    session->Execute(QStringLiteral("INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber,"
                                    " sequencial_titulo_receber, codigo_instrucao_cobranca, data)"
                                    " VALUES (nextval('praxo_fin.sq_instrucao_titulo'), 8001, 22, '2026-01-01')"));
    Retorno(8100, 6);
    Linha(8100, {.linha = 1, .titulo = 8001, .ocorrencia = 22, .executaMov = 0, .conta = 6});
    Linha(8100, {.linha = 2, .titulo = 8002, .ocorrencia = 22, .executaMov = 0, .conta = 6});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    // A second row for 8001 would add another "8001:" entry to the list, so the exact text proves
    // both the new date and the single row.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || (data::date = current_date), ','"
                                   " ORDER BY sequencial_titulo_receber) FROM praxo_fin.instrucao_titulo"
                                   " WHERE codigo_instrucao_cobranca = 22")),
              QStringLiteral("8001:true,8002:true"));
}

TEST_F(ProcessingDatabase, AWebServiceLineWhoseTitleIsGoneRollsTheRunBack) {
    Titulo(8001, 100, 0, {}, 6);
    Retorno(8100, 6);
    Linha(8100, {.linha = 1, .titulo = 8001, .ocorrencia = 22, .conta = 6});
    Linha(8100, {.linha = 2, .titulo = 9999, .ocorrencia = 22, .conta = 6});
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    // Index 1 is the second line, since the results are counted from zero.
    EXPECT_TRUE(r.Linhas.at(1).Motivo.contains(QStringLiteral("Título 9999 da linha não encontrado"))) << r.Linhas.at(1).Motivo.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
    EXPECT_TRUE(Value(QStringLiteral("SELECT situacao_plugboleto FROM praxo_fin.retorno")).isNull());
}

} // namespace
} // namespace praxo::test
