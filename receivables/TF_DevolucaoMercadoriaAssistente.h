// The least the title screens need of the merchandise-return wizard: whether its step
// "&Título a Receber" is creating a receivable title for a return. While it is, the title
// editor saves into the wizard's open transaction instead of committing, and closes
// without the base form's questions. The wizard itself is built with the merchandise-return
// screens; until then nothing sets the flag.
#pragma once

namespace praxo {

class TF_DevolucaoMercadoriaAssistente {
public:
    virtual ~TF_DevolucaoMercadoriaAssistente() = default;
    bool titulo_devolucao = false;
};

// The wizard that opened the title being edited, when one did (shared, never owned by the
// title screens).
TF_DevolucaoMercadoriaAssistente*& F_DevolucaoMercadoriaAssistente();

} // namespace praxo
