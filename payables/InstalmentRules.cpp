/*
 * Works out an instalment's number and due date from its position i, without database access or
 * stored state. Both start from the title's own data each time, so a month cut short for one
 * instalment does not shift the next.
 */
#include "InstalmentRules.h"

namespace praxo {

// For "500-1/3" the part "1" is counted on: i = 1 gives "500-2/3" and i = 2 gives "500-3/3". An
// empty part counts as 1, so "500-" gives "500-2"; a part that is not a number starts at 1, so
// "500-A" gives "500-1".
QString NumeroParcela(const QString& numero, int i) {
    QString n = numero;
    n.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype first = n.indexOf(QLatin1Char('-'));
    QString prefixo, parte, sufixo;
    bool temSufixo = false;
    if (first < 0) {
        parte = n;
    } else {
        prefixo = n.left(first);
        const qsizetype second = n.indexOf(QLatin1Char('-'), first + 1);
        if (second < 0) {
            parte = n.mid(first + 1);
        } else {
            parte = n.mid(first + 1, second - first - 1);
            // The replacement above swaps one character for one, so a position found in n is also
            // valid in numero.
            sufixo = numero.mid(second + 1);  // the suffix keeps its own "/"
            temSufixo = true;
        }
    }
    parte = parte.trimmed();
    if (parte.isEmpty())
        parte = QStringLiteral("1");
    bool ok = false;
    const qlonglong atual = parte.toLongLong(&ok);
    const qlonglong proximo = (ok ? atual + 1 : 1) + (i - 1);
    QString result = prefixo + QLatin1Char('-') + QString::number(proximo);
    if (temSufixo)
        result += QLatin1Char('/') + sufixo;
    return result;
}

QDate AdicionaMeses(const QDate& base, int meses) {
    // Moving the first of the month keeps addMonths from cutting the day. In a common year 28
    // February plus one month gives 31 March, and 30 January gives 28 February.
    const QDate primeiro = QDate(base.year(), base.month(), 1).addMonths(meses);
    if (base.day() == base.daysInMonth())
        return QDate(primeiro.year(), primeiro.month(), primeiro.daysInMonth());
    return QDate(primeiro.year(), primeiro.month(), qMin(base.day(), primeiro.daysInMonth()));
}

QDate VencimentoParcela(ModoVencimento modo, const QDate& base, int i, int prazoDias) {
    switch (modo) {
    case ModoVencimento::DataFixa:
        return base;
    case ModoVencimento::DiaFixo:
        return AdicionaMeses(base, i);
    case ModoVencimento::ProjecaoDias:
        // Widened to 64 bits before multiplying, so a large count times a long term does not
        // overflow int.
        return base.addDays(qint64(i) * prazoDias);
    }
    return base;
}

} // namespace praxo
