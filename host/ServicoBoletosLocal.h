// The loopback stand-in of the boleto web service for a command of this program: started
// in the process, its address and the identification it checks put where this program
// and the libraries it loads read their settings (the environment).
#pragma once

#include "host/standin/PlugBoletoStandIn.h"

#include <memory>

namespace praxo::host {

// The identification is the settings' own, or a throw-away pair for this run. Answers the
// running service; its address is the setting WS_URL (and WS_URL_IMPRESSAO).
std::unique_ptr<standin::PlugBoletoStandIn> IniciaServicoBoletosLocal();

} // namespace praxo::host
