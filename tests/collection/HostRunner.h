// Runs praxo-host against a test database of the throw-away cluster, as company 1, headless.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace praxo::test {

// The exit code of `praxo-host <args>`; its standard output and error in out and err.
int RunPraxoHost(const QString& databaseName, const QStringList& args, QByteArray* out, QByteArray* err);

} // namespace praxo::test
