// Titles of the boleto layout suites: every field a bank's rules read filled in, so that
// each bank computes its barcode.
#pragma once

#include "boleto/engine/model/TbqTitulo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace praxo::boleto::test {

TbqTitulo TituloExemplo(const QString& banco, int cobrancaRegistrada = 1);

// Result of running an outside tool.
struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QByteArray output;
};
// Runs the program when it is installed (started false otherwise).
ToolRun RunTool(const QString& program, const QStringList& arguments);
bool HasTool(const QString& program);

} // namespace praxo::boleto::test
