// Tolvane_2's return-reader exports of Itaú, Votorantim, the factoring companies that
// collect through Itaú, and the Daycoval, Fibra and Sofisa group (ReaderExport.h says what
// each does). Fibra V4 answers to two ordinals on the host's platform; a shared object has
// names only, so it is exported once.
#include "ReaderExport.h"

PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_itau_jan00)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_votorantim)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_kobold)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_creditpartners)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_abc_brasil)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_correspondente_autbank)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_daycoval)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_daycoval_102018)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_fibra)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_fibrav3)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_fibrav4)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_sofisa)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_sofisa_v2)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_rendimento)
PRAXO_READER_EXPORT(ex_importa_retorno_cobranca_indusval)
