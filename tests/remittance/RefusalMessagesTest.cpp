// Each writer's two layout refusals, word for word, and the layout indexes it writes.
#include "WriterHarness.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using test::RemessaFixture;
using test::WriterHarness;

// One row of expectations for one writer. The test tries the indexes -1, 0, 1, 2 and 3. An index
// in the accepted list must write without a message, and any other must abort with one of the
// texts below. A text whose index is accepted is not compared, so it may stay empty.
struct Refusals {
    // Full registry name, plain ASCII, used both to find the writer and to run it. It is also
    // printed with a failed check, since one test covers the whole table.
    const char* exportName;
    // Compared as a whole vector with the writer's own list, so order counts: {1, 2} does not
    // equal {2, 1}. The same list then decides which indexes are expected to succeed.
    std::vector<int> accepted;
    // Empty for writers that accept index 0, since the comparison is not reached for them.
    const char* cnab240;  // index 0
    // Also the text for index 2 where 0 and 1 are both accepted. A writer with {1, 2} shows it for
    // -1 and 3 only.
    const char* other;    // -1, 3, and 2 where only 1 is written
    // Null by default, so a row that gives two texts falls back to the general one for index 2. A
    // row needs the third text only when its writer refuses index 2 in different words.
    const char* cnab444 = nullptr;  // 2, where the writer has its own word for it
};

// The texts are compared letter for letter, including accents, capitals and the final full stop,
// so differences between rows are part of the expectation: one row says "para a factoring" in its
// first text and "para a Factoring" in its second. Several writers share the same bank's words,
// and a writer may name another bank than its export name suggests. A new writer needs its own row
// even when its texts repeat an existing one.
const Refusals kRefusals[] = {
    {"ex_gera_remessa_cobranca_brasil", {1}, "Layout \"CNAB240\" não disponível para o Banco do Brasil.",
     "Layout não disponível para o Banco do Brasil."},
    {"ex_gera_remessa_cobranca_bradesco", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Bradesco.",
     "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_sifra_bradesco", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Bradesco.",
     "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_athena", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Athena.",
     "Layout não disponível para o Banco Athena."},
    {"ex_gera_remessa_cobranca_bradesco_sacador_registro7", {1, 2},
     "Layout \"CNAB240\" não disponível para o Banco Bradesco.", "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_qi_quata", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco QI SCD.",
     "Layout não disponível para o Banco QI SCD."},
    {"ex_gera_remessa_cobranca_uy3", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco UY3.",
     "Layout não disponível para o Banco UY3."},
    {"ex_gera_remessa_cobranca_finaxis", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Finaxis.",
     "Layout não disponível para o Banco Finaxis."},
    {"ex_gera_remessa_cobranca_bradesco_sacador", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Bradesco.",
     "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_bradesco_factoring", {1}, "Layout \"CNAB240\" não disponível para o Banco Bradesco.",
     "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_sulinvest", {1}, "Layout \"CNAB240\" não disponível para o Banco Bradesco.",
     "Layout não disponível para o Banco Bradesco."},
    {"ex_gera_remessa_cobranca_vale_cred", {1}, "Layout \"CNAB240\" não disponível para a factoring Vale Cred.",
     "Layout não disponível para a Factoring Vale Cred."},
    {"ex_gera_remessa_cobranca_sifra_opiniao", {1}, "Layout \"CNAB240\" não disponível para o Banco Sifra - Opiniao.",
     "Layout não disponível para o Banco Bradesco."},
    // HSBC's and Unibanco's messages name their own bank.
    {"ex_gera_remessa_cobranca_hsbc", {1}, "Layout \"CNAB240\" não disponível para o Banco HSBC.",
     "Layout não disponível para o Banco HSBC."},
    {"ex_gera_remessa_cobranca_citibank", {1}, "Layout \"CNAB240\" não disponível para o Banco CitiBank.",
     "Layout não disponível para o Banco CitiBank."},
    {"ex_gera_remessa_cobranca_unibanco", {1}, "Layout \"CNAB240\" não disponível para o Banco Unibanco.",
     "Layout não disponível para o Banco Unibanco."},
    {"ex_gera_remessa_cobranca_banespa", {1}, "Layout \"CNAB240\" não disponível para o Banco Santander Banespa.",
     "Layout não disponível para o Banco Santander Banespa."},
    {"ex_gera_remessa_cobranca_abc_brasil", {1}, "Layout \"CNAB240\" não disponível para o Banco ABC Brasil.",
     "Layout não disponível para o Banco ABC Brasil."},
    {"ex_gera_remessa_cobranca_abc_brasilv2", {1}, "Layout \"CNAB240\" não disponível para o Banco ABC Brasil.",
     "Layout não disponível para o Banco ABC Brasil."},
    {"ex_gera_remessa_cobranca_pine", {1}, "Layout \"CNAB240\" não disponível para o Banco Pine S/A.",
     "Layout não disponível para o Banco Pine S/A."},
    {"ex_gera_remessa_cobranca_voiter", {1}, "Layout \"CNAB240\" não disponível para o Banco Voiter.",
     "Layout não disponível para o Banco Voiter.", "Layout \"CNAB444\" não disponível para o Banco Voiter."},
    {"ex_gera_remessa_cobranca_prosper", {1}, "Layout \"CNAB240\" não disponível para o Banco Prosper.",
     "Layout não disponível para o Banco Prosper."},
    {"ex_gera_remessa_cobranca_safra", {1}, "Layout \"CNAB240\" não disponível para o Banco Safra.",
     "Layout não disponível para o Banco Safra."},
    {"ex_gera_remessa_cobranca_rural", {1}, "Layout \"CNAB240\" não disponível para o Banco Rural.",
     "Layout não disponível para o Banco Rural."},
    {"ex_gera_remessa_cobranca_daycoval", {1}, "Layout \"CNAB240\" não disponível para o Banco Daycoval.",
     "Layout não disponível para o Banco Daycoval."},
    {"ex_gera_remessa_cobranca_daycoval_102018", {1}, "Layout \"CNAB240\" não disponível para o Banco Daycoval.",
     "Layout não disponível para o Banco Daycoval."},
    {"ex_gera_remessa_cobranca_daycovalv2", {1}, "Layout \"CNAB240\" não disponível para o Banco Daycoval.",
     "Layout não disponível para o Banco Daycoval."},
    {"ex_gera_remessa_cobranca_banestes", {1}, "Layout \"CNAB240\" não disponível para o Banco Banestes.",
     "Layout não disponível para o Banco Banestes."},
    {"ex_gera_remessa_cobranca_paulista", {1}, "Layout \"CNAB240\" não disponível para o Banco Paulista.",
     "Layout não disponível para o Banco Paulista."},
    {"ex_gera_remessa_cobranca_fibra", {1}, "Layout \"CNAB240\" não disponível para o Banco Fibra.",
     "Layout não disponível para o Banco Fibra."},
    {"ex_gera_remessa_cobranca_sofisa", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Sofisa.",
     "Layout não disponível para o Banco Sofisa."},
    {"ex_gera_remessa_cobranca_cruzeirodosul", {1}, "Layout \"CNAB240\" não disponível para o Banco Cruzeiro do Sul.",
     "Layout não disponível para o Banco Cruzeiro do Sul."},
    {"ex_gera_remessa_cobranca_votorantim", {1}, "Layout \"CNAB240\" não disponível para o Banco Votorantim.",
     "Layout não disponível para o Banco Votorantim."},
    {"ex_gera_remessa_cobranca_itau_jan00", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Itaú.",
     "Layout não disponível para o Banco Itaú."},
    {"ex_gera_remessa_cobranca_ubspactual", {1}, "Layout \"CNAB240\" não disponível para o Banco Itaú.",
     "Layout não disponível para o Banco Itaú."},
    {"ex_gera_remessa_cobranca_industrial_brasil", {1}, "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil.",
     "Layout não disponível para o Banco Industrial do Brasil."},
    {"ex_gera_remessa_cobranca_santander", {1}, "Layout \"CNAB240\" não disponível para o Banco Santander Banespa.",
     "Layout não disponível para o Banco Santander Banespa."},
    {"ex_gera_remessa_cobranca_bocombbm", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Bocom BBM.",
     "Layout não disponível para o Banco Bocom BBM."},
    {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", {1}, "Layout \"CNAB240\" não disponível para o Banco do Brasil.",
     "Layout não disponível para o Banco do Brasil."},
    {"ex_gera_remessa_cobranca_fidcs_exodus", {1},
     "Layout \"CNAB240\" não disponível para o Banco do Brasil utilizando a Factoring FIDCS EXODUS.",
     "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS EXODUS."},
    {"ex_gera_remessa_cobranca_cnab240", {0, 1}, "", "Layout não disponível para o Banco informado."},
    {"ex_gera_remessa_cobranca_sicoob", {0, 1}, "", "Layout não disponível para o Banco informado."},
    {"ex_gera_remessa_cobranca_caixa", {1}, "Layout \"CNAB240\" não disponível para o Banco Caixa.",
     "Layout não disponível para o Banco Caixa."},
    {"ex_gera_remessa_cobranca_caixav2", {1}, "Layout \"CNAB240\" não disponível para o Banco Caixa.",
     "Layout não disponível para o Banco Caixa."},
    {"ex_gera_remessa_cobranca_sicredi", {1}, "Layout \"CNAB240\" não disponível para o Banco Sicredi.",
     "Layout não disponível para o Banco Sicredi."},
    {"ex_gera_remessa_cobranca_sicrediv1", {1}, "Layout \"CNAB240\" não disponível para o Banco Sicredi.",
     "Layout não disponível para o Banco Sicredi."},
    {"ex_gera_remessa_cobranca_safrav1", {1}, "Layout \"CNAB240\" não disponível para o Banco Safra.",
     "Layout não disponível para o Banco Safra."},
    {"ex_gera_remessa_cobranca_safrav2", {1}, "Layout \"CNAB240\" não disponível para o Banco Safra.",
     "Layout não disponível para o Banco Safra."},
    {"ex_gera_remessa_cobranca_safrav3", {1}, "Layout \"CNAB240\" não disponível para o Banco Safra.",
     "Layout não disponível para o Banco Safra."},
    {"ex_gera_remessa_cobranca_sofisav2", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Sofisa.",
     "Layout não disponível para o Banco Sofisa."},
    {"ex_gera_remessa_cobranca_sofisav2_sacador", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Sofisa.",
     "Layout não disponível para o Banco Sofisa."},
    {"ex_gera_remessa_cobranca_sofisav3_sacador", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Sofisa.",
     "Layout não disponível para o Banco Sofisa."},
    {"ex_gera_remessa_cobranca_kobold", {1}, "Layout \"CNAB240\" não disponível para a Factoring Kobold.",
     "Layout não disponível para a Factoring Kobold."},
    {"ex_gera_remessa_cobranca_trend_bank", {1}, "Layout \"CNAB240\" não disponível para o Banco TrendBank.",
     "Layout não disponível para o Banco TrendBank."},
    {"ex_gera_remessa_cobranca_daycovalv1", {1}, "Layout \"CNAB240\" não disponível para o Banco Daycoval.",
     "Layout não disponível para o Banco Daycoval."},
    {"ex_gera_remessa_cobranca_fibra_v3", {1}, "Layout \"CNAB240\" não disponível para o Banco Fibra.",
     "Layout não disponível para o Banco Fibra."},
    {"ex_gera_remessa_cobranca_fibra_v4", {1}, "Layout \"CNAB240\" não disponível para o Banco Fibra.",
     "Layout não disponível para o Banco Fibra."},
    {"ex_gera_remessa_cobranca_fibra_v5", {1}, "Layout \"CNAB240\" não disponível para o Banco Fibra.",
     "Layout não disponível para o Banco Fibra."},
    {"ex_gera_remessa_cobranca_zfac", {1}, "Layout \"CNAB240\" não disponível para a Factoring ZFAC.",
     "Layout não disponível para a Factoring ZFAC."},
    {"ex_gera_remessa_cobranca_intercap", {1}, "Layout \"CNAB240\" não disponível para o Banco INTERCAP.",
     "Layout não disponível para o Banco INTERCAP."},
    {"ex_gera_remessa_cobranca_itau_jan00Kimbral", {1, 2}, "Layout \"CNAB240\" não disponível para o Banco Itaú.",
     "Layout não disponível para o Banco Itaú."},
    {"ex_gera_remessa_cobranca_santanderV2_0", {1}, "Layout \"CNAB240\" não disponível para o Banco Santander Banespa.",
     "Layout não disponível para o Banco Santander Banespa."},
    {"ex_gera_remessa_cobranca_banconordeste", {1}, "Layout \"CNAB240\" não disponível para o Banco do Nordeste.",
     "Layout não disponível para o Banco do Nordeste."},
    {"ex_gera_remessa_cobranca_correspondente_autbank", {1}, "Layout \"CNAB240\" não disponível para o Banco informado.",
     "Layout não disponível para o Banco informado."},
    {"ex_gera_remessa_cobranca_industrial_brasilv2", {1}, "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil.",
     "Layout não disponível para o Banco Industrial do Brasil."},
    {"ex_gera_remessa_cobranca_industrial_brasilv3", {1}, "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil.",
     "Layout não disponível para o Banco Industrial do Brasil."},
    {"ex_gera_remessa_cobranca_rendimento", {1}, "Layout \"CNAB240\" não disponível para o Banco Rendimento.",
     "Layout não disponível para o Banco Rendimento."},
    {"ex_gera_remessa_cobranca_rendimento_v2", {1}, "Layout \"CNAB240\" não disponível para o Banco Rendimento.",
     "Layout não disponível para o Banco Rendimento."},
    {"ex_gera_remessa_cobranca_factoring_na", {1}, "Layout \"CNAB240\" não disponível para a Factoring NA.",
     "Layout não disponível para a Factoring NA."},
    // Credit Partners answers with Industrial do Brasil's words.
    {"ex_gera_remessa_cobranca_creditpartners", {1}, "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil.",
     "Layout não disponível para o Banco Industrial do Brasil."},
    {"ex_gera_remessa_cobranca_bic", {1}, "Layout \"CNAB240\" não disponível para o Banco BIC.",
     "Layout não disponível para o Banco BIC."},
    {"ex_gera_remessa_cobranca_indusval", {1}, "Layout \"CNAB240\" não disponível para o Banco Indusval.",
     "Layout não disponível para o Banco Indusval."},
    // The older writers have no layout switch: every index writes the file.
    {"ex_gera_remessa_cobranca_real", {-1, 0, 1, 2, 3}, "", ""},
    {"ex_gera_remessa_cobranca_itau", {-1, 0, 1, 2, 3}, "", ""},
};

// Walks the table and runs each writer five times, once per index. Most checks are EXPECT, so one
// wrong text does not hide the others. The ASSERT lines guard a pointer or an element used just
// after them. A failed ASSERT leaves the whole test, and the rows after it are then not tried.
TEST(RefusalMessages, EveryWriterWordForWord) {
    // A writer added to the registry without a row here changes the count and fails before any
    // file is written. The reverse case, a row whose name the registry does not know, is caught by
    // the lookup inside the loop.
    ASSERT_EQ(std::size(kRefusals), Writers().size());
    for (const Refusals& r : kRefusals) {
        // The lookup takes a QString, while the table holds plain char pointers. Latin-1
        // conversion is enough because the export names contain only ASCII, unlike the refusal
        // texts, which need UTF-8.
        const WriterDescription* writer = FindWriter(QString::fromLatin1(r.exportName));
        // The pointer is dereferenced on the next line, so a missing writer has to end the test
        // here instead of crashing it.
        ASSERT_NE(writer, nullptr) << r.exportName;
        // Checks what the writer declares. The runs below check what it does, so a declared layout
        // that is refused, or an undeclared one that is written, fails there.
        EXPECT_EQ(writer->layouts, r.accepted) << r.exportName;
        // The values run one step beyond the layouts 0 to 2 on both sides. -1 is what a radio
        // group holds when nothing is chosen, and 3 lies past the last layout named in the table.
        for (int index : {-1, 0, 1, 2, 3}) {
            // A new harness for each index starts with no shown messages. Sharing one would carry
            // an earlier refusal into the empty check and into the count of one below.
            WriterHarness h;
            RemessaFixture f;
            // Gives the sample titles values that fit this writer. It has to come before the run,
            // so that an accepted index does not fail over unsuitable data and get mistaken for a
            // layout refusal.
            f.ForWriter(QString::fromLatin1(r.exportName));
            // For {1, 2} this is true at 1 and 2 and false at -1, 0 and 3. For the rows that list
            // all five indexes it is true each time, so their empty texts are never used.
            const bool accepted = std::find(r.accepted.begin(), r.accepted.end(), index) != r.accepted.end();
            if (accepted) {
                // Success means more than the absence of Abort: an exception of any type fails
                // this check.
                EXPECT_NO_THROW(h.Run(r.exportName, f, index)) << r.exportName << " index " << index;
                // A writer that shows a message and still goes on to write the file would pass the
                // check above, so silence is checked separately.
                EXPECT_TRUE(h.Shown().empty());
                continue;
            }
            // The type matters. A refusal has to end in Abort, and a different exception fails the
            // check even if the right text was shown.
            EXPECT_THROW(h.Run(r.exportName, f, index), Abort) << r.exportName << " index " << index;
            // Exactly one message, no more. The assertion also protects the [0] below, which must
            // not be read from an empty list.
            ASSERT_EQ(h.Shown().size(), 1u);
            // Index 0 takes the first text. Index 2 takes the special text when the row has one.
            // Everything else takes the general text. Voiter at 2 therefore expects the "CNAB444"
            // sentence and at 3 the general one, while Safra, with no third text, expects the
            // general one at both. && binds tighter than ?:, so the null test belongs to the index
            // 2 case only.
            const char* expected = index == 0 ? r.cnab240 : index == 2 && r.cnab444 ? r.cnab444 : r.other;
            // The expected text is decoded as UTF-8 because of its accents. Decoding it as Latin-1
            // would turn "não" into different characters and fail every comparison.
            EXPECT_EQ(h.Shown()[0].text, QString::fromUtf8(expected))
                << r.exportName << " index " << index;
        }
    }
}

} // namespace
} // namespace praxo::remessa
