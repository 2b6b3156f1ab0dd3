#include "RowPlace.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace praxo {

namespace {

struct Term {
    QString column;
    bool descending = false;
};

// The terms of an ORDER BY list, split at the commas outside parentheses.
QStringList termsOf(const QString& order) {
    QStringList terms;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QChar c = order[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            terms << order.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    if (!order.mid(from).trimmed().isEmpty())
        terms << order.mid(from).trimmed();
    return terms;
}

bool plainTerms(const QString& order, std::vector<Term>& terms) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^(?:lista\.)?("?[A-Za-z_][A-Za-z0-9_]*"?)(?:\s+(ASC|DESC))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    terms.clear();
    for (const QString& text : termsOf(order)) {
        const QRegularExpressionMatch m = plain.match(text);
        if (!m.hasMatch())
            return false;
        terms.push_back({m.captured(1), m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    return true;
}

QString orderValue(std::size_t i) { return QStringLiteral("atual.praxo_ordem_%1").arg(i); }

// The row picked, with its order values and key under names of their own, so that they can
// stand beside the list's row in one statement.
QString pickedRow(const RowPlaceSql& place, const std::vector<Term>& terms) {
    QStringList columns;
    for (std::size_t i = 0; i < terms.size(); ++i)
        columns << QStringLiteral("lista.%1 AS praxo_ordem_%2").arg(terms[i].column).arg(i);
    columns << QStringLiteral("lista.%1 AS praxo_chave").arg(place.keyColumn);
    return QStringLiteral("WITH atual AS MATERIALIZED (\nSELECT %1 FROM (\n%2\n) lista WHERE %3 LIMIT 1)\n")
        .arg(columns.join(QStringLiteral(", ")), place.sql, place.keyMatch);
}

// True when the list's row comes before the row picked; never NULL, so that its negation
// holds every other row.
QString comesBefore(const RowPlaceSql& place, const std::vector<Term>& terms) {
    QString condition = QStringLiteral("lista.%1 < atual.praxo_chave").arg(place.keyColumn);
    for (std::size_t i = terms.size(); i-- > 0;) {
        const QString mine = QStringLiteral("lista.") + terms[i].column, theirs = orderValue(i);
        const QString earlier = terms[i].descending
                                    ? QStringLiteral("(%2 IS NOT NULL AND (%1 IS NULL OR %1 > %2))").arg(mine, theirs)
                                    : QStringLiteral("(%1 IS NOT NULL AND (%2 IS NULL OR %1 < %2))").arg(mine, theirs);
        condition = QStringLiteral("(%1 OR (%2 IS NOT DISTINCT FROM %3 AND %4))").arg(earlier, mine, theirs, condition);
    }
    return condition;
}

} // namespace

bool RowPlaceSql::Comparable() const {
    std::vector<Term> terms;
    return plainTerms(order, terms);
}

QString RowPlaceSql::AboutSql(int rows) const {
    std::vector<Term> terms;
    plainTerms(order, terms);
    QStringList forward;
    for (const Term& term : terms)
        forward << QStringLiteral("lista.") + term.column + (term.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    forward << QStringLiteral("lista.") + keyColumn;
    // One pass over the result, naming only the key and the order columns, so that the
    // server works out no other column of the rows it passes over.
    return pickedRow(*this, terms) +
           QStringLiteral("SELECT * FROM (\n"
                          "SELECT lista.%1, row_number() OVER (ORDER BY %2) AS lugar,\n"
                          "       count(*) FILTER (WHERE %3) OVER () AS antes, count(*) OVER () AS todas\n"
                          "  FROM (\n%4\n) lista CROSS JOIN atual) lugares\n"
                          "WHERE lugar > antes - %5 AND lugar <= antes + %5 ORDER BY lugar")
               .arg(keyColumn, forward.join(QStringLiteral(", ")), comesBefore(*this, terms), sql, QString::number(rows));
}

QString ReversedOrder(const QString& order) {
    static const QRegularExpression direction(QStringLiteral(R"(\s+(ASC|DESC)$)"), QRegularExpression::CaseInsensitiveOption);
    QStringList backwards;
    for (const QString& term : termsOf(order)) {
        const QRegularExpressionMatch m = direction.match(term);
        if (!m.hasMatch())
            backwards << term + QStringLiteral(" DESC");
        else
            backwards << term.left(m.capturedStart()) +
                             (m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" ASC")
                                                                                                     : QStringLiteral(" DESC"));
    }
    return backwards.join(QStringLiteral(", "));
}

} // namespace praxo
