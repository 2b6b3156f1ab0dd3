// Statements are written with named parameters (":empresa", ":1"); libpq wants $1, $2...
// One translator walks the text once, leaving quotes, comments, dollar quoting and "::"
// casts alone.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

struct TranslatedSql {
    QString sql;        // the text with $n in place of each :name
    QStringList names;  // names in $n order, lower case; a repeated name reuses its $n
};

TranslatedSql TranslateNamedParameters(const QString& sql);

} // namespace praxo
