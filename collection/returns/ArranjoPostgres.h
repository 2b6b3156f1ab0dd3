// A PostgreSQL array literal of values, bound as one text parameter and cast in SQL, so that
// one statement carries a column of many rows.
#pragma once

#include <QString>
#include <QVariantList>

namespace praxo {

// NULL for a null value; dates in ISO form; every other value as its text, quoted.
QString ArranjoPostgres(const QVariantList& valores);

// The same literal written value by value, for a column whose rows come one at a time.
class ColunaArranjo {
public:
    // Room for about `valores` values from the start.
    explicit ColunaArranjo(qsizetype valores = 0) { saida_.reserve(2 + valores * 12); }
    void Acrescenta(const QVariant& valor);
    bool Vazia() const { return vazia_; }
    // The literal of the values written so far ({} when none).
    QString Texto() const;

private:
    QString saida_ = QStringLiteral("{");
    bool vazia_ = true;
};

} // namespace praxo
