// The collection-instruction screen in return mode: the instruction a collection kind calls
// for, each addition's complement from the return, the link of every instruction to the
// return, and the closing check whose "No" removes only this return's unsent instructions.
// Then the rules themselves, as tables.
#include "InstructionsFixture.h"

#include "receivables/instructions/InstrucaoDevolucao.h"
#include "support/ButtonsInReach.h"

#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Order 50 owns titles 201 and 202, while 203 hangs on order 51 so that a load by order must leave
// it out. Both returns, 900 and 901, belong to order 50. The sequence jumps to 8000 so that
// generated instruction numbers cannot collide with the seeded 7001 and 7002. Title 201 is raised
// to 2000 so that its value covers the return's 1.234,56.
const char* kDevolucao = R"SQL(
UPDATE praxo_fin.parametros SET codigo_instrucao_parcial = 2, codigo_instrucao_integral = 2, instrucao_parcial_deposito = 1,
       instrucao_integral_deposito = 1, classificacao_sem_envio = 1, classificacao_com_envio = 7 WHERE codigo_empresa = 1;
INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido) VALUES (50, 1, 50), (51, 1, 51);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, sequencial_pedido)
VALUES (1, 201, 50), (2, 202, 50), (3, 203, 51);
INSERT INTO praxo_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao) VALUES (1, 'AVARIA');
INSERT INTO praxo_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, codigo_motivo_devolucao, tipo_devolucao)
VALUES (900, 50, 1, 'D'), (901, 50, 1, 'D');
-- An earlier return's instruction on title 202 and a remitted one of this return stay whatever happens.
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
VALUES (1, 1, 237, 10, 1);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data,
    complemento, sequencial_remessa) VALUES (7001, 202, 2, current_date, '10,00', NULL), (7002, 201, 2, current_date, '5,00', 1);
INSERT INTO praxo_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao) VALUES (901, 7001), (900, 7002);
SELECT setval('praxo_fin.sq_instrucao_titulo', 8000);
UPDATE praxo_fin.titulo_receber SET valor = 2000 WHERE sequencial_titulo_receber = 201;
)SQL";

// Adds one return of order 50 to the base fixture: the rows above in the database and the matching
// context in memory. The two must agree, since the screen is given order 50 and return 900 from
// here and the assertions query the same numbers.
class InstrucaoDevolucaoTest : public InstrucaoTest {
protected:
    void SetUp() override {
        InstrucaoTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this override has to
        // stop by itself before it touches the database.
        if (IsSkipped())
            return;
        db->AdminExec(QString::fromUtf8(kDevolucao));
        // Tipo 0 with extensao 1 is the integral case of the rule tables below, so the complement
        // comes from the discounts and ICMS and the instruction from the integral columns.
        devolucao.tipo = 0;
        devolucao.extensao = 1;
        devolucao.sequencialPedido = 50;
        devolucao.idDevolucaoPedido = 900;
        devolucao.codigoInstrucaoIntegral = 2;
        // This equals totalDesconto2 plus totalValorIcmsSt (1200 + 34,56), so the suggested
        // complement and the total checked on closing agree. Changing one of the three alone would
        // make the matching-total test ask its question.
        devolucao.totalDesconto = 1234.56;
        devolucao.totalDesconto2 = 1200;
        devolucao.totalValorIcmsSt = 34.56;
    }
    // Opens the screen in return mode. The flag and the context are set before the titles are
    // loaded, and 50 is the value for the order parameter in the query. The instruction fields are
    // filled last, by hand, standing for a preset that the screen must not overwrite.
    TF_Instrucao_Titulo& abreDevolucao() {
        return abre([this](TF_Instrucao_Titulo& t) {
            t.devolucao = true;
            t.contexto = devolucao;
            t.AbreTitulosDevolucao(QStringLiteral("SELECT t.sequencial_titulo_receber, t.numero_titulo FROM praxo_fin.titulo_receber t "
                                                  "JOIN praxo_fin.relacionamento_titulo_receber r USING (sequencial_titulo_receber) "
                                                  "WHERE r.sequencial_pedido = :SEQUENCIAL_PEDIDO"),
                                   50);
            t.Edit_Instrucao->setText("2");
            t.Lb_Instrucao->setText("CONCEDER ABATIMENTO");
        });
    }
    // Tests can alter this before calling abreDevolucao, which hands it to the screen.
    ContextoDevolucao devolucao;
};

TEST_F(InstrucaoDevolucaoTest, ConfirmingLinksEachInstructionToTheReturnAndTheTitleLeavesTheGrid) {
    TF_Instrucao_Titulo& t = abreDevolucao();
    EXPECT_EQ(t.Lb_Instrucao->text(), "CONCEDER ABATIMENTO");  // the preset stays
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 2);
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);  // nothing in return mode
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 2);
    QString complemento;
    // The handler reads the suggested complement before pressing OK, because the dialog exists
    // only while it is being handled. The cast relies on the key naming exactly this dialog class.
    handlers["F_Instrucao_Titulo_Detalhe"] = [&](QDialog& d) {
        auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
        complemento = dlg.DBEdit1->text();
        QTest::mouseClick(dlg.B_OK, Qt::LeftButton);
    };
    atual(201);
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    // Integral: the open value covers the discounts and ICMS, so their total, grouped.
    EXPECT_EQ(complemento, "    1.234,56");
    QTest::mouseClick(t.B_Remove, Qt::LeftButton);  // in return mode the grid is left as it is
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 2);
    t.DBGrid1TitleClick("NUMERO");  // an ordered list still takes the exclusion afterwards
    atual(201);
    // Title 201 is added a second time, yet the count below expects one unsent instruction for it,
    // so repeating an addition must not store a duplicate.
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Operação confirmada !");
    // The remessa condition matters: seeded instruction 7002 also links title 201 to return 900,
    // but it was already remitted and would make the count 2.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_ven.devolucao_pedido_instrucao d JOIN praxo_fin.instrucao_titulo it "
                     "ON it.sequencial_instrucao_receber = d.sequencial_instrucao WHERE d.id_devolucao_pedido = 900 "
                     "AND it.sequencial_titulo_receber = 201 AND it.sequencial_remessa IS NULL")
                  .toInt(),
              1);
    EXPECT_EQ(stored("SELECT string_agg(numero::text, ',') FROM praxo.clausula_in WHERE chave = 5").toString(), "201");
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 1);
    EXPECT_FALSE(t.Q_Titulo.Locate("Chave", 201));
    EXPECT_EQ(t.Lb_Total->text(), "0,00");
    // Title 202 already carries instruction 7001 from return 901. That must not stop this return
    // from instructing it, and once it is confirmed the grid is empty.
    atual(202);
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 0) << qPrintable(lastMessage());
}

TEST_F(InstrucaoDevolucaoTest, ClosingWithADifferentTotalAndNoRemovesOnlyThisReturnsUnsentInstructions) {
    TF_Instrucao_Titulo& t = abreDevolucao();
    // A complement of 100,00 replaces the suggested one so that the closing total cannot match.
    detalheOk("100,00");
    atual(201);
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    EXPECT_TRUE(EveryButtonInReach(t));  // the clerk's click lands on Confirmar
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    // Two seeded instructions plus the one just confirmed. The test stops here if the new one was
    // not stored, since the removal below would then prove nothing.
    ASSERT_EQ(stored("SELECT count(*) FROM praxo_fin.instrucao_titulo").toInt(), 3);
    // 7001 (10,00) + 7002 (5,00) + 100,00 differ from 1.234,56.
    dialogs->SetDefaultConfirmation(false);
    QTest::mouseClick(t.B_Sair, Qt::LeftButton);
    // The sum takes in 7001 although it belongs to return 901, so the check is wider than the
    // removal that follows it, which touches return 900 alone.
    EXPECT_EQ(lastMessage(), "Valor da Instrução (R$ 115,00) não confere com o Valor Total da Devolução (R$ 1.234,56). "
                             "Deseja Continuar!");
    EXPECT_TRUE(t.isVisible());
    // 7001 survives because it is linked to another return, and 7002 because it has a remessa.
    // Only the new instruction met both conditions for removal.
    EXPECT_EQ(stored("SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY 1) FROM praxo_fin.instrucao_titulo")
                  .toString(),
              "7001,7002");
    // The link row goes together with its instruction, leaving the two seeded links.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_ven.devolucao_pedido_instrucao").toInt(), 2);
    EXPECT_TRUE(t.Q_Titulo.Locate("Chave", 201));  // it may be instructed again
    // Yes closes and keeps what is there.
    dialogs->SetDefaultConfirmation(true);
    // What remains adds up to 15,00, still different from 1.234,56, so the question comes up again
    // and this time is answered Yes.
    QTest::mouseClick(t.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
}

TEST_F(InstrucaoDevolucaoTest, ComplementsAreSummedAsBrazilianAmountsSoAMatchingTotalClosesWithoutAQuestion) {
    // The seeded 10,00 and 5,00 would enter the sum and spoil the match, so the new instruction
    // has to be the only one.
    db->AdminExec("DELETE FROM praxo_ven.devolucao_pedido_instrucao; DELETE FROM praxo_fin.instrucao_titulo;");
    TF_Instrucao_Titulo& t = abreDevolucao();
    handlers["F_Instrucao_Titulo_Detalhe"] = [&](QDialog& d) { QTest::mouseClick(static_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK, Qt::LeftButton); };
    atual(201);
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);  // "    1.234,56"
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    // Drops the messages shown while confirming, so that the emptiness check below speaks only for
    // the closing.
    dialogs->ClearShown();
    QTest::mouseClick(t.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
    // The stored complement has leading spaces and a thousands dot. Were it not read as 1234.56,
    // the totals would differ and a question would appear here.
    EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
}

TEST_F(InstrucaoDevolucaoTest, LeavingTheCollectionKindPresetsTheInstructionItCallsFor) {
    TF_Instrucao_Titulo& t = abreDevolucao();
    t.Edit_Especie->setEnabled(true);
    // The preset already shows 2, so the non-electronic kind goes first to make the change
    // visible. An integral return then reads instrucao_integral_deposito, which the seed sets to
    // 1.
    type(t.Edit_Especie, "2");  // not electronic: a deposit instruction
    EXPECT_EQ(t.Edit_Instrucao->text(), "1");
    EXPECT_EQ(t.Lb_Instrucao->text(), "PROTESTAR");
    type(t.Edit_Especie, "1");  // electronic
    EXPECT_EQ(t.Edit_Instrucao->text(), "2");
    EXPECT_EQ(t.Lb_Instrucao->text(), "CONCEDER ABATIMENTO");
}

TEST(InstrucaoDevolucaoRegras, TheComplementFollowsTheReturn) {
    struct Caso {
        const char* nome;
        int tipo, extensao, agrupado;
        const char* composicao;
        double aberto, abatimento, valor;
        const char* esperado;
    };
    // Integral compares 1200 + 34,56 with the open value: 2000 covers it and the padded total
    // results, while 500,5 does not and is itself the complement. Grouped takes totalDesconto, 50,
    // limited to the value less the abatimento: 2000 - 100 leaves 50, but 120 - 100 gives 20. The
    // over-price row expects 12.345 rounded to 12,35 and not limited by its zero open value.
    const Caso casos[] = {
        {"integral, open value covers", 0, 1, 0, "", 2000, 0, 2000, "    1.234,56"},
        {"integral, open value below", 0, 1, 0, "", 500.5, 0, 2000, "500,5"},
        {"bonus, partial", 3, 0, 0, "", 2000, 0, 2000, "    1.234,56"},
        {"partial return", 0, 0, 0, "", 2000, 0, 2000, "300,25"},
        {"grouped, value covers", 0, 1, 1, "", 2000, 100, 2000, "50"},
        {"grouped, value below", 0, 1, 1, "", 120, 100, 120, "20"},
        {"over-price item", 1, 0, 1, "O", 0, 0, 0, "12,35"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoDevolucao d;
        d.tipo = c.tipo;
        d.extensao = c.extensao;
        d.pedidoAgrupado = c.agrupado;
        d.composicao = QString::fromLatin1(c.composicao);
        // Unlike in the screen fixture, each total here is different, so a rule that picks the
        // wrong source gives a visibly wrong text.
        d.totalDesconto = 50;
        d.totalDesconto2 = 1200;
        d.totalValorIcmsSt = 34.56;
        d.totalGeral = 300.25;
        d.descontoSobrepreco = 12.345;
        EXPECT_EQ(ComplementoDevolucao(d, c.aberto, c.abatimento, c.valor), c.esperado);
    }
}

TEST(InstrucaoDevolucaoRegras, TheKindAndExtentChooseTheInstructionColumn) {
    struct Caso {
        int tipo, extensao;
        bool quebra, eletronica;
        const char* coluna;
    };
    // Extent picks between parcial and integral, and the electronic flag between the codigo and
    // deposito columns. Weight break overrides that choice: tipo 0, integral and not electronic
    // would otherwise give instrucao_integral_deposito. For tipo 8 the extent plays no part in the
    // names, only whether the kind is electronic. Tipo 3 has no column, and the result is empty.
    const Caso casos[] = {
        {0, 0, false, true, "codigo_instrucao_parcial"},   {0, 1, false, true, "codigo_instrucao_integral"},
        {1, 0, false, false, "instrucao_parcial_deposito"}, {1, 1, false, false, "instrucao_integral_deposito"},
        {0, 1, true, false, "classificacao_sem_envio"},    {6, 0, false, true, "classificacao_com_envio"},
        {8, 0, false, true, "devolucao_outra_venda_c_envio"}, {8, 1, false, false, "devolucao_outra_venda_s_envio"},
        {3, 0, false, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        ContextoDevolucao d;
        d.tipo = c.tipo;
        d.extensao = c.extensao;
        d.quebraPeso = c.quebra;
        EXPECT_EQ(ColunaInstrucaoDevolucao(d, c.eletronica), c.coluna);
    }
}

TEST(InstrucaoDevolucaoRegras, BrazilianAmountsAreReadAndOtherTextsAreNot) {
    const std::pair<const char*, double> validos[] = {
        {"1.234,56", 1234.56}, {"    1.234,56", 1234.56}, {"12,5", 12.5}, {"1000", 1000}, {"1.000.000", 1000000}, {"-3,10", -3.1}};
    for (const auto& [texto, valor] : validos) {
        SCOPED_TRACE(texto);
        // Asserted first because the next line dereferences the optional.
        ASSERT_TRUE(ValorBrasileiro(texto).has_value());
        EXPECT_DOUBLE_EQ(*ValorBrasileiro(texto), valor);
    }
    // A dot counts only as a thousands separator before a full group of three digits, so 12.5 and
    // 1.23,4 are refused rather than read as some other amount. A second comma, letters, a date
    // and a text without digits also give no value, which keeps free-text complements from being
    // taken for money.
    for (const char* texto : {"", ".", "12.5", "1.23,4", "ABC", "1,2,3", "10/01/2027"}) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(ValorBrasileiro(texto).has_value());
    }
}

} // namespace
