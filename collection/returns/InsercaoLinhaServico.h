// The two statements that write a line read from the boleto web service into the return's
// lines: one for a line matched to a title (its portfolio and value), one for a line the
// service could not match (its conciliation mark). The web-service panel and the
// homologation page both write them.
#pragma once

#include <QString>

namespace praxo {

const QString& SqlInsereLinhaConciliada();
const QString& SqlInsereLinhaNaoConciliada();

} // namespace praxo
