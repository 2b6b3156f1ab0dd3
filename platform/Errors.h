// Exception types that cross library boundaries: the platform run-time is one shared
// library, so both deliverables and the host see the same type information.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace praxo {

// A failure with a message meant for the user (Portuguese, as the screens show it).
class Error : public std::exception {
public:
    explicit Error(QString message);
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Validation already told the user what was wrong; the operation ends quietly.
// The export boundary swallows it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace praxo
