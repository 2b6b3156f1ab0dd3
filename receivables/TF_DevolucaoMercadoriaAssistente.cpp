/*
 * Holds one shared wizard pointer, null until a caller assigns through the reference.
 */
#include "TF_DevolucaoMercadoriaAssistente.h"

namespace praxo {

TF_DevolucaoMercadoriaAssistente*& F_DevolucaoMercadoriaAssistente() {
    static TF_DevolucaoMercadoriaAssistente* current = nullptr;
    return current;
}

} // namespace praxo
