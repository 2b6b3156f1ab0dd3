// The supplier tax-number checks of the payment files: the published check-digit rules of
// the CPF (11 digits) and the CNPJ (14 digits). Punctuation ('.', '-', '/', blanks) is
// ignored; any other character, or another count of digits, is invalid.
#pragma once

#include <QString>

namespace praxo::pagamento {

bool CpfValido(const QString& cpf);
bool CnpjValido(const QString& cnpj);

} // namespace praxo::pagamento
