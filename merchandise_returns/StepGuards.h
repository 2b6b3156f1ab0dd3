// How the return screens run a step that may be refused: the clean-up that follows it
// whatever happens, and the error window that shows what went wrong.
#pragma once

#include <functional>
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

// Runs the step; a refusal (its message already shown) ends it quietly, an error is shown in
// the error window. Answers whether the step ran to its end.
bool RunShowingErrors(const std::function<void()>& passo);

} // namespace praxo
