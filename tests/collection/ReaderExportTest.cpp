// The reader exports of libTolvane_2.so, loaded as the host loads it and called with the
// address of a variable holding a return form made outside the library.
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"

#include <QSet>

#include <dlfcn.h>

using namespace praxo;
using namespace praxo::test;

namespace {

using ReaderExportFn = int (*)(TF_ArquivoRetornoDetalhe**);

// Each test loads the library afresh and closes it again, and entries are looked up by name as C
// functions. The test binary also links the registry directly, so a reader that works there can
// still be absent from the library. These tests compare the two sides.
class ReaderExports : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // RTLD_NOW resolves the library's undefined functions at load time, so a missing
        // dependency fails here with its name in dlerror and not later inside a reader call.
        // RTLD_LOCAL keeps its symbols out of the global scope. PRAXO_BIN_DIR has to be a string
        // literal, since it is joined to the file name by literal concatenation.
        handle_ = dlopen(PRAXO_BIN_DIR "/libTolvane_2.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when the assertion in SetUp fails, so the handle may still
        // be null here.
        if (handle_)
            dlclose(handle_);
        ReaderTest::TearDown();
    }
    // The result is null for an unknown name, and the cast cannot check the signature, so
    // ReaderExportFn must match what the library exports. The pointer is valid until TearDown
    // closes the handle.
    ReaderExportFn Export(const char* name) { return reinterpret_cast<ReaderExportFn>(dlsym(handle_, name)); }
    void* handle_ = nullptr;
};

TEST_F(ReaderExports, EveryRegisteredReaderIsExportedUnderItsName) {
    for (const readers::ReaderDescription& r : readers::AllReaders())
        EXPECT_NE(Export(r.exportName), nullptr) << r.exportName;
    // The counter-check: a lookup that found something for any name would make the loop above
    // meaningless.
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_nao_existe"), nullptr);
}

// Every reader of the library by its export name. Fibra V4 answers to two ordinals (11 and 48)
// on the host's platform: its second entry stands for the second ordinal; a shared object has
// names only, so both find the one symbol.
const char* const kReaderExports[] = {
    "ex_importa_retorno_RedFactoring", "ex_importa_retorno_cobranca_abc_brasil",
    "ex_importa_retorno_cobranca_athena", "ex_importa_retorno_cobranca_banconordeste",
    "ex_importa_retorno_cobranca_banespa", "ex_importa_retorno_cobranca_banestes",
    "ex_importa_retorno_cobranca_bic", "ex_importa_retorno_cobranca_bocombbm",
    "ex_importa_retorno_cobranca_bradesco", "ex_importa_retorno_cobranca_brasil",
    "ex_importa_retorno_cobranca_caixa", "ex_importa_retorno_cobranca_caixav2",
    "ex_importa_retorno_cobranca_citibank", "ex_importa_retorno_cobranca_cnab240",
    "ex_importa_retorno_cobranca_correspondente_autbank", "ex_importa_retorno_cobranca_creditpartners",
    "ex_importa_retorno_cobranca_cruzeirodosul", "ex_importa_retorno_cobranca_daycoval",
    "ex_importa_retorno_cobranca_daycoval_102018", "ex_importa_retorno_cobranca_factoring_na",
    "ex_importa_retorno_cobranca_fibra", "ex_importa_retorno_cobranca_fibrav3",
    "ex_importa_retorno_cobranca_fibrav4", "ex_importa_retorno_cobranca_fidcs_exodus",
    "ex_importa_retorno_cobranca_finaxis", "ex_importa_retorno_cobranca_hsbc",
    "ex_importa_retorno_cobranca_industrial_brasil", "ex_importa_retorno_cobranca_indusval",
    "ex_importa_retorno_cobranca_itau_jan00", "ex_importa_retorno_cobranca_kobold",
    "ex_importa_retorno_cobranca_paulista", "ex_importa_retorno_cobranca_pine",
    "ex_importa_retorno_cobranca_prosper", "ex_importa_retorno_cobranca_qi_quata",
    "ex_importa_retorno_cobranca_rendimento", "ex_importa_retorno_cobranca_rural",
    "ex_importa_retorno_cobranca_safra", "ex_importa_retorno_cobranca_safrav1",
    "ex_importa_retorno_cobranca_santander", "ex_importa_retorno_cobranca_sicoob",
    "ex_importa_retorno_cobranca_sicredi", "ex_importa_retorno_cobranca_sifra_opiniao",
    "ex_importa_retorno_cobranca_sofisa", "ex_importa_retorno_cobranca_sofisa_v2",
    "ex_importa_retorno_cobranca_sulinvest", "ex_importa_retorno_cobranca_trend_bank",
    "ex_importa_retorno_cobranca_ubspactual", "ex_importa_retorno_cobranca_unibanco",
    "ex_importa_retorno_cobranca_uy3", "ex_importa_retorno_cobranca_vale_cred",
    "ex_importa_retorno_cobranca_voiter", "ex_importa_retorno_cobranca_votorantim",
    "ex_importa_retorno_cobranca_fibrav4",   // its second ordinal
};

TEST_F(ReaderExports, AllFiftyTwoReadersAreExportedAndRegistered) {
    QSet<QString> names;
    for (const char* name : kReaderExports) {
        EXPECT_NE(Export(name), nullptr) << name;
        EXPECT_NE(readers::FindReader(QString::fromLatin1(name)), nullptr) << name;
        names.insert(QString::fromLatin1(name));
    }
    // The table has 53 entries, with fibrav4 listed twice, so the set ends up with 52 names. A new
    // reader needs an entry in the table and a change to both counts.
    EXPECT_EQ(names.size(), 52);
    // The loop shows that the listed names are registered; the equal count shows that the registry
    // has no further reader missing from the table.
    EXPECT_EQ(readers::AllReaders().size(), 52u);
    // A name of no reader reaches the caller as a load failure.
    EXPECT_THROW(readers::ImportaRetorno(u"ex_importa_retorno_cobranca_nao_existe", *form), ErroCarregandoDll);
}

TEST_F(ReaderExports, TheExportReadsIntoTheCallersForm) {
    form->ArquivoImportado = FixturePath("bradesco-400-two-titles.ret");
    TF_ArquivoRetornoDetalhe* variable = form.get();
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&variable), 0);
    EXPECT_EQ(variable, form.get());   // the caller's variable is left alone
    // Three rows although the file is named for two titles: rows follow the detail lines, and one
    // title can have several.
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "1001");
}

TEST_F(ReaderExports, RefusalsAndFailuresComeBackAsResultCodes) {
    form->ArquivoImportado = FixturePath("bradesco-400-two-titles.ret");
    // Refuses whatever name it is given, so the first call must stop at the name check.
    form->NomeAceito = [](double, const QString&) { return false; };
    TF_ArquivoRetornoDetalhe* variable = form.get();
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&variable), 2);   // warned, then aborted
    // The two ways of passing no form: a null address, and a valid address whose variable is null.
    // Both give code 1, as an error does, while an abort gives 2.
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(nullptr), 1);
    TF_ArquivoRetornoDetalhe* empty = nullptr;
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&empty), 1);
    // Lifts the refusal, so that the missing file is what the last call reports.
    form->NomeAceito = nullptr;
    form->ArquivoImportado = "/nao/existe.ret";
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_brasil")(&variable), 1);
    // Four calls, four dialogs, in call order: index 0 is the refused name, 1 and 2 the absent
    // forms, 3 the missing file. The assertion is fatal because the lines below index up to 3.
    ASSERT_EQ(dialogs->Shown().size(), 4u);
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Advertência ::.");
    EXPECT_TRUE(dialogs->Shown()[1].text.contains("Formulário de retorno não informado"));
    EXPECT_TRUE(dialogs->Shown()[3].text.contains("/nao/existe.ret"));
}

} // namespace
