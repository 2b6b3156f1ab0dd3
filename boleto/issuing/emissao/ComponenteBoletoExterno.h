// Accounts flagged to have their boletos printed by the outside boleto component (an ActiveX
// component of a desktop platform). The component does not exist on this system: the
// road answers a clear error instead of printing.
#pragma once

#include <QString>

namespace praxo::boleto {

inline constexpr const char* MensagemComponenteIndisponivel =
    "A impressão de boletos pelo componente externo (CobreBemX) não está disponível neste sistema. "
    "Desmarque \"Utiliza CobreBemX\" na conta corrente para emitir o boleto pelo sistema.";

// Raises praxo::Error with MensagemComponenteIndisponivel.
[[noreturn]] void ImprimeBoletoCobreBemX();

} // namespace praxo::boleto
