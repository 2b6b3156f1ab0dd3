// The list's filter offers the list's columns by their captions, and a criterion on a
// caption filters the rows by the column behind it.
#include "ParametrosFixture.h"

#include "forms/base/DataControls.h"
#include "forms/base/TF_FiltroGlobal2.h"
#include "support/TypeAndLeave.h"

#include <QComboBox>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Opens the list's filter over two saved rows, builds one criterion on the account number and
// checks that only the matching row remains. Both tests save a row with the default values and a
// second one for account 5555, then register the dialog's callback before pressing B_Filtro, which
// runs it. They differ in when "+" is pressed: before the criterion is filled in, or after.
class ListFilterTest : public ParametrosFixture {};

TEST_F(ListFilterTest, TheFilterOffersTheGridsCaptionsAndFiltersByTheColumnBehindThem) {
    saveNewRow();
    // saveNewRow has registered its own editor callback, so this one must replace it before B_Novo
    // is pressed again.
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e, QStringLiteral("5555"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    ASSERT_EQ(lista->Q_ParametrosCobranca.RecordCount(), 2);
    QStringList campos;
    onDialog([&](QDialog& dialog) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(dialog);
        for (int i = 0; i < filtro.DBComboBox1->count(); ++i)
            campos << filtro.DBComboBox1->itemText(i);
        QTest::mouseClick(filtro.nbInsert, Qt::LeftButton);
        test::ChooseWithArrows(filtro.DBComboBox1, QStringLiteral("Conta"));
        test::ChooseWithArrows(filtro.DBComboBox2, QStringLiteral("INICIADO"));
        filtro.DBEdit1->setFocus();
        QTest::keyClicks(filtro.DBEdit1, QStringLiteral("5555"));
        QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    // Both lists are sorted, so the order of the captions is free, but a missing, extra or
    // repeated one still fails.
    campos.sort();
    QStringList legendas({QStringLiteral("Banco"), QStringLiteral("Nome"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                          QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                          QStringLiteral("Homologada"), QStringLiteral("Usuário"), QStringLiteral("Data"),
                          QStringLiteral("Padrão CNAB")});
    legendas.sort();
    EXPECT_EQ(campos, legendas) << "the grid's captions, not the columns' names";
    ASSERT_EQ(lista->Q_ParametrosCobranca.RecordCount(), 1) << lastMessage().toStdString();
    // 11 is the key the fixture gives to account 5555; the other account, 4444, has key 10.
    EXPECT_EQ(lista->Q_ParametrosCobranca.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 11);
}

// The clerk chooses the field, the operator and the value first, then presses "+": the
// criterion typed is the one added, shown in the list at once, and it filters the rows.
TEST_F(ListFilterTest, PlusAddsTheCriterionChosenBeforeItAndShowsIt) {
    saveNewRow();
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e, QStringLiteral("5555"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    ASSERT_EQ(lista->Q_ParametrosCobranca.RecordCount(), 2);
    QString mostrado;
    onDialog([&](QDialog& dialog) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(dialog);
        test::ChooseWithArrows(filtro.DBComboBox1, QStringLiteral("Conta"));
        test::ChooseWithArrows(filtro.DBComboBox2, QStringLiteral("INICIADO"));
        filtro.DBEdit1->setFocus();
        QTest::keyClicks(filtro.DBEdit1, QStringLiteral("5555"));
        QTest::mouseClick(filtro.nbInsert, Qt::LeftButton);
        // This local name hides the fixture's lista inside the callback: here it is the grid's
        // model, outside it is the list screen.
        QAbstractItemModel* lista = filtro.GridCriterios->model();
        QStringList linha;
        // The row count is tested in the loop condition, so an empty grid leaves the text empty
        // and the check after the dialog fails with a message instead of reading a row that isn't
        // there.
        for (int c = 0; lista->rowCount() >= 1 && c < lista->columnCount(); ++c)
            linha << lista->index(0, c).data().toString();
        mostrado = linha.join(QLatin1Char('|'));
        QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    // A contains check lets the grid have further columns around these three, as long as they
    // stand next to each other in this order.
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Conta|INICIADO|5555"))) << mostrado.toStdString();
    ASSERT_EQ(lista->Q_ParametrosCobranca.RecordCount(), 1) << lastMessage().toStdString();
    EXPECT_EQ(lista->Q_ParametrosCobranca.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger(), 11);
}

} // namespace
