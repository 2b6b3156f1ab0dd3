// The stored values of the fixed choices: the same column takes different codes on
// different pages, and each control's list is as the screens give it.
#include "payables/modality/ChoiceLists.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Checks the fixed choice tables from two sides. The first test finds a list by its control name
// with ChoiceOf and turns a stored code back into a caption with ChoiceCaption, which shows one
// caption carrying two codes: CPF is "2" under cxDBRadioGroup24 and "1" under
// rgpBanrisulTributoTipo. The second walks FixedChoices for repeated controls and repeated codes.
// Neither opens a database or a form.
TEST(ChoiceListsTest, SameColumnDifferentCodesByPage) {
    struct Case {
        const char* control;
        const char* caption;
        const char* value;
    };
    const Case cases[] = {
        {"cxDBRadioGroup5", "CNPJ", "1"},           {"cxDBRadioGroup8", "CNPJ", "2"},   // Banco do Brasil, Unibanco
        {"cxDBRadioGroup24", "CPF", "2"},           {"rgpBanrisulTributoTipo", "CPF", "1"},
        {"LumbraDBRadioGroup3", "2 - Poupança", "2"}, {"cxDBRadioGroup21", "2 - Poupança", "PP"},
        {"rgCamaraCompensacaoBB", "TED", "018"},     {"rgCamaraCompensacaoUnb", "TED", "7"},
        {"rgCamaraCompensacaoSantander", "TED STR", "810"}, {"rgpSafraCamaraCompensacao", "TED", "02"},
        {"rgpBanrisulCamaraCompensacao", "PIX", "009"},     {"ckb_Banrisul_tipo_chave_pix", "Dados Bancários", "05"},
        {"LumbraDBRadioGroup12", "Pagamento da Guia da Previdência Social", "95"},
        {"cxDBRadioGroup13", "Pagamento de DPVAT", "0"},    {"rgSafraTipoDocumento", "Nota Promissória", "NP"},
    };
    for (const Case& c : cases) {
        const ChoiceList* list = ChoiceOf(QLatin1String(c.control));
        // The list is dereferenced on the next line, so a missing control has to end the test
        // here, with its name in the message.
        ASSERT_NE(list, nullptr) << c.control;
        EXPECT_EQ(ChoiceCaption(list->control, QLatin1String(c.value)), QString::fromUtf8(c.caption)) << c.control;
    }
    // The code "0" belongs to cxDBRadioGroup13; asked for under another control it gives an empty
    // text and not that control's caption.
    EXPECT_EQ(ChoiceCaption(QStringLiteral("cxDBRadioGroup4"), QStringLiteral("0")), QString());  // only Itaú and Bradesco have DPVAT
    EXPECT_EQ(ChoiceOf(QStringLiteral("nao_existe")), nullptr);
}

TEST(ChoiceListsTest, EveryControlOnceWithDistinctValues) {
    QSet<QString> controls;
    for (const ChoiceList& c : FixedChoices()) {
        EXPECT_FALSE(controls.contains(c.control)) << c.control.toStdString();
        controls.insert(c.control);
        QSet<QString> values;
        for (const auto& item : c.items) values.insert(item.first);
        // The set drops repeats, so codes 1, 2, 2 would give a size of 2 against 3 items; with a
        // repeated code a stored value could not be turned back into one caption.
        EXPECT_EQ(values.size(), c.items.size()) << c.control.toStdString();
        EXPECT_FALSE(c.page.isEmpty());
    }
    EXPECT_EQ(ChoiceOf(QStringLiteral("LumbraDBRadioGroup12"))->items.size(), 19);
    EXPECT_EQ(ChoiceOf(QStringLiteral("rgTipoServicoBradesco"))->items.size(), 17);
}

} // namespace
