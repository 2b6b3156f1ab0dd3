// Tolvane_2's return-reader exports of Prosper, the Bradesco layout and Banco do Brasil
// (the shape of each export: ReaderExport.h).
#include "ReaderExport.h"
#include "collection/readers/ReaderRegistry.h"

#include <QString>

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
