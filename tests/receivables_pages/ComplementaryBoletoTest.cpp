// The complementary boleto reached from the editor's boleto page: the title converted into
// a new one, the undo refused once the new title has a boleto and accepted before; and
// the instalment number the dialog proposes.
#include "PagesFixture.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace praxo;
using namespace praxo::test;

namespace {

TEST(InstalmentNumberTest, TheNumberSplitsIntoPrefixInstalmentAndSuffix) {
    struct Case {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int parcela;
        const char* sufixo;
    };
    const Case cases[] = {
        {"123/2", "/", "123", 2, ""},
        {"123/2", "-", "123", 2, ""},
        {"123", "-", "", 123, ""},  // no separator: the whole number is the instalment
        {"NF-10-3-A", "-", "NF-", 103, "A"},  // three separators: the suffix after the third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        const NumeroParcelado p = DivideNumeroTitulo(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador));
        EXPECT_EQ(p.prefixo.toStdString(), c.prefixo);
        EXPECT_EQ(p.parcela, c.parcela);
        EXPECT_EQ(p.sufixo.toStdString(), c.sufixo);
    }
}

TEST_F(PagesTest, AComplementaryBoletoConvertsTheTitleAndIsUndoneOnlyBeforeItsBoleto) {
    db->AdminExec(R"SQL(
UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_A';
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (50, 'CONVERSÃO', 'V');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES (9, 'PEDIDO DE BAIXA');
UPDATE praxo_ven.parametros SET codigo_instrucao_cancelamento = 9;
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data)
VALUES (1, 101, 9, localtimestamp);
INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem, valor_boleto)
VALUES (1, 101, 'M', 1000);
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto, valor_liquido)
VALUES (1, 101, current_date, 400, 400);
)SQL");
    double gerado = 0;
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        handlers["F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"] = [&](QDialog& d) {
            auto& c = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(d);
            EXPECT_EQ(c.edtBanco->text(), "237");
            EXPECT_EQ(c.edtContaCorrente->text(), "222");
            c.rbAberto->click();
            dialogs->ClearShown();
            c.B_Gravar->click();
            gerado = c.TituloGerado();
            ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
            EXPECT_EQ(lastMessage(), QStringLiteral("Conversão realizada com sucesso! Gerado a Chave %1").arg(gerado, 0, 'f', 0));
            EXPECT_EQ(c.B_Gravar->text(), "&Desfazer");
            // The new title's boleto was issued: no undo any more.
            session.Execute("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber) "
                            "VALUES (2, :t)", {{"t", gerado}});
            c.B_Gravar->click();
            EXPECT_EQ(lastMessage(), "Operação não permitida o boleto já foi impresso!");
            EXPECT_EQ(c.TituloGerado(), gerado);
            session.Execute("DELETE FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber_boleto = 2");
            c.B_Gravar->click();
            EXPECT_EQ(lastMessage(), "Conversão desfeita com sucesso!");
            EXPECT_EQ(c.B_Gravar->text(), "&Gravar");
            EXPECT_EQ(c.TituloGerado(), 0);
        };
        e.b_complementar_boleto->click();
    });
    ASSERT_GT(gerado, 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(gerado)).toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("SELECT pkg_titulo_receber.valor_aberto(101)").toDouble(), 600);  // reopened
}

TEST_F(PagesTest, AConversionWritesTheNewTitleWithTheOpenValueAndSettlesTheOldOne) {
    db->AdminExec(R"SQL(
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (50, 'CONVERSÃO', 'V');
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto, valor_liquido)
VALUES (1, 101, current_date, 400, 400);
)SQL");
    list->Pesquisa();
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    // An account number that the bank does not have is refused.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar outro(session, q());
    outro.show();
    outro.edtContaCorrente->setText("999");
    emit outro.edtContaCorrente->editingFinished();
    dialogs->ClearShown();
    outro.B_Gravar->click();
    EXPECT_EQ(lastMessage(), "Número da conta inválido ou não pertence ao Banco! Verifique!");
    outro.close();
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar c(session, q());
    c.show();
    c.rbAberto->click();
    c.edtTitulo->setText("T-101/2");
    c.B_Gravar->click();
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('|', numero_titulo, valor, numero_titulo_banco, origem, codigo_banco, "
                                    "sequencial_conta_corrente, (data_baixa IS NULL)::int) FROM praxo_fin.titulo_receber "
                                    "WHERE sequencial_titulo_receber = %1").arg(gerado)).toString(),
              "T-101/2|600.00|.|O|237|10|1");
    EXPECT_DOUBLE_EQ(stored("SELECT pkg_titulo_receber.valor_aberto(101)").toDouble(), 0);
}

} // namespace
