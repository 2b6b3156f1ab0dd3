/*
 * Turns a few session values into name=value text for the host and reads the language number out
 * of a parameter string.
 */
#include "SessionReport.h"

#include "database/SessionRoutines.h"
#include "platform/DateFormat.h"

#include <QStringList>

namespace praxo {

QString DescribeSession(Session& session) {
    QStringList lines;
    lines << QStringLiteral("user=") + UsuarioBanco(session);
    lines << QStringLiteral("company=") + QString::number(EmpresaAtual(session));
    lines << QStringLiteral("server_time=") + FormatDateTime(DataHoraServidor(session));
    return lines.join(QLatin1Char('\n'));
}

// Only a whole integer counts: " 7 " gives 7, while an empty value or "7a" gives 1.
int LanguageFromParams(const QString& value) {
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace praxo
