// The maps of the boleto web service's messages, built once on first use and never
// changed afterwards.
#pragma once

#include "DeDadosParaJSON.h"

namespace praxo {

// The boleto of a title: 58 entries keyed by the query's column.
const MapaDadosParaJSON& MapaBoleto();
// The print request: TIPO_IMPRESSAO_PLUGBOLETO as "TipoImpressao".
const MapaDadosParaJSON& MapaImpressao();
// Member names of the issuer, account and agreement messages (keys and types only; the
// collection-parameter screen writes those messages itself).
const MapaDadosParaJSON& MapaCedente();
const MapaDadosParaJSON& MapaConta();
const MapaDadosParaJSON& MapaConvenio();

} // namespace praxo
