// How the return screens run a step that may be refused: the clean-up that follows it
// whatever happens. A refused step's error shows through RunGuarded, as for any button.
#pragma once

#include <utility>

namespace praxo {

// Runs `passo`, then `depois`, also when the step was refused or failed; the refusal or the
// error then goes on to the caller, after the clean-up.
template <class Passo, class Depois>
void RunThenAlways(Passo&& passo, Depois&& depois) {
    try {
        std::forward<Passo>(passo)();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

} // namespace praxo
