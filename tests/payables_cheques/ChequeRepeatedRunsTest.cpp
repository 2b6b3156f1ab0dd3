// Two print runs of one account that chose the same payments before either numbered them
// (two screens, or two `cheques` runs started together): the first numbers them, the second
// finds them numbered under the account's lock and prints and numbers nothing.
#include "ChequeFixture.h"

#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"

#include "platform/Errors.h"

#include <QSpinBox>

namespace praxo::test {
namespace {

const QDate kDia(2026, 3, 5);

class ChequeRepeatedRuns : public ChequeFixture {
protected:
    std::unique_ptr<TF_Impressao_Cheque_Fresquin> Abre(int inicial) {
        auto tela = std::make_unique<TF_Impressao_Cheque_Fresquin>(session);
        tela->LumbraSpinEdit1->setValue(341);
        EXPECT_TRUE(tela->LumbraSpinEdit1Exit());
        tela->LumbraSpinEdit3->setValue(inicial);
        tela->LumbraSpinEdit4->setValue(999999);
        tela->b_executaClick();
        return tela;
    }
    void SoImprimeFaces() {
        dialogs->QueueButton(mbYes);  // "Deseja imprimir o(s) cheque(s) ?"
        dialogs->QueueButton(mbYes);  // print dialog
        dialogs->QueueButton(mbNo);   // backs
        dialogs->QueueButton(mbNo);   // copies
        dialogs->QueueButton(mbNo);   // listing
    }
};

TEST_F(ChequeRepeatedRuns, TheSecondRunNumbersNoPaymentTheFirstNumbered) {
    for (int i = 1; i <= 4; ++i)
        AddCheque(i, QStringLiteral("PAGADOR %1").arg(i), 10, kDia);
    // Both runs chose the four payments before either printed.
    auto primeira = Abre(121);
    auto segunda = Abre(125);
    SoImprimeFaces();
    primeira->B_PrintClick();
    ASSERT_EQ(printer->trabalhos.size(), 1u);
    SoImprimeFaces();
    try {
        segunda->B_PrintClick();
        ADD_FAILURE() << "the second run printed the same payments";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("por outra impressão"))) << e.message().toStdString();
    }
    EXPECT_EQ(printer->trabalhos.size(), 1u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Documento(i), QString::number(120 + i)) << i;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario WHERE documento ~ '^12[5-8]$'")),
              QStringLiteral("0"));
}

} // namespace
} // namespace praxo::test
