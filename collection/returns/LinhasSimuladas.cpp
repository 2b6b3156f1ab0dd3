/*
 * Builds a temporary copy of the return lines' table for a simulated import: the columns first,
 * then each trigger re-pointed at the copy, then the keys, and the copy's schema-qualified name
 * goes back to the caller.
 */
#include "LinhasSimuladas.h"

#include "LoteLinhasRetorno.h"

#include "database/PgResult.h"
#include "database/Session.h"

namespace praxo {

QString CriaLinhasSimuladas(Session& session) {
    const QString tabela = QStringLiteral("pg_temp.arquivo_retorno_simulado");
    // LIKE brings neither triggers nor foreign keys, hence the steps below. ON COMMIT DROP needs
    // an open transaction: under autocommit the table would vanish before the next statement.
    session.Execute(QStringLiteral("CREATE TEMP TABLE arquivo_retorno_simulado (LIKE %1 INCLUDING ALL) ON COMMIT DROP")
                        .arg(TabelaLinhasRetorno()));
    // The table's own triggers, as the catalogue states them, on the simulation's table.
    const QString sobre = QStringLiteral(" ON %1 ").arg(TabelaLinhasRetorno());
    const PgResult gatilhos = session.Run(
        QStringLiteral("SELECT pg_get_triggerdef(oid) FROM pg_trigger"
                       " WHERE tgrelid = CAST(:tabela AS regclass) AND NOT tgisinternal ORDER BY tgname"),
        {{QStringLiteral("tabela"), TabelaLinhasRetorno()}});
    for (int i = 0; i < gatilhos.Rows(); ++i) {
        QString definicao = ResultValue(gatilhos, i, 0).toString();
        const qsizetype onde = definicao.indexOf(sobre);
        if (onde < 0)
            continue;
        // Replaced by position, so only the first match changes and a later mention in the
        // definition stays.
        definicao.replace(onde, sobre.size(), QStringLiteral(" ON %1 ").arg(tabela));
        session.Execute(definicao);
    }
    session.Execute(QStringLiteral("SELECT praxo_fin.cria_chaves_simuladas(CAST(:copia AS regclass), CAST(:modelo AS regclass))"),
                    {{QStringLiteral("copia"), tabela}, {QStringLiteral("modelo"), TabelaLinhasRetorno()}});
    return tabela;
}

} // namespace praxo
