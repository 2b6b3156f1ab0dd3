/*
 * Holds one shared pointer, null until a caller assigns through the returned reference.
 */
#include "ReturnWizardLink.h"

namespace praxo {

ReturnWizardLink*& F_DevolucaoMercadoriaAssistente() {
    static ReturnWizardLink* current = nullptr;
    return current;
}

} // namespace praxo
