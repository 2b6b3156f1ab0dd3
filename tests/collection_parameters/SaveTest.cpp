// Saving a collection-parameter row through the editor: a new row's defaults, the checks
// that refuse a save, the registers a first save creates (once), the write of the repeated
// columns back to the registers, and a failing save leaving nothing behind.
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"

#include "platform/Field.h"
#include "support/ClickMark.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace praxo;
using namespace praxo::test;

namespace {

// Saves parameter rows through the editor, opened with B_Novo or B_Altera, and compares the
// tables, the dialogs and the screen with what was typed. A test stores its editor steps with
// onEditor, and the steps run inside the modal call that the list button starts. Dialog answers
// wait in a queue shared with those steps, so they have to be queued in the order in which the
// questions come up. Several tests make the database itself refuse a write, with a constraint or a
// trigger, to see what is left afterwards.
class SaveTest : public ParametrosFixture {};

TEST_F(SaveTest, ANewRowStartsWithTheDefaultsAndAnEmptyReturnDaysFieldIsStoredAsZero) {
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        // The defaults are read from the editor's own dataset before fillRequired types anything,
        // so they are what the new row starts with.
        const Dataset& d = *e.MainTable;
        const std::vector<std::pair<const char*, QString>> padroes = {
            {"LAYOUT_REMESSA", "1"}, {"TIPO_COBRANCA_CONTA", "S"}, {"IMPRIME_BOLETO", "1"}, {"NUMERO_BOLETO", "1"},
            {"DIAS_RECEB_APOS_VENCIMENTO", "180"}, {"VALOR_LIQUIDAR_RETORNO", "P"}, {"TIPO_REMESSA", "SM"},
            {"ACEITE_COBRANCA", "N"}, {"TIPO_PESSOA_AVALISTA", "J"}, {"FLAG_MENSAGEM", "1"}, {"HOMOLOGADA", "0"}};
        for (const auto& [coluna, valor] : padroes)
            EXPECT_EQ(d.FieldByName(QString::fromLatin1(coluna)).AsString(), valor) << coluna;
        // The combo shows a name while the row keeps a code: LAYOUT_REMESSA is 1 here and the text
        // reads "400".
        EXPECT_EQ(e.CXRDG_CNAB->currentText(), QStringLiteral("400"));
        fillRequired(e);
        type(e, QStringLiteral("DIAS_DEVOLUCAO"), QString());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // In SQL a null operand makes the whole concatenation null, so "0/1/10" also proves that the
    // emptied field was stored as zero and not as null.
    EXPECT_EQ(stored(QStringLiteral("SELECT dias_devolucao || '/' || codigo_empresa || '/' || sequencial_conta_corrente FROM "
                                    "praxo_fin.parametros_cobranca")).toString(),
              QStringLiteral("0/1/10"));
    // The list is not reopened here, so the new row must have reached its dataset through the
    // editor call itself.
    ASSERT_EQ(lista->Q_ParametrosCobranca.RecordCount(), 1);
    EXPECT_EQ(lista->Q_ParametrosCobranca.FieldByName(QStringLiteral("PADRAO_CNAB")).AsString(), QStringLiteral("400"));
    EXPECT_EQ(lista->Q_ParametrosCobranca.FieldByName(QStringLiteral("SITUACAO_DESC")).AsString(), QStringLiteral("EM HOMOLOGAÇÃO"));
}

// One bad value to be typed over an otherwise complete row, with the message and the page that the
// refusal must lead to. The name becomes the suffix of the generated test, so it may hold just
// letters, digits and underscores and must differ from the others.
struct Refusal {
    const char* name;
    const char* column;
    const char* value;
    const char* message;
    const char* page;  // the page made current
};

class RefusalTest : public ParametrosFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, AMissingOrWrongValueRefusesTheSaveAndWritesNothing) {
    const Refusal c = GetParam();
    QString pagina;
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        // Values that their own field's exit would refuse or correct: the save's check.
        if (QString::fromLatin1(c.column) == QLatin1String("NOSSO_NUMERO_INI") ||
            QString::fromLatin1(c.column) == QLatin1String("DIAS_PROTESTO"))
            e.MainTable->FieldByName(QString::fromLatin1(c.column)).SetValue(QString::fromLatin1(c.value).toInt());
        else
            type(e, QString::fromLatin1(c.column), QString::fromLatin1(c.value));
        // The save starts from a fixed page, so the page read after the click tells where the
        // refusal led. It is read inside the callback, while the editor is still open.
        e.PGC_Main->setCurrentIndex(3);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        pagina = e.PGC_Main->currentWidget()->objectName();
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    // Queued after onEditor and still in time, because the stored steps do not run before the
    // click on B_Novo.
    dialogs->QueueButton(mbOK);  // the refusal
    dialogs->QueueButton(mbNo);  // the close question: leave without saving
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(timesShown(QString::fromUtf8(c.message)), 1) << lastMessage().toStdString();
    EXPECT_EQ(pagina, QString::fromLatin1(c.page));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.parametros_cobranca")), 0);
    // A first save that succeeds creates these registers, so the zeros show that a refused one
    // leaves none behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.carteira")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.especie_cobranca")), 0);
}

// The description is two spaces, so blank text counts as missing just as empty text does. The two
// negative numbers go in through the SetValue branch of the test, the other values through typing.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusalTest,
    ::testing::Values(Refusal{"descricao", "DESCRICAO", "  ", "Por favor, informe a Descrição!", "TS_Convenio"},
                      Refusal{"carteira", "CARTEIRA_IMPRESSAO", "", "Por favor, informe a Carteira Boleto!", "TS_Convenio"},
                      Refusal{"especie", "ESPECIE_COBRANCA", "", "Por favor, informe a Espécie de Cobrança!", "TS_Convenio"},
                      Refusal{"empenho", "CODIGO_EMPENHO", "", "Por favor, informe a Conta Contábil!", "TS_Convenio"},
                      Refusal{"instrucao", "CODIGO_INSTRUCAO_COBRANCA", "", "Por Favor, informe a Instrução Registro!",
                              "TS_Convenio"},
                      Refusal{"inicio_negativo", "NOSSO_NUMERO_INI", "-5",
                              "Por Favor, O Nosso Número Início Faixa deve ser maior que 0 (Zero)!", "TS_Boleto"},
                      Refusal{"fim_vazio", "NOSSO_NUMERO_FIM", "", "Por Favor, informe o Nosso Número Final!", "TS_Boleto"},
                      Refusal{"protesto_negativo", "DIAS_PROTESTO", "-1",
                              "Não são permitidos valores negativos para Dias de Protesto ou Dias de Devolução", "TS_Retorno"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(SaveTest, AFirstSaveCreatesEachRegisterOnceAndWritesTheRowIntoThem) {
    const qint64 chave = saveNewRow();
    ASSERT_GT(chave, 0);
    // Folds the counts of four registers into one string, so the same statement can serve after
    // each save. The second save must find the registers of the first: had it created another
    // collection kind, say, the result would be 1/2/1/1.
    const QString contagem = QStringLiteral(
        "SELECT (SELECT count(*) FROM praxo_fin.carteira) || '/' || (SELECT count(*) FROM praxo_fin.especie_cobranca) || '/' || "
        "(SELECT count(*) FROM praxo_fin.carteira_banco) || '/' || (SELECT count(*) FROM praxo_fin.conta_corrente_especie)");
    EXPECT_EQ(stored(contagem).toString(), QStringLiteral("1/1/1/1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT e.tipo || '/' || e.meio_pagamento_sefaz || '/' || e.codigo_banco || '/' || "
                                    "e.sequencial_especie_titulo FROM praxo_fin.especie_cobranca e")).toString(),
              QStringLiteral("CO/15/237/1"));
    // The account's repeated columns follow the row; the layout goes to both of its columns.
    lista->Q_ParametrosCobranca.First();
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        // Moves the layout away from the default, shown as "400" and stored as 1, to the one
        // stored as 2 that the account is checked for below.
        test::ChooseWithArrows(e.CXRDG_CNAB, e.CXRDG_CNAB->itemText(3));  // "444"
        type(e, QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("777"));
        type(e, QStringLiteral("PREFIXO_RETORNO"), QStringLiteral("CB"));
        type(e, QStringLiteral("DIAS_PROTESTO"), QStringLiteral("5"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(stored(contagem).toString(), QStringLiteral("1/1/1/1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT layout_remessa || '/' || layout_retorno || '/' || codigo_cedente || '/' || "
                                    "prefixo_retorno FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10"))
                  .toString(),
              QStringLiteral("2/2/777/CB"));
    // The table holds a single carteira at this point, so the query needs no WHERE; the 5 typed in
    // the row must have reached it.
    EXPECT_EQ(stored(QStringLiteral("SELECT dias_protesto FROM praxo_fin.carteira")).toInt(), 5);
    // The bank's columns stay the shared defaults.
    EXPECT_EQ(stored(QStringLiteral("SELECT local_pagamento FROM praxo_fin.banco WHERE codigo_banco = 237")).toString(),
              QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
    // Account 11 is at the same bank, so this shows that the write goes to the row's own account
    // and not to its neighbours.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 11 AND "
                                   "layout_remessa = 2")),
              0);
}

// The header account as the clerk types it: an account the company has not is refused when
// left, naming the account, and keeps the focus; a good one lets it go; and the one typed
// last, with the focus still in the field when "Grava" is clicked, is the row's account.
TEST_F(SaveTest, TheHeaderAccountIsCheckedWhenLeftAndTheSaveTakesTheOneTypedLast) {
    onEditor([this](TF_ParametrosCobrancaDetalhe& e) {
        // The key helper ends with Tab, and leaving the field is what starts the check of the
        // account.
        key(e.EDT_ContaCorrente, QStringLiteral("9999"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Conta não encontrada ou não pertence a esta empresa, ou não está homologada! "
                                                "Por favor, verifique!"));
        EXPECT_EQ(QApplication::focusWidget(), e.EDT_ContaCorrente);
        fillRequired(e, QStringLiteral("4444"));
        EXPECT_EQ(e.LBL_NomeConta->text(), QStringLiteral("BRADESCO COBRANÇA"));
        e.EDT_ContaCorrente->setFocus();
        e.EDT_ContaCorrente->selectAll();
        // No Tab follows the 5555, so the last account checked by an exit is still 4444. A save
        // that relied on that check would store account 10 instead of 11.
        QTest::keyClicks(e.EDT_ContaCorrente, QStringLiteral("5555"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        if (e.isVisible())
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // The single message belongs to 9999; neither 4444 nor 5555 may add one.
    EXPECT_EQ(timesShown(QStringLiteral("Conta não encontrada")), 1);
    // string_agg takes in each row of the table, so a plain "11" also shows that exactly one row
    // was saved.
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(sequencial_conta_corrente::text, ',') FROM praxo_fin.parametros_cobranca"))
                  .toString(),
              QStringLiteral("11"));
}

// Two collection kinds of one account: the account's columns saved through one kind's row
// are the other kind's too, which opens without a warning and saves, with its own change.
TEST_F(SaveTest, AnAccountsSecondKindFollowsTheFirstAndStaysSaveable) {
    const qint64 primeira = saveNewRow(QStringLiteral("COBRANCA UM"));
    const qint64 segunda = saveNewRow(QStringLiteral("COBRANCA DOIS"));
    ASSERT_GT(segunda, primeira);
    lista->Reabre();
    const auto altera = [&](qint64 chave, const QString& coluna, const QString& texto) {
        // B_Altera opens the current row, so the list is moved to the wanted key first. A failed
        // assertion leaves only this lambda, before any step or answer has been stored.
        ASSERT_TRUE(lista->Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"), QVariantList{chave}));
        onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
            type(e, coluna, texto);
            QTest::mouseClick(e.B_Grava, Qt::LeftButton);
            if (e.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        // Drops the messages of the previous edit, so the search for the old-value warning covers
        // this opening and this save alone.
        dialogs->ClearShown();
        dialogs->QueueButton(mbYes);  // save with essential fields missing
        dialogs->QueueButton(mbNo);   // leave without saving, when refused
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(timesShown(QStringLiteral("O Valor antigo do campo")), 0) << lastMessage().toStdString();
    };
    // The first edit changes a column of the account, so the second row must show 777 too. The
    // second edit changes the remittance carteira of its own row. In key order, with '-' for null,
    // that reads "777/- 777/19".
    altera(primeira, QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("777"));
    altera(segunda, QStringLiteral("CARTEIRA_REMESSA"), QStringLiteral("19"));
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(coalesce(codigo_cedente, '-') || '/' || coalesce(carteira_remessa, '-'), ' '"
                                    " ORDER BY sequencial_parametro_cobranca) FROM praxo_fin.parametros_cobranca"))
                  .toString()
                  .toStdString(),
              "777/- 777/19");
    EXPECT_EQ(stored(QStringLiteral("SELECT codigo_cedente FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10"))
                  .toString(),
              QStringLiteral("777"));
}

TEST_F(SaveTest, AFailingInsertOfTheRowTakesTheNewRegistersBackWithIt) {
    // The constraint lets the editor's own checks pass and makes the database refuse the row, so
    // the failure comes in the middle of the save.
    db->AdminExec(QStringLiteral("ALTER TABLE praxo_fin.parametros_cobranca ADD CONSTRAINT falha CHECK (descricao <> 'FALHA')"));
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        type(e, QStringLiteral("DESCRICAO"), QStringLiteral("FALHA"));
        // The cedente is one of the columns a save copies to the account, so the null expected at
        // the end shows that the failed save left the account alone too.
        type(e, QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("999"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());  // the failed save keeps the editor and the user's values
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("FALHA"));
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // Counts cannot be negative, so a sum of 0 means that each of the five tables is empty.
    EXPECT_EQ(stored(QStringLiteral("SELECT (SELECT count(*) FROM praxo_fin.parametros_cobranca) + (SELECT count(*) FROM "
                                    "praxo_fin.carteira) + (SELECT count(*) FROM praxo_fin.especie_cobranca) + (SELECT count(*) "
                                    "FROM praxo_fin.carteira_banco) + (SELECT count(*) FROM praxo_fin.conta_corrente_especie)"))
                  .toInt(),
              0);
    EXPECT_TRUE(stored(QStringLiteral("SELECT codigo_cedente FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10"))
                    .isNull());
}

TEST_F(SaveTest, ThePlaceholderQuestionIsAskedOnceAndNoKeepsTheRowOnTheObservationPage) {
    QString pagina;
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        auto* flag = e.Controle(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"));
        EXPECT_TRUE(test::ClickMarkTo(static_cast<QAbstractButton*>(flag), true));
        // Typed on its page; the clerk then goes back to the first page and saves from there.
        BringPageForward(e, e.DBM_OBSERVACAO_BOLETO);
        MakeActive(e);
        TypeOverMemo(e.DBM_OBSERVACAO_BOLETO, QStringLiteral("Protestar em <DATA PROTESTO>"));
        QTest::mouseClick(e.PGC_Main->tabBar(), Qt::LeftButton, {}, e.PGC_Main->tabBar()->tabRect(0).center());
        ASSERT_EQ(e.PGC_Main->currentIndex(), 0);
        // Queued right before the save, after the typing and page changes, so none of those steps
        // can use up the answer.
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        // The save was started from page 0, so the refusal has to switch both tab controls: the
        // outer one to the boleto page and the inner one to the observations.
        pagina = e.PGC_Boleto->currentWidget()->objectName() + QLatin1Char('/') + e.PGC_Main->currentWidget()->objectName();
        EXPECT_EQ(timesShown(QStringLiteral("Atenção! O campo \"Gerar observação padrão")), 1);
        dialogs->ClearShown();
        dialogs->QueueButton(mbYes);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(pagina, QStringLiteral("TS_Observacoes/TS_Boleto"));
    // Counted since the ClearShown inside the callback, so this one is the second save's question,
    // answered with yes.
    EXPECT_EQ(timesShown(QStringLiteral("Atenção! O campo \"Gerar observação padrão")), 1);
    // The marker is stored as typed; saving does not put a date in its place.
    EXPECT_EQ(stored(QStringLiteral("SELECT observacao_boleto FROM praxo_fin.parametros_cobranca")).toString(),
              QStringLiteral("Protestar em <DATA PROTESTO>"));
}

TEST_F(SaveTest, ANewRangeStartUpdatesTheBoletoNumberWithoutSavingANewRow) {
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        type(e, QStringLiteral("NOSSO_NUMERO_INI"), QStringLiteral("500"));
        // The boleto number is set one below the new start: 500 gives 499, in the dataset and in
        // the label alike.
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NUMERO_BOLETO")).AsString(), QStringLiteral("499"));
        EXPECT_EQ(e.LBL_NumeroBoleto->text(), QStringLiteral("499"));
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    // The first answer serves the question raised on leaving the start field, the second the one
    // raised by B_Sair; swapped, the number would stay as it was.
    dialogs->QueueButton(mbYes);  // update the boleto number
    dialogs->QueueButton(mbNo);   // leave without saving
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.parametros_cobranca")), 0);
}

TEST_F(SaveTest, ARangeStartBeyondTheAccountsBoletoNumberIsRefusedWhenTheNumberIsKept) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    onEditor([this](TF_ParametrosCobrancaDetalhe& e) {
        // Answering no keeps the account's number, 120, and the new start is then measured against
        // it: 150 is above it, so it is refused and the field goes back to 1, while 100 is below
        // it and is accepted.
        dialogs->QueueButton(mbNo);
        type(e, QStringLiteral("NOSSO_NUMERO_INI"), QStringLiteral("150"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Nosso Número Início Faixa [150] não pode ser maior que Número Boleto [120]! "
                                                "Por favor, verifique!"));
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NOSSO_NUMERO_INI")).AsInteger(), 1);
        dialogs->QueueButton(mbNo);
        type(e, QStringLiteral("NOSSO_NUMERO_INI"), QStringLiteral("100"));
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // No step clicks B_Grava, yet the accepted start is in the row once the editor has closed.
    EXPECT_EQ(stored(QStringLiteral("SELECT nosso_numero_ini FROM praxo_fin.parametros_cobranca")).toInt(), 100);
}

// A save that fails while the start goes down to 1 is reported like any other, and the row
// keeps its old start and number.
TEST_F(SaveTest, AFailedSaveOfANewRangeStartIsReportedAndKeepsTheOldValues) {
    saveNewRow();
    // Sets up a matching pair, start 50 and number 49, with the same start in the account, so a
    // value that changed by mistake stands out.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET nosso_numero_ini = 50, numero_boleto = 49; "
                                 "UPDATE praxo_fin.conta_corrente SET nosso_numero_ini = 50 WHERE sequencial_conta_corrente = 10"));
    // One start goes down and the other up; both must fail in the same way.
    for (const char* inicio : {"1", "60"}) {
        lista->Reabre();
        lista->Q_ParametrosCobranca.First();
        dialogs->ClearShown();
        onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
            // The trigger is made once the editor is open, so opening it is not disturbed and the
            // write that follows the typed start is the one to fail.
            db->AdminExec(QStringLiteral(
                "CREATE FUNCTION praxo_fin.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS "
                "$$BEGIN RAISE EXCEPTION 'gravação recusada pelo teste'; END$$; "
                "CREATE TRIGGER recusa_teste BEFORE UPDATE ON praxo_fin.parametros_cobranca "
                "FOR EACH ROW EXECUTE FUNCTION praxo_fin.recusa_teste()"));
            dialogs->QueueButton(mbYes);  // update the boleto number
            type(e, QStringLiteral("NOSSO_NUMERO_INI"), QString::fromLatin1(inicio));
            // Looks for the raised text inside each message, whatever wording surrounds it.
            // Exactly one is expected: none would mean a silent failure, two a failure reported
            // twice.
            int recusas = 0;
            for (const ShownDialog& d : dialogs->Shown())
                recusas += d.text.contains(QStringLiteral("gravação recusada pelo teste")) ? 1 : 0;
            EXPECT_EQ(recusas, 1) << inicio;
            // The start, the number and the label must go back together, or the screen would show
            // values that the row does not hold.
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NOSSO_NUMERO_INI")).AsInteger(), 50) << inicio;
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NUMERO_BOLETO")).AsInteger(), 49) << inicio;
            EXPECT_EQ(e.LBL_NumeroBoleto->text(), QStringLiteral("49")) << inicio;
            // Dropped before the editor closes, and needed for the second pass as well: a plain
            // CREATE FUNCTION fails when the function is already there.
            db->AdminExec(QStringLiteral("DROP TRIGGER recusa_teste ON praxo_fin.parametros_cobranca; "
                                         "DROP FUNCTION praxo_fin.recusa_teste()"));
            dialogs->QueueButton(mbNo);  // leave without saving
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(stored(QStringLiteral("SELECT nosso_numero_ini || '/' || numero_boleto FROM praxo_fin.parametros_cobranca"))
                      .toString(),
                  QStringLiteral("50/49"))
            << inicio;
    }
}

} // namespace

namespace {

// The question about essential fields left empty names them as the editor captions them.
TEST_F(SaveTest, TheEssentialFieldsQuestionNamesTheFieldsLeftEmpty) {
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        // Emptied on purpose, so that the question has at least this field to name.
        type(e, QStringLiteral("CARTEIRA_REMESSA"), QString());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    QString pergunta;
    // The question need not be the last dialog shown, so the whole record is searched. If it never
    // came up, the text stays empty and the size check below fails.
    for (const ShownDialog& d : dialogs->Shown())
        if (d.text.startsWith(QStringLiteral("Alguns campos considerados como essenciais")))
            pergunta = d.text;
    // The message separates its parts with carriage returns: the introduction, the field names and
    // the question. The size is asserted before linhas is indexed.
    const QStringList linhas = pergunta.split(QLatin1Char('\r'));
    ASSERT_EQ(linhas.size(), 3) << qPrintable(pergunta);
    EXPECT_EQ(linhas[0], QStringLiteral("Alguns campos considerados como essenciais não foram preenchidos."));
    EXPECT_EQ(linhas[2], QStringLiteral("Deseja gravar mesmo assim?"));
    // Column names such as CARTEIRA_REMESSA carry underscores and captions do not, so an
    // underscore here would mean that a raw column name reached the user.
    EXPECT_FALSE(linhas[1].contains(QLatin1Char('_'))) << qPrintable(linhas[1]);
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("Carteira Remessa"))) << qPrintable(linhas[1]);
}

} // namespace

namespace {

// "Novo" shows the new row's defaults in the editor's fields before the first key.
TEST_F(SaveTest, ANewRowShowsItsDefaultsBeforeTheFirstKey) {
    // The texts are copied while the editor is open and compared after the call. The callback
    // types nothing, so what it reads was put there by the opening. An edit that is not found
    // leaves no entry, and the empty answer of value() then fails against "180".
    QMap<QString, QString> shown;
    const std::pair<const char*, const char*> defaults[] = {
        {"DIAS_RECEB_APOS_VENCIMENTO", "180"}};
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        for (const auto& [column, value] : defaults)
            if (auto* edit = qobject_cast<QLineEdit*>(e.Controle(QLatin1String(column))))
                shown[QLatin1String(column)] = edit->text();
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    for (const auto& [column, value] : defaults)
        EXPECT_EQ(shown.value(QLatin1String(column)), QLatin1String(value)) << column;
}

} // namespace
