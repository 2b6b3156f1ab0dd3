// A fresh database per test, cloned from the schema template of the throw-away cluster
// that scripts/test.sh starts, and dropped afterwards.
#pragma once

#include <QString>

#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

namespace praxo::test {

class TestDatabase {
public:
    // Whether a test cluster is set up. Without one a case that needs it skips, unless the
    // run says the cluster must be there (PRAXO_TEST_REQUIRE_DB, set by scripts/test.sh):
    // then the case fails, so a run that lost its database cannot pass.
    static bool Available();
    static bool Required();
    TestDatabase();
    ~TestDatabase();

    const QString& Name() const { return name_; }
    // Connection string of the database for the application login (no password).
    QString ServerName() const;
    std::vector<std::pair<QString, QString>> Keywords() const;
    // A connection set up as the host ERP sets its own: role, NLS parameters, company.
    PGconn* ConnectAsHost(int company = 1);
    // The same for a login that gives a password (the demonstration logins of scripts/db.sh).
    PGconn* ConnectAsHost(int company, const QString& user, const QString& password);
    // A statement as the cluster's superuser on this database (fixtures).
    void AdminExec(const QString& sql);
    // Every *.sql file of the folder, in the order of their names, as the superuser (the
    // demo data of database/schema/demo); raises when the folder holds none.
    void AdminExecFolder(const QString& folder);
    // Makes the database refuse, with `message`, every row inserted into `table` whose
    // `column` holds `value` (a fault inside the database in the middle of a run).
    void RefuseInsert(const QString& table, const QString& column, qint64 value, const QString& message);

private:
    QString name_;
    std::vector<PGconn*> connections_;
};

} // namespace praxo::test

#define PRAXO_REQUIRE_DATABASE()                                                            \
    do {                                                                                    \
        if (!::praxo::test::TestDatabase::Available()) {                                    \
            if (::praxo::test::TestDatabase::Required())                                    \
                FAIL() << "no test cluster, and PRAXO_TEST_REQUIRE_DB says this run needs " \
                          "one (PRAXO_TEST_PGHOST is not set)";                             \
            GTEST_SKIP() << "no test cluster (run scripts/test.sh)";                        \
        }                                                                                   \
    } while (0)
