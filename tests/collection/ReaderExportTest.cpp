// The reader exports of libTolvane_2.so, loaded as the host loads it and called with the
// address of a variable holding a return form made outside the library.
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"

#include <dlfcn.h>

using namespace praxo;
using namespace praxo::test;

namespace {

using ReaderExportFn = int (*)(TF_ArquivoRetornoDetalhe**);

class ReaderExports : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        handle_ = dlopen(PRAXO_BIN_DIR "/libTolvane_2.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_)
            dlclose(handle_);
        ReaderTest::TearDown();
    }
    ReaderExportFn Export(const char* name) { return reinterpret_cast<ReaderExportFn>(dlsym(handle_, name)); }
    void* handle_ = nullptr;
};

TEST_F(ReaderExports, EveryRegisteredReaderIsExportedUnderItsName) {
    for (const readers::ReaderDescription& r : readers::AllReaders())
        EXPECT_NE(Export(r.exportName), nullptr) << r.exportName;
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_nao_existe"), nullptr);
}

TEST_F(ReaderExports, TheExportReadsIntoTheCallersForm) {
    form->ArquivoImportado = FixturePath("bradesco-400-two-titles.ret");
    TF_ArquivoRetornoDetalhe* variable = form.get();
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&variable), 0);
    EXPECT_EQ(variable, form.get());   // the caller's variable is left alone
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "1001");
}

TEST_F(ReaderExports, RefusalsAndFailuresComeBackAsResultCodes) {
    form->ArquivoImportado = FixturePath("bradesco-400-two-titles.ret");
    form->NomeAceito = [](double, const QString&) { return false; };
    TF_ArquivoRetornoDetalhe* variable = form.get();
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&variable), 2);   // warned, then aborted
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(nullptr), 1);
    TF_ArquivoRetornoDetalhe* empty = nullptr;
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_bradesco")(&empty), 1);
    form->NomeAceito = nullptr;
    form->ArquivoImportado = "/nao/existe.ret";
    EXPECT_EQ(Export("ex_importa_retorno_cobranca_brasil")(&variable), 1);
    ASSERT_EQ(dialogs->Shown().size(), 4u);
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Advertência ::.");
    EXPECT_TRUE(dialogs->Shown()[1].text.contains("Formulário de retorno não informado"));
    EXPECT_TRUE(dialogs->Shown()[3].text.contains("/nao/existe.ret"));
}

} // namespace
