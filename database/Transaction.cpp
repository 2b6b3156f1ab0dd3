/*
 * Scoped transaction over a Session: constructing one starts a transaction, or sets a savepoint
 * when one is already open, so an inner scope can undo its own work alone. Unless Commit or
 * Rollback was called before, the destructor rolls back.
 */
#include "Transaction.h"

#include "Session.h"

#include <atomic>

namespace praxo {

Transaction::Transaction(Session& session) : session_(session) {
    if (session_.InTransaction()) {
        static std::atomic<unsigned> counter{0};
        savepoint_ = QStringLiteral("praxo_sp_%1").arg(++counter);
        session_.Execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        session_.StartTransaction();
    }
}

Transaction::~Transaction() {
    if (done_)
        return;
    try {
        Rollback();
    } catch (...) {
        // A broken connection cannot be rolled back; the server discards the work anyway.
    }
}

void Transaction::Commit() {
    done_ = true;
    if (IsSavepoint())
        session_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    else
        session_.Commit();
}

void Transaction::Rollback() {
    done_ = true;
    if (IsSavepoint()) {
        session_.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        // ROLLBACK TO undoes the work but keeps the savepoint defined, so it is dropped
        // separately.
        session_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    } else {
        session_.Rollback();
    }
}

} // namespace praxo
