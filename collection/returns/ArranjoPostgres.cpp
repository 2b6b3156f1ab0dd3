#include "ArranjoPostgres.h"

#include <QDate>
#include <QStringList>

namespace praxo {

QString ArranjoPostgres(const QVariantList& valores) {
    QStringList partes;
    for (const QVariant& v : valores) {
        if (v.isNull() || !v.isValid()) {
            partes << QStringLiteral("NULL");
            continue;
        }
        QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        partes << QLatin1Char('"') + t + QLatin1Char('"');
    }
    return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace praxo
