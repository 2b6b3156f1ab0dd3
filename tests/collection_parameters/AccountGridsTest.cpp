// The account's grids on the "Retorno" page: a settlement rule is checked in order before
// its post and written at once (the parameter row's save is not needed); adding to a row
// not yet saved saves it first; the secured-collection grid wants a known portfolio and is
// open only "Por Carteira".
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"

#include "collection/parameters/LinhaNovaGrade.h"
#include "collection/parameters/GradesContaRetorno.h"
#include "forms/base/FormErrors.h"
#include "support/ClickMark.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTabWidget>

using namespace praxo;
using namespace praxo::test;

namespace {

// Each test hands its editor steps to onEditor first and then clicks a button of the list. The
// steps run while that click has the editor open, so anything they capture is read only after the
// click returns.
class AccountGridsTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the statements below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Settlement type 3 is the code the rules below use, and its description 'BANCO' is what
        // the lookups are compared with. Account 11 is switched off so that one case can name an
        // account that is registered but not active.
        db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (3, 'BANCO', 'B'); "
                                     "UPDATE praxo_fin.conta_corrente SET ativa = 'N' WHERE sequencial_conta_corrente = 11"));
    }
    // Widgets on a tab page that is not current are not visible, so the page is brought forward
    // before its buttons, focus and isVisible are used.
    static void naPaginaRetorno(TF_ParametrosCobrancaDetalhe& e) {
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Retorno")));
    }
};

// One attempt to add a settlement rule. Empty text in a value column stands for null, not for an
// empty string.
struct Regra {
    const char* nome;
    const char* criterio;
    const char* carteiraBanco;
    // A flag and not a code, because the portfolio code is read from the saved row at run time.
    bool comCarteira;
    const char* tipoBaixa;
    // The number the clerk types, not the account's key: 4444 has to end up stored as
    // sequencial_conta_liquidacao 10.
    const char* conta;
    const char* historico;
    const char* recusa;  // empty: written
};

// All cases work on the same parameter row, so the written rules pile up from one case to the
// next: the count stays 0 through the six refusals, then becomes 1 and 2.
TEST_F(AccountGridsTest, ASettlementRuleIsCheckedInOrderAndWrittenAtOnce) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    // Each refused case has a single fault and valid values elsewhere, so its message points to
    // one check. "banco_sem_codigo" and "titulo_sem_codigo" differ only in the criterion, which
    // shows that the blank bank code matters for B and not for T.
    const Regra regras[] = {
        {"sem_carteira", "T", "", false, "3", "4444", "1", "A Carteira precisa ser informada!"},
        {"sem_tipo", "T", "", true, "", "4444", "1", "O tipo de Baixa precisa ser informado!"},
        {"conta_inativa", "T", "", true, "3", "5555", "1", "A Conta Corrente precisa ser informada!"},
        {"conta_inexistente", "T", "", true, "3", "9999", "1", "A Conta Corrente precisa ser informada!"},
        {"sem_historico", "T", "", true, "3", "4444", "", "A Histórico Bancário precisa ser informado!"},
        {"banco_sem_codigo", "B", "", true, "3", "4444", "1",
         "Para critério do tipo \"Carteira Banco\", é necessário informar o campo Carteira Banco. Por favor verifique."},
        {"titulo_sem_codigo", "T", "", true, "3", "4444", "1", ""},
        {"banco_com_codigo", "B", "09", true, "3", "4444", "1", ""},
    };
    const QVariant carteira = stored(QStringLiteral("SELECT codigo_carteira FROM praxo_fin.parametros_cobranca"));
    int gravadas = 0;
    for (const Regra& r : regras) {
        // Two cases in a row expect the same account message; without clearing, the second would
        // count it twice.
        dialogs->ClearShown();
        onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
            naPaginaRetorno(e);
            TCachedQuery& q = e.PNL_GradesConta->Q_Liquidacao_Carteira;
            QTest::mouseClick(e.PNL_GradesConta->B_AdicionaLiquidacao, Qt::LeftButton);
            // Turns empty text into a null QVariant, so a blank column reaches the checks as null.
            const auto define = [&](const char* c, const char* v) {
                q.FieldByName(QString::fromLatin1(c)).SetValue(QByteArray(v).isEmpty() ? QVariant() : QVariant(QString::fromUtf8(v)));
            };
            define("CRITERIO_CARTEIRA", r.criterio);
            define("CODIGO_CARTEIRA_BANCO", r.carteiraBanco);
            q.FieldByName(QStringLiteral("CODIGO_CARTEIRA")).SetValue(r.comCarteira ? carteira : QVariant());
            define("CODIGO_TIPO_BAIXA", r.tipoBaixa);
            define("NUMERO_CONTA", r.conta);
            define("CODIGO_HISTORICO_BANCARIO", r.historico);
            // A refused post comes out as a shown message, and the steps go on to look at the
            // dataset's state.
            RunGuarded([&q] { q.Post(); });
            // After a refusal the new line is still being edited. It is dropped here so that
            // leaving the editor does not meet a pending rule.
            if (q.State() != DatasetState::Browse)
                q.Cancel();
            // Leaves without B_Grava, so a rule found in the table afterwards was written by its
            // own post.
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        gravadas += QByteArray(r.recusa).isEmpty() ? 1 : 0;
        EXPECT_EQ(timesShown(QString::fromUtf8(r.recusa)), QByteArray(r.recusa).isEmpty() ? 0 : 1) << r.nome;
        // Filtering on sequencial_conta_liquidacao = 10 also proves that the typed 4444 was
        // resolved to the account's key.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.conta_corrente_retorno WHERE sequencial_conta_corrente = 10 "
                                       "AND sequencial_conta_liquidacao = 10")),
                  gravadas)
            << r.nome;
    }
    // The coalesce keeps the rule without a bank code in the result: a null would make the whole
    // concatenation null and string_agg would pass over it. The two rules give "T-" and "B09", in
    // the order they were written.
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(criterio_carteira || coalesce(codigo_carteira_banco, '-'), ' ' ORDER BY "
                                    "id_conta_corrente_retorno) FROM praxo_fin.conta_corrente_retorno"))
                  .toString(),
              QStringLiteral("T- B09"));
    // Shown on reopening, with the descriptions looked up.
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        TCachedQuery& q = e.PNL_GradesConta->Q_Liquidacao_Carteira;
        EXPECT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESC_TIPO_BAIXA")).AsString(), QStringLiteral("BANCO"));
        // The answer is queued before the click because the removal asks for confirmation while
        // the click is still running. Of the two rules one is left, again without saving the
        // parameter row.
        dialogs->QueueButton(mbYes);
        QTest::mouseClick(e.PNL_GradesConta->B_RemoveLiquidacao, Qt::LeftButton);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.conta_corrente_retorno")), 1);
}

TEST_F(AccountGridsTest, AddingToARowNotYetSavedSavesItFirst) {
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        // The add button saves the parameter row, so its required fields have to be filled before
        // the click.
        fillRequired(e);
        naPaginaRetorno(e);
        QTest::mouseClick(e.PNL_GradesConta->B_AdicionaLiquidacao, Qt::LeftButton);
        // The new rule already carries the account's key, which ties it to the row just saved.
        EXPECT_EQ(e.PNL_GradesConta->Q_Liquidacao_Carteira.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 10);
        e.PNL_GradesConta->Q_Liquidacao_Carteira.Cancel();
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    // Leaving is answered with No, yet one row is found below: it was the add click that saved it,
    // not the exit.
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.parametros_cobranca")), 1);
}

TEST_F(AccountGridsTest, TheSecuredGridIsOpenOnlyPerPortfolioAndWantsAKnownPortfolio) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    const QVariant carteira = stored(QStringLiteral("SELECT codigo_carteira FROM praxo_fin.parametros_cobranca"));
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        PainelGradesConta& p = *e.PNL_GradesConta;
        EXPECT_FALSE(p.B_AdicionaCaucionada->isEnabled());  // not secured
        EXPECT_TRUE(test::ClickMarkTo(qobject_cast<QCheckBox*>(e.Controle(QStringLiteral("COBRANCA_CAUCIONADA"))), true));
        auto* tipo = qobject_cast<QComboBox*>(e.Controle(QStringLiteral("TIPO_COBRANCA_CAUCIONADA")));
        // Picks the entry by its stored code, not by its caption.
        const auto escolhe = [tipo](const char* codigo) { test::ChooseDataWithArrows(tipo, QString::fromLatin1(codigo)); };
        // With "C" the credit days belong to the parameter row and the grid stays closed. With "A"
        // it is the reverse: the days are given per portfolio in the grid and the row's own field
        // is disabled.
        escolhe("C");
        EXPECT_FALSE(p.B_AdicionaCaucionada->isEnabled());
        EXPECT_TRUE(p.DBG_ContaCarteiraCaucionada->ReadOnly());
        EXPECT_TRUE(e.Controle(QStringLiteral("DIAS_CREDITO_CAUCIONADA"))->isEnabled());
        escolhe("A");
        ASSERT_TRUE(p.B_AdicionaCaucionada->isEnabled());
        EXPECT_FALSE(e.Controle(QStringLiteral("DIAS_CREDITO_CAUCIONADA"))->isEnabled());
        QTest::mouseClick(p.B_AdicionaCaucionada, Qt::LeftButton);
        p.Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetValue(987654);
        RunGuarded([&p] { p.Q_ContaCarteiraCaucionada.Post(); });
        EXPECT_EQ(lastMessage(), QStringLiteral("Carteira não encontrada. Por Favor, Verifique."));
        // The refused post left the line in editing, so the same line is corrected and posted
        // again without another click on the add button.
        p.Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetValue(carteira);
        p.Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("DIAS_CREDITO")).SetValue(3);
        RunGuarded([&p] { p.Q_ContaCarteiraCaucionada.Post(); });
        // The secured-collection mark and type are still unsaved in the parameter row and are
        // given up here; the grid line, already posted, stays.
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // Reads as account 10 with 3 credit days.
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(sequencial_conta_corrente || ':' || dias_credito, ' ') FROM "
                                    "praxo_fin.conta_carteira_caucionada"))
                  .toString(),
              QStringLiteral("10:3"));
}

} // namespace

namespace {

// A new rule as the clerk types it under the grid: the criterion chosen by its caption,
// codes by F3 or by their "..." search, an account typed and looked up; once posted it
// shows in the grid, the criterion by its caption, and nothing is typed in the grid.
TEST_F(AccountGridsTest, ANewRuleIsTypedUnderTheGridWithItsSearchesAndCriterion) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    const QVariant carteira = stored(QStringLiteral("SELECT codigo_carteira FROM praxo_fin.parametros_cobranca"));
    int pesquisas = 0;
    // One handler serves all the searches and tells them apart by the name of the first field: the
    // portfolio gets the saved code, the settlement type gets 3, and the remaining one, the bank
    // history, gets 1.
    onSearch([&](TF_PesquisaGlobal2& p) {
        ++pesquisas;
        const QString chave = p.DialogQuery().Fields(0).FieldName();
        const auto e = [&](const char* nome) { return chave.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0; };
        const QVariant valor = e("Código Carteira") ? carteira : e("Código Baixa") ? QVariant(3) : QVariant(1);
        if (p.DialogQuery().Locate(chave, valor))
            QTest::mouseClick(p.B_OK, Qt::LeftButton);
    });
    QStringList criterios;
    QString mostrado;
    // Both start false, so the checks after the click also fail if the editor steps never ran.
    bool novaVisivel = false, novaEscondida = false;
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        PainelGradesConta& p = *e.PNL_GradesConta;
        LinhaNovaGrade& nova = *p.PNL_NovaLiquidacao;
        EXPECT_FALSE(nova.isVisible());
        QTest::mouseClick(p.B_AdicionaLiquidacao, Qt::LeftButton);
        novaVisivel = nova.isVisible();
        const auto edit = [&](const char* c) { return qobject_cast<QLineEdit*>(nova.Controle(QString::fromLatin1(c))); };
        auto* criterio = qobject_cast<QComboBox*>(nova.Controle(QStringLiteral("CRITERIO_CARTEIRA")));
        ASSERT_NE(criterio, nullptr);
        for (int i = 0; i < criterio->count(); ++i)
            criterios << criterio->itemText(i);
        EXPECT_EQ(criterio->currentText(), QStringLiteral("Carteira Título")) << "a new rule's default";
        test::ChooseDataWithArrows(criterio, QStringLiteral("B"));
        key(edit("CODIGO_CARTEIRA_BANCO"), QStringLiteral("09"));
        edit("CODIGO_CARTEIRA")->setFocus();
        QTest::keyClick(edit("CODIGO_CARTEIRA"), Qt::Key_F3);
        QTest::mouseClick(nova.Botao(QStringLiteral("CODIGO_TIPO_BAIXA")), Qt::LeftButton);
        // The account is typed and not searched, which is why only three searches are counted for
        // four codes.
        key(edit("NUMERO_CONTA"), QStringLiteral("4444"));
        edit("CODIGO_HISTORICO_BANCARIO")->setFocus();
        QTest::keyClick(edit("CODIGO_HISTORICO_BANCARIO"), Qt::Key_F3);
        const auto texto = [&](const char* c) { return edit(c)->text(); };
        // The descriptions are already looked up while the rule is being typed, before it is
        // posted.
        EXPECT_EQ(texto("DESC_TIPO_BAIXA") + "|" + texto("DESC_CONTA") + "|" + texto("DESC_HISTORICO"),
                  QStringLiteral("BANCO|BRADESCO COBRANÇA|COBRANÇA"));
        EXPECT_EQ(texto("CODIGO_TIPO_BAIXA"), QStringLiteral("3"));
        // Nothing here calls Post: saving the editor is what posts the pending rule and hides the
        // typing row.
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        novaEscondida = !nova.isVisible();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(novaVisivel);
    EXPECT_TRUE(novaEscondida) << "the posted rule leaves the typing row";
    EXPECT_EQ(criterios, QStringList({QStringLiteral("Carteira Título"), QStringLiteral("Carteira Banco")}));
    EXPECT_EQ(pesquisas, 3);
    // The third part compares the rule's portfolio with the parameter row's and prints "t" when
    // they match; the 10 is the key found for account 4444.
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('/', criterio_carteira, codigo_carteira_banco, codigo_carteira = "
                                    "(SELECT codigo_carteira FROM praxo_fin.parametros_cobranca), codigo_tipo_baixa, "
                                    "sequencial_conta_liquidacao, codigo_historico_bancario) FROM praxo_fin.conta_corrente_retorno"))
                  .toString(),
              QStringLiteral("B/09/t/3/10/1"));

    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        TDBGrid* g = e.PNL_GradesConta->DBG_LiquidacaoCarteira;
        const QModelIndex i = g->model()->index(0, e.PNL_GradesConta->Q_Liquidacao_Carteira.FieldIndex(QStringLiteral("CRITERIO_CARTEIRA")));
        auto* d = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForIndex(i));
        ASSERT_NE(d, nullptr);
        // The cell's own data is the stored criterion, so the caption has to be asked of the
        // delegate that paints it.
        mostrado = d->displayText(i.data(), QLocale());
        EXPECT_TRUE(g->ReadOnly());
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(mostrado, QStringLiteral("Carteira Banco"));
}

TEST_F(AccountGridsTest, ASecuredPortfolioTypedThatDoesNotExistKeepsTheFocus) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        EXPECT_TRUE(test::ClickMarkTo(qobject_cast<QCheckBox*>(e.Controle(QStringLiteral("COBRANCA_CAUCIONADA"))), true));
        auto* tipo = qobject_cast<QComboBox*>(e.Controle(QStringLiteral("TIPO_COBRANCA_CAUCIONADA")));
        test::ChooseDataWithArrows(tipo, QStringLiteral("A"));
        QTest::mouseClick(e.PNL_GradesConta->B_AdicionaCaucionada, Qt::LeftButton);
        auto* carteira = qobject_cast<QLineEdit*>(e.PNL_GradesConta->PNL_NovaCaucionada->Controle(QStringLiteral("NUMERO_CARTEIRA")));
        ASSERT_NE(carteira, nullptr);
        // No post is made in this test: typing the unknown portfolio is enough to bring the
        // message and keep the focus in the field.
        key(carteira, QStringLiteral("987654"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Carteira não encontrada. Por Favor, Verifique."));
        EXPECT_EQ(QApplication::focusWidget(), carteira);
        // The unfinished line is dropped before leaving, so the exit has only the parameter row's
        // unsaved changes to ask about, and the No refuses them.
        e.PNL_GradesConta->Q_ContaCarteiraCaucionada.Cancel();
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.conta_carteira_caucionada")), 0);
}

} // namespace
