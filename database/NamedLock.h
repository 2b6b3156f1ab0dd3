// A lock of the session on a name (a folder, a file's path), held until it is destroyed or
// the connection ends, whatever transactions begin and end meanwhile. Runs of other sessions
// asking for the same name wait, at most the session's lock timeout.
#pragma once

#include <QString>

namespace praxo {

class Session;

// The kinds of names locked, told from any other advisory lock by their first key.
enum class LockKind : int {
    PaymentFolder = 7326,
    OutputFile = 7327,
};

class NamedLock {
public:
    // `busy` is the message when the wait runs out; the server's text follows it.
    NamedLock(Session& session, LockKind kind, QString name, const QString& busy);
    ~NamedLock();
    // True when another session holds the name now; never waits.
    static bool HeldByAnother(Session& session, LockKind kind, const QString& name);
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    Session* session_;
    LockKind kind_;
    QString name_;
};

// The name a path is locked under: its real path where it exists, else its absolute path.
QString LockNameOfPath(const QString& path);

} // namespace praxo
