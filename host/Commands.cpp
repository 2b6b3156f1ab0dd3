#include "Commands.h"

namespace praxo::host {

std::map<QString, Command>& CommandRegistry() {
    static std::map<QString, Command> registry;
    return registry;
}

} // namespace praxo::host
