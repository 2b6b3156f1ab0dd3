// The checks a Banrisul instruction passes before it is saved: the PIX clearing code only
// for a PIX transfer, and a PIX transfer needs its key kind and, but for "Dados
// Bancários", its key.
#pragma once

#include "PageRules.h"

namespace praxo::modality {

// The refusal to show (information box ".:: Opção Não Disponível ::."), empty when the row
// may be saved. Rows of other paying banks always pass.
QString BanrisulSaveRefusal(const Row& row);

QString BanrisulSaveCaption();

} // namespace praxo::modality
