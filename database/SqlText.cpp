/*
 * Rewrites SQL as plain text, without parsing the statement. The functions taking a Query close it
 * if it is active, then pass its SQL through the text functions and store the result back.
 */
#include "SqlText.h"

#include "Query.h"

namespace praxo {

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would match at every position without moving from forward, so the loop
    // below would never end.
    if (antigo.isEmpty())
        return texto;
    QString result;
    result.reserve(texto.size());
    qsizetype from = 0;
    for (qsizetype p = texto.indexOf(antigo); p >= 0; p = texto.indexOf(antigo, from)) {
        result.append(QStringView(texto).mid(from, p - from));
        result.append(novo);
        // Goes on after the match in the source text: "aaa" with "aa" replaced by "b" gives "ba".
        from = p + antigo.size();
    }
    result.append(QStringView(texto).mid(from));
    return result;
}

void SubstituiSQL(Query& consulta, const QString& antigo, const QString& novo) {
    if (consulta.Active())
        consulta.Close();
    QStringList lines = consulta.SQL.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = SubstituiTexto(line, antigo, novo);
    consulta.SQL = lines.join(QLatin1Char('\n'));
}

QString AlternaBlocosSQL(const QString& sql, const QStringList& blocos, bool ativar) {
    QString s = sql;
    for (const QString& nome : blocos) {
        const QString active[2] = {QStringLiteral("/*") + nome + QStringLiteral("(I)*/"),
                                   QStringLiteral("/*") + nome + QStringLiteral("(F)*/")};
        const QString inactive[2] = {QStringLiteral("/*") + nome + QStringLiteral("(R)"),
                                     nome + QStringLiteral("(R)*/")};
        const QString* search = ativar ? inactive : active;
        const QString* replace = ativar ? active : inactive;
        // Blocks before `from` are already switched; going on from there also ends the
        // loop for a name whose replacement would recreate its own marker.
        for (qsizetype from = 0;;) {
            const qsizetype start = s.indexOf(search[0], from);
            if (start < 0)
                break;
            const qsizetype end = s.indexOf(search[1], start + search[0].size());
            if (end < 0)
                break;
            const qsizetype after = end + search[1].size();
            QString block = s.mid(start, after - start);
            block.replace(search[0], replace[0]);
            block.replace(search[1], replace[1]);
            // Doubling every colon keeps existing pairs reversible: ":a" becomes "::a" and a cast
            // "::" becomes "::::" when switched off, and halving restores both.
            if (ativar)
                block.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                block.replace(QStringLiteral(":"), QStringLiteral("::"));
            s = s.left(start) + block + s.mid(after);
            from = start + block.size();
        }
    }
    return s;
}

void AlternaBlocosSQL(Query& consulta, const QStringList& blocos, bool ativar) {
    if (consulta.Active())
        consulta.Close();
    consulta.SQL = AlternaBlocosSQL(consulta.SQL, blocos, ativar);
}

} // namespace praxo
