// The list screen's "Parâmetros Gerais" as the clerk uses it: the coded fields find their
// descriptions by search or by typing, the abatement instruction lives only under its
// "Forma de Desconto", each homologation default is checked and saved when left, and
// "Exclui" is offered only for a clicked row whose account has no homologation record.
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Drives the general parameters page with real key presses and compares three views of a value:
// campo() reaches the widget, geral() the list's query and stored() the table. Comparing them
// tells a value that is only shown from one that is saved. SetUp adds the rows the fields look up
// and then reopens the list. A test sets its answer with onSearch() before pressing F3, because
// the search is answered during the key event.
class GeneralParametersTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the lines
        // below would go on to use a database and a list that may not exist.
        if (IsSkipped())
            return;
        // Several rows are there to be filtered out: agent 8 has no entity, account 8400 is a
        // parent, 8402 is inactive and 8403 belongs to company 2. Referenced rows come before the
        // rows that name them, such as entity 70 before agent 7.
        db->AdminExec(QStringLiteral(R"SQL(
UPDATE praxo_fin.parametros SET parametros_cob_bloqueados = 0;
INSERT INTO praxo.auto_texto (id_auto_texto, assunto, nome) VALUES (5, 'Seu boleto', 'AVISO DE BOLETO');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc) VALUES (1, 'CLIENTE TESTE', '12345678000195');
INSERT INTO praxo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL'), (2, 'DÓLAR');
INSERT INTO praxo_ven.entidade (id_entidade, nome) VALUES (70, 'AGENTE COM ENTIDADE');
INSERT INTO praxo_fin.representante (codigo_representante, razao_social, id_entidade) VALUES
  (7, 'AGENTE COM ENTIDADE', 70), (8, 'AGENTE SEM ENTIDADE', NULL);
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'OUTRA LTDA');
INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_pai, ativa) VALUES
  (8400, 1, '8.4', 'RECEITAS', NULL, 1), (8401, 1, '8.4.1', 'RECEITA DE TESTE', 8400, 1),
  (8402, 1, '8.4.2', 'RECEITA INATIVA', 8400, 0), (8403, 2, '8.4.3', 'RECEITA DA OUTRA', NULL, 1);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao,
  tipo_complemento) VALUES (30, 'CONCESSÃO DE ABATIMENTO', 1, 'A', 'N');
)SQL"));
        lista->Reabre();
        lista->activateWindow();
        // QApplication::focusWidget() is null while no window is active, so the focus checks in
        // the tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
        lista->PGC_Principal->setCurrentIndex(1);
    }
    // The column name must match the object name exactly: "BANCO_PADRAO" finds
    // DBEdit_BANCO_PADRAO. findChild gives null for no match, and the callers use the result at
    // once.
    QLineEdit* campo(const char* coluna) { return lista->findChild<QLineEdit*>(QStringLiteral("DBEdit_") + QString::fromLatin1(coluna)); }
    QString geral(const char* coluna) {
        return lista->Q_ParametrosGerais.FieldByName(QString::fromLatin1(coluna)).AsString();
    }
    void aba(const char* nome) {
        auto* abas = lista->findChild<QTabWidget*>(QStringLiteral("PGC_ParametrosGerais"));
        abas->setCurrentWidget(abas->findChild<QWidget*>(QString::fromLatin1(nome)));
    }
};

TEST_F(GeneralParametersTest, TheLockedGroupsCodesFindTheirDescriptions) {
    int linhas = 0;
    onSearch(choose(QStringLiteral("Código"), 237, &linhas));
    campo("BANCO_PADRAO")->setFocus();
    QTest::keyClick(campo("BANCO_PADRAO"), Qt::Key_F3);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(campo("BANCO_PADRAO")->text(), QStringLiteral("237"));
    EXPECT_EQ(campo("DESCRICAO_BANCO")->text(), QStringLiteral("BANCO BRADESCO S.A."));
    key(campo("CODIGO_HISTORICO"), QStringLiteral("1"));
    EXPECT_EQ(campo("DESCRICAO_HISTORICO")->text(), QStringLiteral("COBRANÇA"));
    key(campo("NUMERO_CONTA"), QStringLiteral("5555"));
    EXPECT_EQ(campo("DESCRICAO_CONTA_CORRENTE")->text(), QStringLiteral("BRADESCO DOIS"));
    key(campo("CODIGO_TIPO_BAIXA"), QStringLiteral("9"));
    EXPECT_TRUE(campo("DESCRICAO_TIPO_BAIXA")->text().isEmpty()) << "an unknown code has no description and no message";
    // Has to stay ahead of the auto text check, which shows the first message of this test.
    EXPECT_TRUE(dialogs->Shown().empty()) << lastMessage().toStdString();

    key(campo("ID_AUTO_TEXTO"), QStringLiteral("8"));
    EXPECT_EQ(lastMessage(), QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
    EXPECT_EQ(QApplication::focusWidget(), campo("ID_AUTO_TEXTO"));
    key(campo("ID_AUTO_TEXTO"), QStringLiteral("5"));
    EXPECT_EQ(campo("DESCRICAO_AUTOTEXTO")->text(), QStringLiteral("AVISO DE BOLETO"));
    // Nothing of the locked groups is written without the lock button.
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('/', codigo_tipo_baixa, id_auto_texto) FROM praxo_fin.parametros")).toString(),
              QString());
}

TEST_F(GeneralParametersTest, TheAbatementInstructionLivesOnlyUnderItsDiscountForm) {
    QLineEdit* abatimento = campo("INSTRUCAO_ABATIMENTO_COBRANCA");
    EXPECT_TRUE(abatimento->isVisible());
    onSearch(choose(QStringLiteral("Código"), 30));
    abatimento->setFocus();
    QTest::keyClick(abatimento, Qt::Key_F3);
    EXPECT_EQ(campo("DESCRICAO_ABATIMENTO_COBRANCA")->text(), QStringLiteral("CONCESSÃO DE ABATIMENTO"));
    auto* forma = lista->findChild<QComboBox*>(QStringLiteral("RDG_FormaDesconto"));
    const auto escolhe = [forma](const char* codigo) { test::ChooseDataWithArrows(forma, QString::fromLatin1(codigo)); };
    // Leaving form "I" must clear the code and description as well as hide the field, or a hidden
    // instruction would stay in the query.
    escolhe("D");
    EXPECT_FALSE(abatimento->isVisible());
    EXPECT_TRUE(geral("INSTRUCAO_ABATIMENTO_COBRANCA").isEmpty());
    EXPECT_TRUE(geral("DESCRICAO_ABATIMENTO_COBRANCA").isEmpty());
    // Going back shows the field blank: the 30 chosen earlier was really dropped, not just hidden.
    escolhe("I");
    EXPECT_TRUE(abatimento->isVisible());
    EXPECT_TRUE(abatimento->text().isEmpty());
}

struct Padrao {
    // Becomes the suffix of the test's name, so it must be unique and hold only ASCII letters,
    // digits and underscores.
    const char* nome;
    const char* coluna;
    const char* descricao;
    const char* valido;
    const char* descricaoValida;
    const char* inexistente;
    const char* mensagem;
    const char* colunaPesquisa;
    int linhas;  // what the search offers
};

class HomologationDefaultTest : public GeneralParametersTest, public ::testing::WithParamInterface<Padrao> {};

// The three stages build on each other: the refused code leaves the field empty and focused, so F3
// can follow directly, and the blank at the end has a saved value to remove.
TEST_P(HomologationDefaultTest, EachIsCheckedAndSavedWhenLeft) {
    const Padrao c = GetParam();
    const QString coluna = QString::fromLatin1(c.coluna);
    // Null reads as "-", which keeps it apart from an empty string. The column is an identifier,
    // so it is put into the text and not bound as a parameter.
    const auto gravado = [&] {
        return stored(QStringLiteral("SELECT coalesce(%1::text, '-') FROM praxo_fin.parametros").arg(coluna.toLower())).toString();
    };
    aba("TS_TestesHomologacao");
    key(campo(c.coluna), QString::fromLatin1(c.inexistente));
    EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
    EXPECT_TRUE(campo(c.coluna)->text().isEmpty()) << "the unknown code is cleared";
    EXPECT_EQ(QApplication::focusWidget(), campo(c.coluna));
    EXPECT_EQ(gravado(), QStringLiteral("-"));

    int linhas = 0;
    onSearch(choose(QString::fromUtf8(c.colunaPesquisa), QString::fromLatin1(c.valido), &linhas));
    QTest::keyClick(campo(c.coluna), Qt::Key_F3);
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(campo(c.descricao)->text(), QString::fromUtf8(c.descricaoValida));
    EXPECT_EQ(gravado(), QString::fromLatin1(c.valido));

    key(campo(c.coluna), QString());
    EXPECT_EQ(gravado(), QStringLiteral("-")) << "a blank field saves no value";
}

// The offered counts follow from SetUp: both currencies pass, giving 2, while one agent of two and
// one account of four pass, giving 1 each.
INSTANTIATE_TEST_SUITE_P(
    Defaults, HomologationDefaultTest,
    ::testing::Values(Padrao{"cliente", "CODIGO_CLIENTE_HOMOLOG", "DESC_CLIENTE_HOMOLOG", "1", "CLIENTE TESTE", "999",
                             "Cliente não encontrado ou não existe. Por Favor, Verifique.", "Código", 1},
                      // Only agents with an entity are offered.
                      Padrao{"agente", "CODIGO_AGENTE_HOMOLOG", "DESC_AGENTE_HOMOLOG", "7", "AGENTE COM ENTIDADE", "99",
                             "Agente não encontrado ou não existe. Por Favor, Verifique.", "Código", 1},
                      Padrao{"moeda", "CODIGO_MOEDA_HOMOLOG", "DESC_MOEDA_HOMOLOG", "2", "DÓLAR", "9",
                             "Moeda não encontrada ou não existe. Por Favor, Verifique.", "Código", 2},
                      // Active analytic accounts of the company.
                      Padrao{"conta_contabil", "CONTA_CONTABIL_HOMOLOG", "DESC_CONTABIL_HOMOLOG", "8401", "RECEITA DE TESTE",
                             "9999", "Conta Contábil não encontrada ou não existe. Por Favor, Verifique.", "Código", 1}),
    [](const ::testing::TestParamInfo<Padrao>& info) { return std::string(info.param.nome); });

TEST_F(GeneralParametersTest, ExcluiIsOfferedOnlyForAClickedRowWithoutHomologation) {
    saveNewRow();
    lista->PGC_Principal->setCurrentIndex(0);
    EXPECT_FALSE(lista->B_Exclui->isEnabled()) << "nothing clicked yet";
    TDBGrid* grade = lista->CXG_ContasDeCobranca;
    // logicalIndex(0) turns the leftmost visible position into a model column, in case columns
    // were moved. The click goes to the viewport because visualRect() is in its coordinates.
    const auto clica = [grade] {
        const QModelIndex celula = grade->model()->index(0, grade->horizontalHeader()->logicalIndex(0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    };
    clica();
    EXPECT_TRUE(lista->B_Exclui->isEnabled());
    // The record is for account 10, which has to be the account of the row that saveNewRow()
    // added.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca, homologado) "
                                   "SELECT 10, id_especie_cobranca, '0' FROM "
                                   "praxo_fin.parametros_cobranca"));
    // The insert bypassed the screen, so the row is clicked again to have the buttons worked out
    // anew.
    clica();
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_FALSE(lista->findChild<QAction*>(QStringLiteral("Exclui1"))->isEnabled());
}

} // namespace
