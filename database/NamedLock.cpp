/*
 * Serialises work on a name across connections with PostgreSQL's session-level advisory locks,
 * keyed by the kind and the hash of the name. The constructor waits for the lock and the
 * destructor gives it back on the same session, which must therefore outlive the object.
 */
#include "NamedLock.h"

#include "DatabaseError.h"
#include "Session.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace praxo {

NamedLock::NamedLock(Session& session, LockKind kind, QString name, const QString& busy)
    : session_(&session), kind_(kind), name_(std::move(name)) {
    try {
        session_->SelectValue(QStringLiteral("SELECT pg_advisory_lock(CAST(:tipo AS integer), hashtext(:nome))"),
                              {{QStringLiteral("tipo"), int(kind_)}, {QStringLiteral("nome"), name_}});
    } catch (const DatabaseError& e) {
        // If this throws, the constructor has not finished, so the destructor does not run and no
        // unlock is sent for a lock never obtained.
        if (e.SqlState() == QLatin1String("55P03"))  // lock_not_available
            throw Error(busy + QStringLiteral(": ") + e.message());
        throw;
    }
}

NamedLock::~NamedLock() {
    try {
        session_->SelectValue(QStringLiteral("SELECT pg_advisory_unlock(CAST(:tipo AS integer), hashtext(:nome))"),
                              {{QStringLiteral("tipo"), int(kind_)}, {QStringLiteral("nome"), name_}});
    } catch (...) {
        // A connection lost on the way drops the lock with it.
    }
}

bool NamedLock::HeldByAnother(Session& session, LockKind kind, const QString& name) {
    const Params key{{QStringLiteral("tipo"), int(kind)}, {QStringLiteral("nome"), name}};
    // A successful try takes the lock, so it is released at once. Locks stack within a session:
    // one already held by this session also answers false and stays held.
    if (!session.SelectValue(QStringLiteral("SELECT pg_try_advisory_lock(CAST(:tipo AS integer), hashtext(:nome))"), key)
             .toBool())
        return true;
    session.SelectValue(QStringLiteral("SELECT pg_advisory_unlock(CAST(:tipo AS integer), hashtext(:nome))"), key);
    return false;
}

QString LockNameOfPath(const QString& path) {
    const QFileInfo info(path.trimmed());
    // Resolving links gives one file one name, however it is reached.
    if (!info.canonicalFilePath().isEmpty())
        return info.canonicalFilePath();
    // A file not written yet: its folder's real path and its name.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace praxo
