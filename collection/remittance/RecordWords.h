// The remittance writers declare their records with the shared record engine's words.
#pragma once

#include "records/FieldRules.h"
#include "records/RecordFormatter.h"
#include "records/RecordLayout.h"
#include "records/Row.h"

namespace praxo::remessa {
using namespace praxo::records;
}
