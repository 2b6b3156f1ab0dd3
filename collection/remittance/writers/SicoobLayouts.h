// Sicoob's collection records (bank 756): its CNAB 240 version ("081"/"040") as the bank-756
// CNAB 240 tables with Sicoob's fields, and its 400-character file "756BANCOOBCED". The payee
// of both is the company or, when the account sends the guarantor's identity, its guarantor.
#pragma once

#include "Cnab240Layouts.h"

namespace praxo::remessa::sicoob {

const cnab240::Tabelas& Cnab240();

const RecordLayout& Header400();
const RecordLayout& Detail400();
const RecordLayout& Trailer400();

// The payee (TIPO_CNPJ_REMESSA "S": the guarantor).
QString TipoInscricaoBeneficiario(const Row& row);
QString InscricaoBeneficiario(const Row& row);
QString NomeBeneficiario(const Row& row);

} // namespace praxo::remessa::sicoob
