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

} // namespace praxo
