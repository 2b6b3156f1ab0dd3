/*
 * Answers requests for the outside component by raising a fixed error.
 */
#include "ComponenteBoletoExterno.h"

#include "platform/Errors.h"

namespace praxo::boleto {

void ImprimeBoletoCobreBemX() { throw Error(QString::fromUtf8(MensagemComponenteIndisponivel)); }

} // namespace praxo::boleto
