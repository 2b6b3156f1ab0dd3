// Every registered reader's description is sound, and the check catches broken ones (with the
// fault away from the first field). The registry knows each export by its exact name.
#include "collection/readers/ReaderCheck.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReaderTables.h"

#include <gtest/gtest.h>

using namespace praxo::readers;

namespace {

// CheckReader answers with a list of complaints, so a sound description gives an empty one. EXPECT
// lets the loop go on after a failure, and the export name in the message tells which reader it
// was.
TEST(ReaderTables, EveryRegisteredReaderIsSound) {
    for (const ReaderDescription& r : AllReaders())
        EXPECT_EQ(CheckReader(r), QStringList()) << r.exportName;
}

// The names are spelled out here, so adding, dropping or renaming a registered reader fails this
// test until the list changes with it.
TEST(ReaderTables, RegistryHoldsTheReadersOfThisFamilyByExactName) {
    const QStringList expected = {
        "ex_importa_retorno_cobranca_prosper",   "ex_importa_retorno_cobranca_bradesco",
        "ex_importa_retorno_cobranca_athena",    "ex_importa_retorno_cobranca_bocombbm",
        "ex_importa_retorno_cobranca_qi_quata",  "ex_importa_retorno_cobranca_uy3",
        "ex_importa_retorno_cobranca_finaxis",   "ex_importa_retorno_cobranca_sulinvest",
        "ex_importa_retorno_cobranca_vale_cred", "ex_importa_retorno_RedFactoring",
        "ex_importa_retorno_cobranca_sifra_opiniao", "ex_importa_retorno_cobranca_brasil",
        "ex_importa_retorno_cobranca_fidcs_exodus",
        "ex_importa_retorno_cobranca_unibanco",  "ex_importa_retorno_cobranca_rural",
        "ex_importa_retorno_cobranca_hsbc",      "ex_importa_retorno_cobranca_safra",
        "ex_importa_retorno_cobranca_safrav1",   "ex_importa_retorno_cobranca_citibank",
        "ex_importa_retorno_cobranca_voiter",    "ex_importa_retorno_cobranca_pine",
        "ex_importa_retorno_cobranca_cruzeirodosul", "ex_importa_retorno_cobranca_ubspactual",
        "ex_importa_retorno_cobranca_factoring_na",
        "ex_importa_retorno_cobranca_itau_jan00", "ex_importa_retorno_cobranca_votorantim",
        "ex_importa_retorno_cobranca_kobold", "ex_importa_retorno_cobranca_creditpartners",
        "ex_importa_retorno_cobranca_abc_brasil", "ex_importa_retorno_cobranca_correspondente_autbank",
        "ex_importa_retorno_cobranca_daycoval", "ex_importa_retorno_cobranca_daycoval_102018",
        "ex_importa_retorno_cobranca_fibra", "ex_importa_retorno_cobranca_fibrav3",
        "ex_importa_retorno_cobranca_fibrav4", "ex_importa_retorno_cobranca_sofisa",
        "ex_importa_retorno_cobranca_sofisa_v2", "ex_importa_retorno_cobranca_rendimento",
        "ex_importa_retorno_cobranca_indusval",
        "ex_importa_retorno_cobranca_cnab240", "ex_importa_retorno_cobranca_sicoob",
        "ex_importa_retorno_cobranca_sicredi", "ex_importa_retorno_cobranca_caixa",
        "ex_importa_retorno_cobranca_caixav2", "ex_importa_retorno_cobranca_santander",
        "ex_importa_retorno_cobranca_banespa", "ex_importa_retorno_cobranca_banestes",
        "ex_importa_retorno_cobranca_industrial_brasil", "ex_importa_retorno_cobranca_paulista",
        "ex_importa_retorno_cobranca_bic", "ex_importa_retorno_cobranca_banconordeste",
        "ex_importa_retorno_cobranca_trend_bank",
    };
    QStringList names;
    for (const ReaderDescription& r : AllReaders())
        names << QString::fromLatin1(r.exportName);
    // Both lists are sorted before they are compared, so the order of registration does not
    // matter. A name registered twice still fails, because sorting keeps duplicates and the lists
    // then differ in length.
    names.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    // The exact name must be found first; otherwise the two null results below would also pass
    // with a lookup that finds nothing.
    EXPECT_NE(FindReader(u"ex_importa_retorno_cobranca_bradesco"), nullptr);
    EXPECT_EQ(FindReader(u"ex_importa_retorno_cobranca_bradesco "), nullptr);   // blanks count
    // Case counts too: the same letters in capitals name no reader.
    EXPECT_EQ(FindReader(u"EX_IMPORTA_RETORNO_COBRANCA_BRADESCO"), nullptr);
}

// Each broken copy of a sound reader has one fault, never in its first field.
TEST(ReaderTables, CheckFindsTheFaultOfABrokenTable) {
    // The base is taken by value and copied again for each case, so no case alters the registered
    // description or inherits the fault of the case before it.
    const ReaderDescription base = *FindReader(u"ex_importa_retorno_cobranca_bradesco");
    // Each case is shaped to break one rule and keep the others. VALOR_PAGO at 390 with 13
    // characters would end at column 402, past a 400-column line, while LINHA at 385 with 16 ends
    // exactly at 400 and so fails only as too wide for an integer. A DDMMYY date over 8 characters
    // fails on its width; text over the right 6 characters fails only on its conversion.
    const struct {
        const char* fault;
        std::function<void(ReaderDescription&)> breakIt;
        // A fragment of the complaint, not the whole text: the field with its start and length, or
        // the rule at fault.
        const char* expected;
    } cases[] = {
        {"past the record", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {{"VALOR_PAGO", 390, 13, Conversion::Amount}}); },
         "VALOR_PAGO (390/13) fora do registro"},
        {"unknown column", [](ReaderDescription& r) { r.fields.push_back({"VALOR_PAGOS", 254, 13, Conversion::Amount}); },
         "VALOR_PAGOS (254/13) não é coluna"},
        {"date width", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {{"DATA_MOVIMENTO", 111, 8, Conversion::DateDDMMYY}}); },
         "DATA_MOVIMENTO (111/8) não tem a largura"},
        {"text into a date", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {{"DATA_MOVIMENTO", 111, 6, Conversion::Text}}); },
         "DATA_MOVIMENTO (111/6) tem conversão incompatível"},
        {"too wide for an integer", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {{"LINHA", 385, 16, Conversion::Number}}); },
         "LINHA (385/16) não cabe"},
        {"key read as text", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {{"chave do título", 48, 15, Conversion::Text, Into::TitleKey}}); },
         "chave do título (48/15) deve ser lido como número"},
        {"credit date twice", [](ReaderDescription& r) { r.fields.push_back({"DATA_CREDITO", 296, 6, Conversion::DateDDMMYY}); },
         "DATA_CREDITO lida pela tabela e pela regra"},
        {"reasons without a field", [](ReaderDescription& r) { r.fields = OverlayFields(r.fields, {}, {"motivos"}); },
         "regra de motivos sem campo"},
        {"empty settlement list", [](ReaderDescription& r) { r.settlement = {SettlementRule::Kind::List, {}}; },
         "lista de liquidação vazia"},
        {"column never stored", [](ReaderDescription& r) { r.fields.push_back({"SITUACAO", 100, 1, Conversion::Text}); },
         "SITUACAO (100/1) não é gravada"},
    };
    for (const auto& c : cases) {
        ReaderDescription broken = base;
        c.breakIt(broken);
        const QStringList problems = CheckReader(broken);
        // Exactly one complaint is allowed, so a check that misses the fault fails just as one
        // that reports side effects does. ASSERT leaves the test on a wrong count, which keeps
        // first() below from running on an empty list; the cases after it are then not run.
        ASSERT_EQ(problems.size(), 1) << c.fault << ": " << problems.join(" / ").toStdString();
        EXPECT_TRUE(problems.first().contains(QString::fromUtf8(c.expected))) << problems.first().toStdString();
    }
}

TEST(ReaderTables, MembersOfTheBradescoFamilyDifferOnlyWhereTheirBanksDo) {
    const ReaderDescription& bradesco = *FindReader(u"ex_importa_retorno_cobranca_bradesco");
    const ReaderDescription& sifra = *FindReader(u"ex_importa_retorno_cobranca_sifra_opiniao");
    // Gives the first field of that name, or null when the reader has none. The views compare
    // characters, where bare const char pointers would compare addresses. The result points into
    // the reader's own field list, so the readers above are held by reference and not copied.
    auto find = [](const ReaderDescription& r, const char* name) -> const LineField* {
        for (const LineField& f : r.fields)
            if (QByteArrayView(f.name) == QByteArrayView(name))
                return &f;
        return nullptr;
    };
    // Start 127 and length 15 cover columns 127 to 141, against the 11 characters that bradesco
    // reads.
    EXPECT_EQ(find(sifra, "NOSSO_NUMERO")->start, 127);
    EXPECT_EQ(find(sifra, "NOSSO_NUMERO")->length, 15);
    // Here null is the wanted answer: this reader has no such field at all.
    EXPECT_EQ(find(sifra, "VALOR_DESPESA"), nullptr);
    EXPECT_EQ(sifra.header->date.start, 126);
    EXPECT_EQ(find(bradesco, "NOSSO_NUMERO")->length, 11);
    EXPECT_EQ(bradesco.header->date.start, 380);
    // Counting the fields catches what the named checks miss: a field added to only one of the two
    // readers changes the difference of 2.
    EXPECT_EQ(sifra.fields.size(), bradesco.fields.size() - 2);
}

} // namespace
