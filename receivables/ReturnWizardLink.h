// What the title screens read of the merchandise-return wizard: whether its step
// "&Título a Receber" is creating a receivable title for a return. While it is, the title
// editor saves into the wizard's open transaction instead of committing, and closes
// without the base form's questions. The wizard (merchandise_returns/) derives from this link, so the
// title screens need nothing else of it.
#pragma once

namespace praxo {

class ReturnWizardLink {
public:
    virtual ~ReturnWizardLink() = default;
    bool titulo_devolucao = false;
};

// The current return wizard, when one was created (shared, never owned by the title screens).
ReturnWizardLink*& F_DevolucaoMercadoriaAssistente();

} // namespace praxo
