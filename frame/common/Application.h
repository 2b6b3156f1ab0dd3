// Each library's application object: where an exception that leaves an export ends up.
// The export boundary never lets an exception reach the host; it reports through the
// handler in force and answers a result code.
#pragma once

#include <exception>
#include <functional>

namespace praxo {

// Result codes of the exports.
enum ExportResult : int { ExportOk = 0, ExportFailed = 1, ExportAborted = 2 };

class Application {
public:
    // Shows the exception to the user; the default handler shows the standard error box.
    std::function<void(const std::exception&)> OnException;

    void HandleException(const std::exception& e);

    // Runs an export's body: a silent abort answers ExportAborted; any other exception
    // goes to the handler and answers ExportFailed.
    int Guard(const std::function<void()>& body);
};

} // namespace praxo
