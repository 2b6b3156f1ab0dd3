// Tolvane_2's return-reader exports. Each takes the address of the caller's variable that
// holds the return form and hands the form to the reader registered under its own name,
// inside the export guard: 0 read, 1 failed (the error was shown), 2 aborted after a
// message (a refused file name).
#include "Tolvane2Library.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "frame/common/Export.h"

using praxo::TF_ArquivoRetornoDetalhe;

namespace {

int importaRetorno(const char* exportName, TF_ArquivoRetornoDetalhe** form) {
    return praxo::Tolvane2().App.Guard([&] {
        if (!form || !*form)
            throw praxo::Error(QStringLiteral("Formulário de retorno não informado."));
        praxo::readers::ImportaRetorno(QString::fromLatin1(exportName), **form);
    });
}

} // namespace

#define PRAXO_READER_EXPORT(name) \
    PRAXO_EXPORT int name(TF_ArquivoRetornoDetalhe** form) { return importaRetorno(#name, form); }

PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_prosper)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_bradesco)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_athena)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_bocombbm)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_qi_quata)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_uy3)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_finaxis)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_sulinvest)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_vale_cred)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_sifra_opiniao)
PRAXO_READER_EXPORT(ex_importa_retorno_RedFactoring)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_brasil)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_fidcs_exodus)

// 1 when the name is one of this library's registered readers (see PraxoIsWriter).
PRAXO_EXPORT int PraxoIsReader(const char* exportName) {
    try {
        return exportName && praxo::readers::FindReader(QString::fromLatin1(exportName)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
