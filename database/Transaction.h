// RAII transaction: rolls back unless committed. Inside an open transaction it becomes a
// savepoint, so a batch that logs and goes on can isolate each item.
#pragma once

#include <QString>

namespace praxo {

class Session;

class Transaction {
public:
    explicit Transaction(Session& session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();
    bool IsSavepoint() const { return !savepoint_.isEmpty(); }

private:
    Session& session_;
    QString savepoint_;
    bool done_ = false;
};

} // namespace praxo
