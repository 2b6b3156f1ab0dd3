// The CNAB 400 "FATURIZACAO" layout of the factoring companies (code "999" in the header):
// Credit Partners' records (header V.2.6, detail, invoice record "4", fine record "3",
// trailer) and Factoring NA's header and detail laid over them (V.1.5).
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::faturizacao {

const RecordLayout& HeaderCreditPartners();
const RecordLayout& DetalheCreditPartners();
const RecordLayout& NotaFiscalCreditPartners();
const RecordLayout& MultaCreditPartners();
const RecordLayout& HeaderFactoringNA();
const RecordLayout& DetalheFactoringNA();

} // namespace praxo::remessa::faturizacao
