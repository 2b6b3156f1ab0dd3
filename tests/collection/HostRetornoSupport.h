// praxo-host retorno over a test database loaded with demo files: runs the command on it
// and reads single values back.
#pragma once

#include "support/TestDatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace praxo::test {

class HostRetornoDatabase {
protected:
    // A fresh database with these files of database/schema/demo loaded, in this order.
    void LoadDemo(std::initializer_list<const char*> files);
    // praxo-host retorno with the arguments, as company 1; its exit code.
    int RunHost(const QStringList& args, QByteArray* out, QByteArray* err);
    // The first column of the first row, as the host's user reads it.
    QString Value(const char* sql);

    std::unique_ptr<TestDatabase> db;
};

} // namespace praxo::test
