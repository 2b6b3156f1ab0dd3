// One row of a statement as a list of its column values (empty when no row came back):
// the payable screens read several columns of a stored row at once.
#pragma once

#include "database/Params.h"

#include <QVariantList>

namespace praxo {

class Session;

QVariantList LinhaUnica(Session& session, const QString& sql, const Params& params = {});

} // namespace praxo
