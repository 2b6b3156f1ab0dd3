// The 400-character layout of the factoring companies that identify the company by its code
// at 33-40 of the header and 23-30 of the detail (Kobold, ZFAC, TrendBank): the date at
// 96-101, the payer from 265 on and a five-digit line number at 396-400 of the detail.
// Kobold's tables are the base; ZFAC's and TrendBank's change their fields by overlay.
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::factoringcodigo {

const RecordLayout& HeaderKobold();
const RecordLayout& DetalheKobold();
const RecordLayout& HeaderZfac();
const RecordLayout& DetalheZfac();
const RecordLayout& HeaderTrendBank();
const RecordLayout& DetalheTrendBank();

// Kobold: NOSSO_NUMERO followed by the check digit the database gives for the agency,
// the account zero-filled to 5, the portfolio and the number; "." and "0" ask nothing.
// Cut to 10: with eleven digits the digit is lost, as the company's layout has it.
QString NossoNumeroKobold(const Row& row);
// The parameter text of that lookup.
QString ParametroDigitoKobold(const Row& row);

} // namespace praxo::remessa::factoringcodigo
