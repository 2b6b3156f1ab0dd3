// The shape of every payment-file export of Tolvane: the address of the host's variable
// holding its payment form and the password dialog, handed to the generator registered
// under the export's own name on the library's database session. 0 the file was written
// and the payment marked (or there was nothing to write), 1 failed (the error was shown),
// 2 cancelled after the frame's own message.
#pragma once

#include "LogReport.h"

#include <functional>
#include <vector>

namespace praxo {
class Session;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
}

namespace praxo::pagamento {

using LogPreview = std::function<void(const LogReportHeader&, const std::vector<LogRow>&)>;

// The body of the exports, on `session`; raises as RunGenerator does. `preview` shows the
// inconsistency report in the report viewer; without it the report is written as text.
void GeraPagamentoEletronico(const char* exportName, TF_Enviar_Pagamento_Banco** form,
                             TF_Enviar_Pagamento_Banco_Senha* dialog, Session& session, const LogPreview& preview = {});

} // namespace praxo::pagamento
