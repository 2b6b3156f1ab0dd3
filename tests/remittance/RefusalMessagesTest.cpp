// Each writer's two layout refusals, word for word, and the layout indexes it writes.
#include "WriterHarness.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using test::RemessaFixture;
using test::WriterHarness;

struct Refusals {
    const char* exportName;
    std::vector<int> accepted;
    const char* cnab240;  // index 0
    const char* other;    // -1, 3, and 2 where only 1 is written
};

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
};

TEST(RefusalMessages, EveryWriterWordForWord) {
    ASSERT_EQ(std::size(kRefusals), Writers().size());
    for (const Refusals& r : kRefusals) {
        const WriterDescription* writer = FindWriter(QString::fromLatin1(r.exportName));
        ASSERT_NE(writer, nullptr) << r.exportName;
        EXPECT_EQ(writer->layouts, r.accepted) << r.exportName;
        for (int index : {-1, 0, 1, 2, 3}) {
            WriterHarness h;
            RemessaFixture f;
            if (QByteArray(r.exportName) == "ex_gera_remessa_cobranca_brasil")
                f.ForBancoDoBrasil();
            const bool accepted = std::find(r.accepted.begin(), r.accepted.end(), index) != r.accepted.end();
            if (accepted) {
                EXPECT_NO_THROW(h.Run(r.exportName, f, index)) << r.exportName << " index " << index;
                EXPECT_TRUE(h.Shown().empty());
                continue;
            }
            EXPECT_THROW(h.Run(r.exportName, f, index), Abort) << r.exportName << " index " << index;
            ASSERT_EQ(h.Shown().size(), 1u);
            EXPECT_EQ(h.Shown()[0].text, QString::fromUtf8(index == 0 ? r.cnab240 : r.other))
                << r.exportName << " index " << index;
        }
    }
}

} // namespace
} // namespace praxo::remessa
