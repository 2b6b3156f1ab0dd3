// The field rules of the editor's pages as the clerk meets them: a coded field typed and
// left is looked up or refused in place, every search opens by F3 and fills the field and
// its description, the payee address is filled from the company and cleared, the groups
// follow their check boxes, and the observation, folder and file-name buttons write where
// they say.
#include "ParametrosFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Adds the lookup rows the pages refer to, plus helpers that bring a page forward, find a field or
// its description by column name and tick a box. The two parameterized suites below build on it,
// so a change to these rows can alter their expected messages and row counts.
class FieldRulesTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // The skip in the base SetUp does not end this function, and db must not be used after it.
        if (IsSkipped())
            return;
        // The codes are chosen to fail one rule each: 3.02 is inactive and 3.03 is not for the
        // finance side, while 3.04 passes both. In the chart of accounts 3.04 is the parent of the
        // other three, which makes it a heading and not an account to post to. Instruction 20 is
        // not sent in a remittance, so the instruction search must leave it out.
        db->AdminExec(QStringLiteral(R"SQL(
UPDATE praxo_fis.empresa SET endereco = 'AVENIDA PAULISTA', numero = '1000', bairro = 'BELA VISTA', cidade = 'SÃO PAULO',
  uf = 'SP', cep = '01310100' WHERE codigo_empresa = 1;
INSERT INTO praxo_mat.estado VALUES ('SP', 'SÃO PAULO'), ('RJ', 'RIO DE JANEIRO');
INSERT INTO praxo_fin.cidade VALUES (1, 'SÃO PAULO', 'SP');
INSERT INTO praxo_fin.cep VALUES ('01310100', 'AVENIDA PAULISTA', 'BELA VISTA', 1);
INSERT INTO praxo.auto_texto (id_auto_texto, assunto, nome) VALUES (5, 'Seu boleto', 'AVISO DE BOLETO');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
  ('3.02', 'RECEITA ANTIGA', 0, 1), ('3.03', 'RECEITA CONTABIL', 1, 0), ('3.04', 'RECEITAS', 1, 1);
INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_pai) VALUES
  (1, 1, '3.04', 'RECEITAS', NULL), (2, 1, '3.01', 'RECEITA DE VENDAS', 1), (3, 1, '3.02', 'RECEITA ANTIGA', 1),
  (4, 1, '3.03', 'RECEITA CONTABIL', 1);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES (20, 'LIQUIDACAO', 0);
)SQL"));
    }
    // TS_Beneficiario and TS_Observacoes sit in a second tab set inside TS_Boleto, so the outer
    // page is brought forward first and then the inner one. Other names are looked up as pages of
    // the main tab set. A new nested page has to be added to this condition.
    static void pagina(TF_ParametrosCobrancaDetalhe& e, const QString& nome) {
        if (nome == QLatin1String("TS_Beneficiario") || nome == QLatin1String("TS_Observacoes")) {
            e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Boleto")));
            e.PGC_Boleto->setCurrentWidget(e.PGC_Boleto->findChild<QWidget*>(nome));
        } else {
            e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(nome));
        }
    }
    static QLineEdit* edit(TF_ParametrosCobrancaDetalhe& e, const QString& coluna) {
        return qobject_cast<QLineEdit*>(e.Controle(coluna));
    }
    // A missing description widget gives a marker text instead of a crash. The marker also differs
    // from the empty description some cases expect, so a missing widget cannot pass for an empty
    // one.
    static QString descricao(TF_ParametrosCobrancaDetalhe& e, const QString& coluna) {
        auto* d = e.findChild<QLineEdit*>(QStringLiteral("DBEdit_") + coluna);
        return d ? d->text() : QStringLiteral("<sem descrição>");
    }
    // Brings the box to the wanted state with a real click, so the editor's own reaction to the
    // click runs too. A box already in that state is left alone, since a click would toggle it
    // away.
    static void marca(TF_ParametrosCobrancaDetalhe& e, const char* flag, bool on) {
        auto* k = qobject_cast<QCheckBox*>(e.Controle(QString::fromLatin1(flag)));
        ASSERT_NE(k, nullptr) << flag;
        // The click lands near the left edge, where the indicator is. The middle of a wide check
        // box can fall outside its clickable area.
        if (k->isChecked() != on)
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(4, k->height() / 2));
    }
    // A new row's editor, left without saving.
    void novo(std::function<void(TF_ParametrosCobrancaDetalhe&)> act) {
        // act is captured by copy because the editor action is stored and runs later, when B_Novo
        // is clicked.
        onEditor([act](TF_ParametrosCobrancaDetalhe& e) {
            act(e);
            // Drops the half-filled row before leaving; these cases look only at the editor and
            // never mean to store it.
            e.MainTable->Cancel();
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    }
};

// One case of typing a value and leaving the field. digitado is typed into coluna on the given
// page, and the remaining members say what must be seen afterwards. A null flag means no box has
// to be ticked, and a null colunaDescricao means the field has no description to check.
struct Saida {
    const char* nome;
    const char* pagina;
    const char* flag;  // the check box that opens the field's group, if any
    const char* coluna;
    const char* digitado;
    const char* mensagem;    // empty: accepted without a message
    // Read from the dataset, not from the widget. A refused value is not handled alike everywhere:
    // kind "99" is emptied, while item "9.99" stays in the column although its message was shown.
    const char* valor;       // the column afterwards
    const char* colunaDescricao;
    const char* descricao;
    // Defaults to false, so only the cases for the unified chart have to give it.
    bool unificado = false;  // the unified chart of accounts
};

class FieldExitTest : public FieldRulesTest, public ::testing::WithParamInterface<Saida> {};

TEST_P(FieldExitTest, TheTypedValueIsLookedUpOrRefusedInPlace) {
    const Saida c = GetParam();
    // The same column CODIGO_EMPENHO then follows the chart of accounts and has messages of its
    // own: 3.02 gives "Conta Contábil Desativada!" instead of "Empenho Desativado!".
    if (c.unificado)
        session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET plano_contas_unificado = 1"));
    QString valor, desc;
    bool focoFicou = false;
    novo([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QString::fromLatin1(c.pagina));
        // The fields of such a group are disabled until the box is ticked, and a disabled field
        // takes no typed keys.
        if (c.flag)
            marca(e, c.flag, true);
        QLineEdit* campo = edit(e, QString::fromLatin1(c.coluna));
        key(campo, QString::fromUtf8(c.digitado));
        // Focus, value and description are taken inside the action, because novo cancels the row
        // and leaves the editor as soon as the action returns.
        focoFicou = QApplication::focusWidget() == campo;
        valor = e.MainTable->FieldByName(QString::fromLatin1(c.coluna)).AsString();
        if (c.colunaDescricao)
            desc = descricao(e, QString::fromLatin1(c.colunaDescricao));
    });
    const QString mensagem = QString::fromUtf8(c.mensagem);
    if (mensagem.isEmpty()) {
        // Leaving the editor may ask about changed data, and that is the only dialog allowed here.
        // Comparing its count with the count of all dialogs shown catches an unexpected message
        // without naming it.
        EXPECT_EQ(timesShown(QStringLiteral("Dados alterados")), int(dialogs->Shown().size())) << lastMessage().toStdString();
        EXPECT_FALSE(focoFicou) << "the focus moved on";
    } else {
        // Exactly one showing: a check that ran twice for a single exit would be counted as two
        // and fail.
        EXPECT_EQ(timesShown(mensagem), 1) << lastMessage().toStdString();
        EXPECT_TRUE(focoFicou) << "a refused value keeps the focus";
    }
    EXPECT_EQ(valor, QString::fromUtf8(c.valor));
    if (c.colunaDescricao)
        EXPECT_EQ(desc, QString::fromUtf8(c.descricao));
}

// The first member becomes the test's name, so it has to be unique and made of letters, digits and
// underscores only. An unknown item and an inactive one share the message "Empenho Desativado!",
// and only the description separates them: empty for 9.99, RECEITA ANTIGA for 3.02. Negative day
// counts fall back to 0. An unknown UF is accepted without a message and just gets an empty
// description.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldExitTest,
    ::testing::Values(
        Saida{"especie", "TS_Convenio", nullptr, "ESPECIE_COBRANCA", "1", "", "1", "DESCRICAO_ESPECIE_COBRANCA", "DUPLICATA"},
        Saida{"especie_invalida", "TS_Convenio", nullptr, "ESPECIE_COBRANCA", "99",
              "Atenção! Essa espécie é invalida. Por Favor, Verifique!", "", "DESCRICAO_ESPECIE_COBRANCA", ""},
        Saida{"instrucao", "TS_Convenio", nullptr, "CODIGO_INSTRUCAO_COBRANCA", "1", "", "1", "DESCRICAO_INSTRUCAO_TITULO",
              "REGISTRO"},
        Saida{"instrucao_inexistente", "TS_Convenio", nullptr, "CODIGO_INSTRUCAO_COBRANCA", "77",
              "Instrução de Cobrança não encontrada, por favor, Verifique!", "", "DESCRICAO_INSTRUCAO_TITULO", ""},
        Saida{"empenho", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.01", "", "3.01", "DESCRICAO_EMPENHO",
              "RECEITA DE VENDAS"},
        Saida{"empenho_inexistente", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "9.99", "Empenho Desativado!", "9.99",
              "DESCRICAO_EMPENHO", ""},
        Saida{"empenho_desativado", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.02", "Empenho Desativado!", "3.02",
              "DESCRICAO_EMPENHO", "RECEITA ANTIGA"},
        Saida{"empenho_nao_financeiro", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.03",
              "Empenho não ativado para Financeiro!", "3.03", "DESCRICAO_EMPENHO", "RECEITA CONTABIL"},
        Saida{"conta_analitica", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.01", "", "3.01", "DESCRICAO_EMPENHO",
              "RECEITA DE VENDAS", true},
        Saida{"conta_sintetica", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.04", "Conta Contábil não permitida!", "3.04",
              "DESCRICAO_EMPENHO", "RECEITAS", true},
        Saida{"conta_desativada", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.02", "Conta Contábil Desativada!", "3.02",
              "DESCRICAO_EMPENHO", "RECEITA ANTIGA", true},
        Saida{"conta_nao_financeira", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "3.03",
              "Conta Contábil não ativada para Financeiro!", "3.03", "DESCRICAO_EMPENHO", "RECEITA CONTABIL", true},
        Saida{"protesto_negativo", "TS_Convenio", nullptr, "DIAS_PROTESTO", "-3",
              "Valores negativos não são permitidos. Por Favor, Verifique", "0", nullptr, nullptr},
        Saida{"devolucao_negativa", "TS_Convenio", nullptr, "DIAS_DEVOLUCAO", "-2",
              "Valores negativos não são permitidos. Por Favor, Verifique", "0", nullptr, nullptr},
        Saida{"uf", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "UF", "RJ", "", "RJ", "DESCRICAO_UF", "RIO DE JANEIRO"},
        Saida{"uf_desconhecida", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "UF", "XX", "", "XX", "DESCRICAO_UF", ""},
        Saida{"cep", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "CEP", "01310100", "", "01310100", nullptr, nullptr},
        Saida{"cep_desconhecido", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "CEP", "99999999",
              "Cep inválido ou não cadastrado", "99999999", nullptr, nullptr},
        Saida{"auto_texto", "TS_Remessa", "GERAR_REMESSA_XML_NFE", "ID_AUTO_TEXTO", "5", "", "5", "DESCRICAO_AUTO_TEXTO",
              "AVISO DE BOLETO"},
        Saida{"auto_texto_inexistente", "TS_Remessa", "GERAR_REMESSA_XML_NFE", "ID_AUTO_TEXTO", "8",
              "ATENÇÃO! Auto Texto não localizado. Por favor verifique.", "8", "DESCRICAO_AUTO_TEXTO", ""}),
    [](const ::testing::TestParamInfo<Saida>& info) { return std::string(info.param.nome); });

// One case of filling a field through its search. escolhido serves twice: it is the value looked
// for in colunaPesquisa to choose the row, and the text the field must show afterwards.
struct Busca {
    const char* nome;
    const char* pagina;
    const char* flag;
    const char* coluna;
    const char* colunaPesquisa;  // the search's column the row is chosen by
    const char* escolhido;
    int linhas;  // rows the search offers
    const char* colunaDescricao;
    const char* descricao;
};

// Shares the lookup rows of FieldRulesTest; the fixture is set up afresh for each case.
class FieldSearchTest : public FieldRulesTest, public ::testing::WithParamInterface<Busca> {};

TEST_P(FieldSearchTest, F3OpensTheFieldsSearchAndTheChoiceFillsItAndItsDescription) {
    const Busca c = GetParam();
    // Starts at -1 so that a search that never opened is told apart from one that opened with no
    // rows.
    int linhas = -1;
    // Registered before the editor opens, because F3 opens the search from inside the editor's
    // action.
    onSearch(choose(QString::fromUtf8(c.colunaPesquisa), QString::fromUtf8(c.escolhido), &linhas));
    QString texto, desc;
    bool botao = false;
    novo([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QString::fromLatin1(c.pagina));
        if (c.flag)
            marca(e, c.flag, true);
        QLineEdit* campo = edit(e, QString::fromLatin1(c.coluna));
        // Goes through the tool buttons under the field's parent widget; one enabled button with
        // the text "..." is enough. A flag case needs its box ticked first, or the button would
        // still be disabled.
        for (QToolButton* b : campo->parentWidget()->findChildren<QToolButton*>())
            botao = botao || (b->text() == QLatin1String("...") && b->isEnabled());
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F3);
        // Lets pending events finish before the field and its description are read.
        QApplication::processEvents();
        texto = campo->text();
        if (c.colunaDescricao)
            desc = descricao(e, QString::fromLatin1(c.colunaDescricao));
    });
    EXPECT_TRUE(botao) << "a \"...\" beside the field";
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(texto, QString::fromUtf8(c.escolhido));
    if (c.colunaDescricao)
        EXPECT_EQ(desc, QString::fromUtf8(c.descricao));
}

// The row counts follow from the fixture's data. For the item, 3.01 and 3.04 remain once the
// inactive 3.02 and the non-financial 3.03 are left out, hence 2. For the instruction, 20 is left
// out and only 1 remains. The credit account search offers 2 because no account is added in this
// fixture, and 5555 then belongs to one account only, so the choice is unambiguous.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldSearchTest,
    ::testing::Values(
        Busca{"especie", "TS_Convenio", nullptr, "ESPECIE_COBRANCA", "Código", "1", 1, "DESCRICAO_ESPECIE_COBRANCA",
              "DUPLICATA"},
        // Active items for the finance side only.
        Busca{"conta_contabil", "TS_Convenio", nullptr, "CODIGO_EMPENHO", "Código", "3.04", 2, "DESCRICAO_EMPENHO", "RECEITAS"},
        // Only the instructions a remittance sends.
        Busca{"instrucao", "TS_Convenio", nullptr, "CODIGO_INSTRUCAO_COBRANCA", "Código", "1", 1,
              "DESCRICAO_INSTRUCAO_TITULO", "REGISTRO"},
        Busca{"uf", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "UF", "Código", "RJ", 2, "DESCRICAO_UF", "RIO DE JANEIRO"},
        Busca{"cep", "TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "CEP", "CEP", "01310100", 1, nullptr, nullptr},
        Busca{"auto_texto", "TS_Remessa", "GERAR_REMESSA_XML_NFE", "ID_AUTO_TEXTO", "Código", "5", 1, "DESCRICAO_AUTO_TEXTO",
              "AVISO DE BOLETO"},
        Busca{"conta_credito", "TS_Retorno", nullptr, "NUMERO_CONTA_CREDITO", "Conta", "5555", 2, "NOME_CONTA_CREDITO",
              "BRADESCO DOIS"}),
    [](const ::testing::TestParamInfo<Busca>& info) { return std::string(info.param.nome); });

// Follows the payee columns through tick, untick and tick again. The first tick fills only what is
// empty, the untick empties the name and the address, and the second tick therefore finds no name
// and takes the company's.
TEST_F(FieldRulesTest, ThePayeeAddressIsFilledFromTheCompanyAndClearedWithItsName) {
    saveNewRow();
    // The box and the name are set in the parameter row and in its account alike, so the two agree
    // when the editor opens.
    session.Execute(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET nome_beneficiario = 'PROPRIO', imprime_endereco_cedente = 0"));
    session.Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET nome_beneficiario = 'PROPRIO', imprime_endereco_cedente = 0 "
                                   "WHERE sequencial_conta_corrente = 10"));
    // The rows were changed by SQL, so the list is reopened before its first row is edited.
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QStringLiteral("TS_Beneficiario"));
        EXPECT_FALSE(edit(e, QStringLiteral("ENDERECO"))->isEnabled()) << "the address group follows its box";
        marca(e, "IMPRIME_ENDERECO_CEDENTE", true);
        EXPECT_TRUE(edit(e, QStringLiteral("ENDERECO"))->isEnabled());
        // A reference to the editor's live dataset: v reads the current value at each call, so the
        // same helper serves before and after each click.
        const Dataset& d = *e.MainTable;
        const auto v = [&](const char* c) { return d.FieldByName(QString::fromLatin1(c)).AsString(); };
        // The name was already PROPRIO and stays, while the empty address columns beside it are
        // filled.
        EXPECT_EQ(v("NOME_BENEFICIARIO"), QStringLiteral("PROPRIO")) << "a filled column is kept";
        EXPECT_EQ(v("ENDERECO") + "|" + v("NUMERO") + "|" + v("BAIRRO") + "|" + v("CIDADE") + "|" + v("UF") + "|" + v("CEP"),
                  QStringLiteral("AVENIDA PAULISTA|1000|BELA VISTA|SÃO PAULO|SP|01310100"));
        EXPECT_EQ(descricao(e, QStringLiteral("DESCRICAO_UF")), QStringLiteral("SÃO PAULO"));
        marca(e, "IMPRIME_ENDERECO_CEDENTE", false);
        EXPECT_EQ(v("NOME_BENEFICIARIO") + v("ENDERECO") + v("CEP") + v("UF"), QString()) << "unticked clears the name too";
        marca(e, "IMPRIME_ENDERECO_CEDENTE", true);
        // The name is now put together from the company's name and its formatted CNPJ, since the
        // untick had removed PROPRIO.
        EXPECT_EQ(v("NOME_BENEFICIARIO"), QStringLiteral("MATRIZ LTDA CNPJ: 60.746.948/0001-12"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // Read from the account's table, not the parameter row, to show that the save carries the
    // payee data over to the account.
    EXPECT_EQ(stored(QStringLiteral("SELECT nome_beneficiario || '|' || endereco || '|' || cep FROM praxo_fin.conta_corrente "
                                    "WHERE sequencial_conta_corrente = 10"))
                  .toString(),
              QStringLiteral("MATRIZ LTDA CNPJ: 60.746.948/0001-12|AVENIDA PAULISTA|01310100"));
}

// "Dias Para Recebimento Após Vencimento" is a field of bank 1: for another bank's account
// its caption goes with it.
TEST_F(FieldRulesTest, TheDaysAfterDueDateShowOnlyForBankOneWithTheirCaption) {
    // Account 7777 hangs on branch 2 of bank 1, so typing it makes the editor work with bank 1.
    // The fixture's own 4444 belongs to another bank and serves as the opposite case.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL');"
        "INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (2, 1, '3001', '1', 'CENTRO');"
        "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito, nome,"
        " numero_boleto) VALUES (12, 1, 2, 7777, '7', 'BB COBRANÇA', 1)"));
    const struct {
        const char* conta;
        bool mostra;
    } casos[] = {{"4444", false}, {"7777", true}};
    // Each account gets a new editor, so the second case does not start from what the first left
    // on the page. The trace adds the account number to a failure message.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        novo([&](TF_ParametrosCobrancaDetalhe& e) {
            e.EDT_ContaCorrente->setFocus();
            QTest::keyClicks(e.EDT_ContaCorrente, QLatin1String(c.conta));
            // Leaving the field with Tab triggers the lookup of the account, and with it the bank
            // that decides what the page shows.
            QTest::keyClick(e.EDT_ContaCorrente, Qt::Key_Tab);
            // isVisible is true only if the parents are shown too. On a page left in the
            // background both widgets would count as hidden, and the 4444 case would pass without
            // testing anything.
            pagina(e, QStringLiteral("TS_Convenio"));
            QWidget* dias = e.Controle(QStringLiteral("DIAS_RECEB_APOS_VENCIMENTO"));
            // A failed ASSERT ends only this action; novo still cancels the row and leaves the
            // editor.
            ASSERT_NE(dias, nullptr);
            QLabel* rotulo = nullptr;
            // The caption is found by its text, so rewording it on the form has to be matched
            // here.
            for (QLabel* l : e.findChildren<QLabel*>())
                if (l->text().trimmed() == QStringLiteral("Dias Para Recebimento Após Vencimento"))
                    rotulo = l;
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(dias->isVisible(), c.mostra);
            EXPECT_EQ(rotulo->isVisible(), c.mostra);
        });
    }
}

// Nothing is saved here: each box is clicked on a new row and only the state of its widgets is
// compared.
TEST_F(FieldRulesTest, TheGroupsFollowTheirCheckBoxes) {
    novo([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QStringLiteral("TS_Beneficiario"));
        QLineEdit* sacador = edit(e, QStringLiteral("SACADOR_AVALISTA"));
        EXPECT_FALSE(sacador->isEnabled());
        // The field is both disabled and read-only while its box is off, and ticking has to lift
        // the two together.
        EXPECT_TRUE(sacador->isReadOnly());
        marca(e, "IMPRIME_SACADOR_AVALISTA", true);
        EXPECT_TRUE(sacador->isEnabled());
        EXPECT_FALSE(sacador->isReadOnly());
        EXPECT_TRUE(e.Controle(QStringLiteral("TIPO_PESSOA_AVALISTA"))->isEnabled());

        pagina(e, QStringLiteral("TS_Remessa"));
        EXPECT_FALSE(edit(e, QStringLiteral("EMAIL_NOTIFICACAO"))->isEnabled());
        EXPECT_FALSE(e.Botao(QStringLiteral("B_AutoTexto"))->isEnabled());
        marca(e, "GERAR_REMESSA_XML_NFE", true);
        EXPECT_TRUE(edit(e, QStringLiteral("EMAIL_NOTIFICACAO"))->isEnabled());
        EXPECT_TRUE(e.Botao(QStringLiteral("B_AutoTexto"))->isEnabled());
        // Ticking GERAR_REMESSA_XML_NFE must not open the file-name buttons. The prefix button
        // waits for IGNORAR_PREFIXO_REMESSA, and ticking that one leaves the extension button
        // closed.
        EXPECT_FALSE(e.B_VariaveisPrefixo->isEnabled());
        EXPECT_FALSE(e.B_VariaveisExtensao->isEnabled());
        marca(e, "IGNORAR_PREFIXO_REMESSA", true);
        EXPECT_TRUE(e.B_VariaveisPrefixo->isEnabled());
        EXPECT_FALSE(e.B_VariaveisExtensao->isEnabled());

        pagina(e, QStringLiteral("TS_Retorno"));
        EXPECT_TRUE(edit(e, QStringLiteral("PREFIXO_RETORNO"))->isEnabled());  // validated by default
        // This group starts open, so it is tested the other way round: one untick closes both the
        // prefix and the extension.
        marca(e, "VALIDA_PREFIXO_EXT_RETORNO", false);
        EXPECT_FALSE(edit(e, QStringLiteral("PREFIXO_RETORNO"))->isEnabled());
        EXPECT_FALSE(edit(e, QStringLiteral("EXTENSAO_RETORNO"))->isEnabled());
    });
}

// Writes through three kinds of button and reads all of it back in one string, then opens the
// editor again to see where the folder chooser starts.
TEST_F(FieldRulesTest, TheObservationFolderAndFileNameButtonsWriteWhereTheySay) {
    // The view is replaced by a single known row, so the search for file-name variables has
    // exactly <ddmm> to offer.
    db->AdminExec(QStringLiteral("CREATE OR REPLACE VIEW praxo_fin.v_variaveis_arq_remessa (campo, significado) AS "
                                 "VALUES ('<ddmm>'::varchar(40), 'Dia e mês'::varchar(200))"));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // One handler serves both searches of this test. It looks in the first column for <data
    // protesto>, which the observation's search offers, and failing that for <ddmm>, which the
    // file name's search offers. If neither is found it does not press OK.
    onSearch([](TF_PesquisaGlobal2& p) {
        const QString primeira = p.DialogQuery().Fields(0).FieldName();
        if (p.DialogQuery().Locate(primeira, QStringLiteral("<data protesto>")) ||
            p.DialogQuery().Locate(primeira, QStringLiteral("<ddmm>")))
            QTest::mouseClick(p.B_OK, Qt::LeftButton);
    });
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QStringLiteral("TS_Observacoes"));
        e.DBM_OBSERVACAO_BOLETO->setFocus();
        QTest::keyClicks(e.DBM_OBSERVACAO_BOLETO, QStringLiteral("Protesto em "));
        // The chosen field goes in after the typed text, which gives "Protesto em <data
        // protesto>".
        QTest::mouseClick(e.B_CamposSubstituicao, Qt::LeftButton);

        pagina(e, QStringLiteral("TS_Remessa"));
        // The folder has to be queued before the button is clicked, because the chooser takes its
        // answer during that click.
        dialogs->QueueText(pasta.path());
        QTest::mouseClick(e.B_DiretorioRemessa, Qt::LeftButton);
        marca(e, "IGNORAR_PREFIXO_REMESSA", true);
        key(edit(e, QStringLiteral("PREFIXO_REMESSA")), QStringLiteral("CB"));
        // The variable is added to what the field already holds, so "CB" becomes "CB<ddmm>".
        QTest::mouseClick(e.B_VariaveisPrefixo, Qt::LeftButton);
        // The focus must be back in the prefix, so that the clerk can go on typing after the
        // variable.
        EXPECT_EQ(e.focusWidget(), edit(e, QStringLiteral("PREFIXO_REMESSA")));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // The folder is expected with the platform's own separators, so the test's path is converted
    // before it is compared.
    EXPECT_EQ(stored(QStringLiteral("SELECT observacao_boleto || '|' || diretorio_remessa_conta || '|' || prefixo_remessa "
                                    "FROM praxo_fin.parametros_cobranca"))
                  .toString(),
              QStringLiteral("Protesto em <data protesto>|%1|CB<ddmm>").arg(QDir::toNativeSeparators(pasta.path())));

    // A folder that exists is where the chooser starts.
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        pagina(e, QStringLiteral("TS_Remessa"));
        QTest::mouseClick(e.B_DiretorioRemessa, Qt::LeftButton);  // cancelled
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    const ShownDialog* ultima = nullptr;
    // The chooser was also opened in the first edit, so the loop runs to the end and keeps the
    // last folder dialog, the one from the second edit.
    for (const ShownDialog& d : dialogs->Shown())
        if (d.kind == QLatin1String("folder"))
            ultima = &d;
    // Stops here if no folder dialog was recorded, since the next two checks read through the
    // pointer.
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->caption, QStringLiteral("Selecione o diretório"));
    // For a folder dialog the recorded text is the folder it starts in, here the one the first
    // edit stored.
    EXPECT_EQ(ultima->text, QDir::toNativeSeparators(pasta.path()));
}

} // namespace
