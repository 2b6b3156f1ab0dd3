// A long text of a report line broken into the lines that fit its column: at its own line
// breaks first, then between words where the width is reached.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace praxo {

QStringList QuebraTexto(const QString& texto, const QFont& fonte, int largura);

} // namespace praxo
