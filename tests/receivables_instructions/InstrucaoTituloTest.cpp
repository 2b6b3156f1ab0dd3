// The collection-instruction screen in plain mode: the instruction checks, one dialog for a
// batch, the pending list and its total, removal of the selected row only, the confirmation
// in one transaction, and the fine and daily interest of a collection-kind change.
#include "support/TypeAndLeave.h"
#include "InstructionsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QRadioButton>
#include <QTest>

#include "forms/base/TF_PesquisaGlobal2.h"
#include "support/ClickMark.h"

using namespace praxo;
using namespace praxo::test;

namespace {

// The screen opens on the ten open titles, 211 being left out because its data_baixa is set.
// Confirm and Remove start disabled because nothing is pending yet, and the account panel stays
// hidden until a collection kind calls for it.
TEST_F(InstrucaoTest, ShowingListsOnlyOpenTitlesAndStartsWithNothingPending) {
    TF_Instrucao_Titulo& t = abre();
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 10);  // 211 is settled
    EXPECT_EQ(t.ComboBox1->currentText(), "FAVORECIDO");
    EXPECT_EQ(t.ComboBox2->currentText(), "Contendo");
    EXPECT_EQ(t.Lb_Instrucao->text(), "< Nenhum >");
    EXPECT_FALSE(t.B_Confirmar->isEnabled());
    EXPECT_FALSE(t.B_Remove->isEnabled());
    EXPECT_FALSE(t.Panel_Conta->isVisible());
    EXPECT_EQ(t.DBLookupComboBox1->itemText(0), "( 01) MATRIZ LTDA");
}

// Codes 99 and X have no row in instrucao_cobranca, while 6 exists but has restringe_usuario = 1,
// so it is refused for permission and not as unknown. Each case must leave the label and the
// pending list as they were.
TEST_F(InstrucaoTest, AnUnknownOrForbiddenInstructionIsRefusedAndNothingIsAdded) {
    TF_Instrucao_Titulo& t = abre();
    const std::pair<const char*, const char*> casos[] = {
        {"99", "Instrução cobrança inválida !"},
        {"X", "Instrução cobrança inválida !"},
        {"6", "Operação não permitida! Usuário: \"praxo_app\", não tem permissão na instrução de cobrança: "
              "\"BAIXAR TÍTULO\".  Por favor, verifique"}};
    for (const auto& [codigo, mensagem] : casos) {
        SCOPED_TRACE(codigo);
        type(t.Edit_Instrucao, codigo);
        EXPECT_EQ(lastMessage(), mensagem);
        EXPECT_EQ(t.Lb_Instrucao->text(), "< Nenhum >");
        // Add is clicked although the code was refused: it has to stop before the detail dialog
        // opens, which the zero count after the loop confirms for the three cases together.
        QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), mensagem);
        EXPECT_EQ(t.Q_Instrucao.RecordCount(), 0);
    }
    EXPECT_EQ(shown.value("F_Instrucao_Titulo_Detalhe"), 0);
}

// Follows one batch from selection to stored rows. The detail dialog is answered once and its
// complement and observation reach all ten rows; the total is 10 x 1000.00 = 10.000,00, and the
// confirmation writes one instrucao_titulo row per title and then empties the pending side of the
// screen.
TEST_F(InstrucaoTest, TenSelectedTitlesGetOneDialogAndAreConfirmedTogether) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "2");
    EXPECT_EQ(t.Lb_Instrucao->text(), "CONCEDER ABATIMENTO");
    // The answer has to be registered before Add is clicked, because the detail dialog opens and
    // closes inside that click.
    detalheOk("1.234,56", "ACORDO COMERCIAL");
    QTest::mouseClick(t.b_seleciona, Qt::LeftButton);
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    EXPECT_EQ(shown.value("F_Instrucao_Titulo_Detalhe"), 1);
    EXPECT_EQ(t.Q_Instrucao.RecordCount(), 10);
    EXPECT_EQ(t.Lb_Total->text(), "10.000,00");
    // The pending list shows each title's key as the number it is, its value as money.
    QAbstractItemModel* pendentes = t.DBGrid2->model();
    const QString chave = pendentes->index(0, t.Q_Instrucao.FieldIndex("SEQUENCIAL_TITULO_RECEBER")).data().toString();
    // The expected text is built from the raw value, so a key formatted like money, 201 as 201,00
    // for instance, would fail here.
    EXPECT_EQ(chave, QString::number(t.Q_Instrucao.ValueAt(0, t.Q_Instrucao.FieldIndex("SEQUENCIAL_TITULO_RECEBER")).toLongLong()));
    EXPECT_EQ(pendentes->index(0, t.Q_Instrucao.FieldIndex("VALOR")).data().toString(), "1.000,00");
    EXPECT_TRUE(t.B_Confirmar->isEnabled());
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 0);  // every title is pending

    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Operação confirmada !");
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.instrucao_titulo").toInt(), 10);
    // One distinct combination over ten rows means they agree in all six compared values, so the
    // single row read by the next query stands for the whole batch, whichever row LIMIT 1 returns.
    EXPECT_EQ(stored("SELECT count(DISTINCT concat_ws('|', codigo_instrucao_cobranca, complemento, observacao, data::date = "
                     "current_date, usuario IS NOT NULL, seq_conta_corrente IS NULL)) FROM praxo_fin.instrucao_titulo")
                  .toInt(),
              1);
    // PostgreSQL prints the three conditions as t: dated today by the server, a user recorded, no
    // current account. concat_ws skips nulls, so a null complement or observation would shorten
    // the text and fail the comparison.
    EXPECT_EQ(stored("SELECT concat_ws('|', codigo_instrucao_cobranca, complemento, observacao, data::date = current_date, "
                     "usuario IS NOT NULL, seq_conta_corrente IS NULL) FROM praxo_fin.instrucao_titulo LIMIT 1")
                  .toString(),
              "2|1.234,56|ACORDO COMERCIAL|t|t|t");
    // The label, the valor_total behind it and the pending list have to be cleared together; a
    // valor_total left at 10000 would disagree with the empty list.
    EXPECT_EQ(t.Lb_Total->text(), "0,00");
    EXPECT_EQ(t.valor_total, 0);
    EXPECT_EQ(t.Q_Instrucao.RecordCount(), 0);
    EXPECT_FALSE(t.B_Confirmar->isEnabled());
    EXPECT_TRUE(t.Edit_Instrucao->text().isEmpty());
}

// The trigger raises an error for title 203 alone, and 203 is neither first nor last in the batch.
// Finding no stored row therefore shows that the accepted titles were rolled back with it. The
// trigger lives in this test's own database, so nothing has to drop it afterwards.
TEST_F(InstrucaoTest, AFailingInsertWritesNoneOfTheConfirmationAndKeepsThePendingRows) {
    db->AdminExec(QStringLiteral(
        "CREATE FUNCTION praxo_fin.recusa_203() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.sequencial_titulo_receber = 203 THEN RAISE EXCEPTION 'Título 203 bloqueado'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER recusa_203 BEFORE INSERT ON praxo_fin.instrucao_titulo FOR EACH ROW EXECUTE FUNCTION praxo_fin.recusa_203();"));
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "1");
    detalheOk();
    seleciona({201, 202, 203, 204});
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    // The rows are asserted before confirming; without all four pending, a zero count afterwards
    // would prove nothing about the rollback.
    ASSERT_EQ(pendentes(), QStringList({"201", "202", "203", "204"}));
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    EXPECT_TRUE(lastMessage().contains("Título 203 bloqueado")) << qPrintable(lastMessage());
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.instrucao_titulo").toInt(), 0);
    // The failed confirmation must also end its transaction. PostgreSQL rejects further statements
    // in a failed transaction until it is rolled back, so an open one would block the session for
    // later work.
    EXPECT_FALSE(session.InTransaction());
    // The pending rows and the enabled button are kept, so the user can confirm again without
    // building the batch anew.
    EXPECT_EQ(pendentes(), QStringList({"201", "202", "203", "204"}));
    EXPECT_TRUE(t.B_Confirmar->isEnabled());
}

// Title 202 is taken from the middle of three, so dropping the first or last row, or the whole
// list, would be noticed. The total falls from 3.000,00 to 2.000,00 and the open titles go from 7
// back to 8.
TEST_F(InstrucaoTest, RemoveDropsOnlyTheSelectedRowAndItsTitleReturns) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "1");
    detalheOk();
    seleciona({201, 202, 203});
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    ASSERT_EQ(pendentes(), QStringList({"201", "202", "203"}));
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 7);
    // Moving the grid's current index moves the dataset's record too. The model counts rows from 0
    // and RecNo from 1, so index 1 is record 2, title 202.
    t.DBGrid2->setCurrentIndex(t.DBGrid2->model()->index(1, 0));
    ASSERT_EQ(t.Q_Instrucao.RecNo(), 2);
    QTest::mouseClick(t.B_Remove, Qt::LeftButton);
    EXPECT_EQ(pendentes(), QStringList({"201", "203"}));
    EXPECT_EQ(t.Lb_Total->text(), "2.000,00");
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 8);
    EXPECT_TRUE(t.Q_Titulo.Locate("Chave", 202));
    // Two more clicks, with no new choice of row, empty the list: after each removal the dataset
    // must still stand on a remaining record.
    QTest::mouseClick(t.B_Remove, Qt::LeftButton);
    QTest::mouseClick(t.B_Remove, Qt::LeftButton);
    EXPECT_FALSE(t.B_Confirmar->isEnabled());  // the last row went
    EXPECT_FALSE(t.B_Remove->isEnabled());
}

// Code 2 takes a numeric complement (type N) and 5 a date (type D). Zero is accepted although
// negatives are not, and 31/02/2026 is refused as a day that does not exist. A refusal must leave
// the dialog open and add no row.
TEST_F(InstrucaoTest, TheDetailDialogRefusesABadComplementAndStaysOpen) {
    struct Caso {
        const char* instrucao;
        const char* complemento;
        const char* mensagem;  // nullptr: accepted
    };
    const Caso casos[] = {
        {"2", "-5", "Não são permitidos valores negativos!"},
        {"2", "ABC", "\"ABC\" não é um valor numérico válido."},
        {"2", "0", nullptr},
        {"5", "31/02/2026", "Data inválida. Por favor, verifique!"},
        {"5", "28/02/2026", nullptr},
    };
    TF_Instrucao_Titulo& t = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao) + " " + c.complemento);
        type(t.Edit_Instrucao, c.instrucao);
        bool aberto = false;
        // The handler captures aberto and c by reference, so it belongs to this pass only; the
        // next pass installs its own before clicking Add.
        handlers["F_Instrucao_Titulo_Detalhe"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            EXPECT_FALSE(dlg.DBDateEdit1->isEnabled());  // the server's day
            type(dlg.DBEdit1, c.complemento);
            // Messages raised while leaving the field are dropped here, so the one compared below
            // was shown by the OK click or after it.
            dialogs->ClearShown();
            QTest::mouseClick(dlg.B_OK, Qt::LeftButton);
            // Visibility has to be read inside the handler, because the modal runner closes a
            // dialog that is still open once the handler returns.
            aberto = d.isVisible();
        };
        const int antes = t.Q_Instrucao.RecordCount();
        // An accepted title leaves the open list, so the next one is picked by the pending count:
        // the first three cases use 201 (antes = 0), and after the zero is accepted the two date
        // cases use 202 (antes = 1).
        atual(201 + antes);
        QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
        if (c.mensagem) {
            EXPECT_TRUE(aberto);
            EXPECT_EQ(lastMessage(), c.mensagem);
            EXPECT_EQ(t.Q_Instrucao.RecordCount(), antes);  // Cancel at the end drops it
        } else {
            EXPECT_FALSE(aberto);
            EXPECT_EQ(t.Q_Instrucao.RecordCount(), antes + 1);
        }
    }
}

// Code 1 has no complement (complemento = 0) and code 7 has one of type V. In both the dialog
// fills in a dot and locks the field, and the dot is what gets stored.
TEST_F(InstrucaoTest, InstructionsWithoutOrWithAFixedComplementStoreADot) {
    TF_Instrucao_Titulo& t = abre();
    for (const char* codigo : {"1", "7"}) {
        SCOPED_TRACE(codigo);
        type(t.Edit_Instrucao, codigo);
        handlers["F_Instrucao_Titulo_Detalhe"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            EXPECT_EQ(dlg.DBEdit1->text(), ".");
            EXPECT_TRUE(dlg.DBEdit1->isReadOnly());
            QTest::keyClick(&dlg, Qt::Key_Insert);  // Insert runs OK
        };
        // The two passes need different titles, since 201 is already pending when code 7 is added.
        atual(QString(codigo).toInt() == 1 ? 201 : 202);
        QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    }
    QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
    EXPECT_EQ(stored("SELECT string_agg(complemento, ',') FROM praxo_fin.instrucao_titulo").toString(), ".,.");
}

// The screen starts with FAVORECIDO and Contendo, so D'OESTE is looked for inside the customer
// name; only title 204 belongs to customer 2. The SQL text must not contain the typed value, which
// shows that it travels as a parameter and its quote cannot end a literal.
TEST_F(InstrucaoTest, ASearchValueWithAQuoteIsBoundAndFindsItsTitle) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Pesquisa, "D'OESTE");
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 1) << qPrintable(lastMessage());
    EXPECT_EQ(t.Q_Titulo.FieldByName("Chave").AsInteger(), 204);
    EXPECT_FALSE(t.Q_Titulo.SQL.contains("OESTE"));
    // A numeric column with a comparison.
    ChooseWithArrows(t.ComboBox1, "CHAVE");
    ChooseWithArrows(t.ComboBox2, ">=");
    // Keys 209 and 210 match; 211 also satisfies >= 209 but is settled, so the count is 2.
    type(t.Edit_Pesquisa, "209");
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 2);
}

// Walks the account checks in the order the clerk meets them: a company is required, it must
// exist, and the account must belong to the bank of the chosen kind. Kind 2 is bank 341, so
// account 222 of bank 237 is refused and 333 is taken.
TEST_F(InstrucaoTest, ACollectionKindChangeNeedsAnAccountOfTheKindsBank) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "3");
    EXPECT_TRUE(t.Edit_Especie->isEnabled());
    type(t.Edit_Especie, "2");
    EXPECT_EQ(t.Lb_Especie->text(), "COBRANÇA ITAU");
    EXPECT_TRUE(t.Panel_Conta->isVisible());
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Informe a Empresa Local!");
    type(t.EdtEmpresaLocal, "7");
    EXPECT_EQ(lastMessage(), "Empresa Local não cadastrada!");
    type(t.EdtEmpresaLocal, "2");  // a branch of company 1: its accounts count
    EXPECT_EQ(t.lblDescricaoEmpresaLocal->text(), "FILIAL LTDA");
    type(t.EdtContaCorrente, "222");  // Bradesco's
    EXPECT_EQ(lastMessage(), "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    type(t.EdtContaCorrente, "333");
    EXPECT_EQ(t.lblDescricaoBanco->text(), "341 - ITAU");
    EXPECT_EQ(t.lblDescricaoAgencia->text(), "0500 - PAULISTA");
    // The screen keeps the account's key, 20, and not the typed number 333.
    EXPECT_EQ(t.contaCorrenteSelecionada.getSequencialContaCorrente(), 20);
    // A kind of another type hides the account: none is stored.
    type(t.Edit_Especie, "3");
    EXPECT_FALSE(t.Panel_Conta->isVisible());
}

// Title 201 is worth 1000 at bank 237, and kind 2 belongs to bank 341 with 2 for both fine and
// interest. Under METODO_C the fine becomes 1000 x 2 / 100 = 20 and the interest stays 2; METODO_A
// gives the reverse. Kind 1 is bank 237 as well, so 5 and 7 remain.
TEST_F(InstrucaoTest, AKindChangeRecomputesFineAndInterestOnlyForAnotherBank) {
    struct Caso {
        const char* metodo;
        const char* especie;
        const char* esperado;  // multa|mora_diaria of title 201 after confirming
    };
    const Caso casos[] = {
        {"METODO_C", "2", "20.0000|2.0000"},  // 2 % of 1000 as fine, the percentage as interest
        {"METODO_A", "2", "2.0000|20.0000"},
        {"METODO_C", "1", "5.0000|7.0000"},   // the same bank: kept
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.especie);
        // The cases share one database, so fine, interest and stored instructions are reset on
        // each pass; the query further down reads instrucao_titulo without a WHERE and relies on
        // finding a single row. arg fills both places marked %1, giving the two settings the same
        // method.
        db->AdminExec(QStringLiteral("UPDATE praxo.config_praxo SET calculo_mora = '%1', calculo_multa = '%1';"
                                     "UPDATE praxo_fin.titulo_receber SET multa = 5, mora_diaria = 7;"
                                     "DELETE FROM praxo_fin.instrucao_titulo;")
                          .arg(c.metodo));
        TF_Instrucao_Titulo& t = abre();
        type(t.Edit_Instrucao, "3");
        type(t.Edit_Especie, c.especie);
        type(t.EdtEmpresaLocal, "1");
        // The account has to match the kind's bank, or it would be refused: 333 for kind 2, 222
        // for kind 1.
        type(t.EdtContaCorrente, QString(c.especie) == "2" ? "333" : "222");
        atual(201);
        QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
        // A kind change is added without the detail dialog; its complement is the kind's code and
        // its observation a dot, as the stored row shows below.
        EXPECT_EQ(shown.value("F_Instrucao_Titulo_Detalhe"), 0);
        QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Operação confirmada !");
        EXPECT_EQ(stored("SELECT concat_ws('|', multa, mora_diaria) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 201")
                      .toString(),
                  c.esperado);
        EXPECT_EQ(stored("SELECT concat_ws('|', complemento, observacao, seq_conta_corrente) FROM praxo_fin.instrucao_titulo").toString(),
                  QString(c.especie) + (QString(c.especie) == "2" ? "|.|20" : "|.|10"));
        // The reset gave every title 5 and 7, so title 202 reveals an update that reached beyond
        // the confirmed title.
        EXPECT_EQ(stored("SELECT concat_ws('|', multa, mora_diaria) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 202")
                      .toString(),
                  "5.0000|7.0000");
    }
}

} // namespace

namespace {

// Adds to the fixture a way to read what the instruction lookup offers, by walking the dialog's
// query in place of choosing from it.
class InstrucaoPesquisaTest : public InstrucaoTest {
protected:
    // The rows the instruction lookup offers, as "code" texts; the lookup is cancelled.
    QStringList oferecidas() {
        QStringList codigos;
        handlers["F_PesquisaGlobal2"] = [&](QDialog& d) {
            Query& q = static_cast<TF_PesquisaGlobal2&>(d).DialogQuery();
            for (q.First(); !q.Eof(); q.Next())
                codigos << q.FieldByName("Código").AsString();
        };
        // The click returns only after the handler has run, so codigos is filled by then. The
        // screen must already be open. The sort compares text, which equals numeric order only
        // while codes have one digit: 10 would come before 2.
        QTest::mouseClick(tela->b_instrucao, Qt::LeftButton);
        codigos.sort();
        return codigos;
    }
};

// With the limit left as the fixture has it, five codes are offered; a limit of 3 drops 5 and 7,
// and 0 drops them all instead of meaning no limit.
TEST_F(InstrucaoPesquisaTest, TheCompanysHighestCodeLimitsTheLookupAndZeroOffersNone) {
    abre();
    EXPECT_EQ(oferecidas(), QStringList({"1", "2", "3", "5", "7"}));  // 6 is restricted to other users
    session.Execute("UPDATE praxo_fin.parametros SET codigo_instrucao_cobranca = 3");
    // The old screen is destroyed before the next is built; abre alone would construct the new one
    // while the old still exists.
    tela.reset();
    abre();
    EXPECT_EQ(oferecidas(), QStringList({"1", "2", "3"}));
    session.Execute("UPDATE praxo_fin.parametros SET codigo_instrucao_cobranca = 0");
    tela.reset();
    abre();
    EXPECT_TRUE(oferecidas().isEmpty());
}

// Order 60 is on a loading list closed today and order 61 on one still open. Titles 205 and 206
// come from order 60 and 207 from 61; 206 drops out for its earlier instruction, which leaves 205
// for the closed-list search.
TEST_F(InstrucaoPesquisaTest, PeriodAndClosedLoadingListSearchesFindTheirTitles) {
    db->AdminExec(QStringLiteral(
        "UPDATE praxo_fin.especie_titulo SET remessa_bancaria = 1;"
        "INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido) VALUES (60, 1, 60), (61, 1, 61);"
        "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, sequencial_pedido)"
        "  VALUES (1, 205, 60), (2, 206, 60), (3, 207, 61);"
        "INSERT INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa, data_baixa) VALUES (1, 1, current_date), (2, 1, NULL);"
        "INSERT INTO praxo_ven.item_romaneio VALUES (1, 60), (2, 61);"
        // 206 already has an instruction that goes to the bank.
        "INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,"
        "  data) VALUES (1, 206, 1, current_date);"));
    TF_Instrucao_Titulo& t = abre();
    QTest::mouseClick(t.CheckBox_PastaFechada, Qt::LeftButton);
    EXPECT_TRUE(t.CheckBox_Especie->isVisibleTo(&t));
    type(t.Edit_Pesquisa, "");
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(t.Q_Titulo.RecordCount(), 1) << qPrintable(lastMessage());
    EXPECT_EQ(t.Q_Titulo.FieldByName("CHAVE").AsInteger(), 205);

    QTest::mouseClick(t.CheckBox1, Qt::LeftButton);  // "Período" leaves the closed lists
    EXPECT_FALSE(t.CheckBox_PastaFechada->isChecked());
    // Title 200 + n is due in n days, so 2 to 4 days takes in 202, 203 and 204: both ends of the
    // period count.
    typeDate(t.DateEdit1, QDate::currentDate().addDays(2));
    typeDate(t.DateEdit2, QDate::currentDate().addDays(4));
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 3) << qPrintable(lastMessage());  // due in 2, 3 and 4 days
    EXPECT_TRUE(test::ClickMarkTo(t.RadioEmissao, true));
    EXPECT_TRUE(t.RadioMaiuscula->isChecked());  // the case choice is a group of its own
    QTest::mouseClick(t.B_Pesquisa, Qt::LeftButton);
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 0);  // all issued ten days ago
}

// Each click searches and adds in one step, without B_Adiciona. The keys found are collected in
// clausula_in under chave 0, so the second search widens the list to 203 and 207 instead of
// replacing the first.
TEST_F(InstrucaoPesquisaTest, SearchAndIncludeAccumulatesTitlesAndAddsTheFirst) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "1");
    detalheOk();
    ChooseWithArrows(t.ComboBox1, "NUMERO");
    ChooseWithArrows(t.ComboBox2, "=");
    type(t.Edit_Pesquisa, "T-203");
    QTest::mouseClick(t.B_PesquisaIncluir, Qt::LeftButton);
    type(t.Edit_Pesquisa, "T-207");
    QTest::mouseClick(t.B_PesquisaIncluir, Qt::LeftButton);
    EXPECT_EQ(stored("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM praxo.clausula_in WHERE chave = 0").toString(),
              "203,207");
    EXPECT_EQ(pendentes().size(), 2);
    EXPECT_EQ(t.Q_Titulo.RecordCount(), 0);  // both accumulated titles are pending
}

} // namespace

namespace praxo::test {

// In the shown screen a refused kind or account keeps the focus in its field with its message
// shown once; an accepted one lets the focus go on. The title species refuses nothing.
TEST_F(InstrucaoTest, ARefusedKindOrAccountKeepsTheFocusInItsField) {
    TF_Instrucao_Titulo& t = abre();
    type(t.Edit_Instrucao, "3");
    // Kind 2 and branch 2 come first because the account is checked against both.
    type(t.Edit_Especie, "2");
    type(t.EdtEmpresaLocal, "2");
    EXPECT_TRUE(test::ClickMarkTo(t.CheckBox_Especie, true));
    // Qt reports no focus widget while the application has no active window, so the focus checks
    // below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    struct Caso {
        QLineEdit* edit;
        const char* recusado;  // nullptr: no value is refused
        const char* mensagem;
        const char* aceito;
    };
    const Caso casos[] = {
        {t.EdtContaCorrente, "222", "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!", "333"},
        {t.Edit_Especie, "", "É necessário selecionar uma Espécie Cobrança!", "2"},
        {t.Edit_EspecieTitulo, nullptr, nullptr, "DM"},
    };
    const auto digitaESai = test::TypeAndLeaveWithTab;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        if (c.recusado) {
            dialogs->ClearShown();
            digitaESai(c.edit, c.recusado);
            // Exactly one message is allowed: putting the focus back must not run the check again
            // and show it twice.
            ASSERT_EQ(dialogs->Shown().size(), 1u);
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(QApplication::focusWidget(), c.edit);
        }
        dialogs->ClearShown();
        digitaESai(c.edit, c.aceito);
        EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
        EXPECT_NE(QApplication::focusWidget(), c.edit);
    }
    // The kind was emptied, refused and typed again after the account was accepted; the account
    // chosen before must survive that.
    EXPECT_EQ(t.contaCorrenteSelecionada.getSequencialContaCorrente(), 20);
    EXPECT_EQ(t.Lb_Especie->text(), "COBRANÇA ITAU");
}

} // namespace praxo::test
