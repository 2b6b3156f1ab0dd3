/*
 * Computes the rule values that need a branch or the clock; texts built on anoCorrente2 change
 * with the year.
 */
#include "RuleNotation.h"

#include "platform/Clock.h"

namespace praxo::boleto::rules {

QString digitoP(const QString& x) {
    const int r = RestoModulo11(x, 7);
    // Here 11 - r would be 10, two characters in a one-character place.
    if (r == 1) return QStringLiteral("P");
    if (r == 0) return QStringLiteral("0");
    return QString::number(11 - r);
}

QString anoCorrente2() { return QString::number(LocalToday().year() % 100).rightJustified(2, u'0'); }

int larguraCedente(const QString& codigoCedente) { return codigoCedente.size() < 8 ? 7 : int(codigoCedente.size()); }

} // namespace praxo::boleto::rules
