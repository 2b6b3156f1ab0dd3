/*
 * Builds the SELECT texts for the title lists, all from one column block so that the grid, the
 * search and the pending rows find the same names whichever list is open. The functions only
 * assemble text; the caller binds the named parameters and may wrap the result in an outer SELECT.
 * Some callers also append conditions, so the lists end inside their WHERE clause.
 */
#include "InstrucaoTituloSql.h"

namespace praxo::instrucao_sql {
namespace {

// The quoted aliases are part of the contract with the screen: its filters name "CHAVE" in quotes,
// which PostgreSQL matches case by case. Renaming one breaks the code that reads it.
const char* kColunas = R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER AS "CHAVE", T.NUMERO_TITULO AS "NUMERO", T.CODIGO_EMPRESA AS "CODIGO EMPRESA",
       E.CODIGO_ESPECIE AS "ESPECIE", substr(praxo_fin.descricao_titulo_receber(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) AS "FAVORECIDO",
       T.DATA_VENCIMENTO AS "VENCIMENTO", T.VALOR AS "VALOR", T.CODIGO_CLIENTE AS "CODIGO CLIENTE",
       T.DATA_EMISSAO AS "DATA EMISSÃO", T.ORIGEM AS "ORIGEM", T.CODIGO_BANCO AS "CODIGO BANCO", T.ABATIMENTO AS "ABATIMENTO",
       T.NUMERO_TITULO_BANCO AS "NUMERO_TITULO_BANCO", T.SEQUENCIAL_BORDERO AS "BORDERÔ",
       pkg_titulo_receber.valor_aberto(T.SEQUENCIAL_TITULO_RECEBER) AS "VALOR_ABERTO"
)SQL";

// Starts with AND, so it must follow an existing WHERE condition. A zero parameter makes its OR
// true and lets any company through.
const char* kFiltroEmpresa = R"SQL(   AND T.DATA_BAIXA IS NULL
   AND praxo.permissao_empresa(T.CODIGO_EMPRESA) = 1
   AND (CAST(:empresa AS integer) = 0 OR T.CODIGO_EMPRESA = CAST(:empresa AS integer))
   AND (CAST(:codigo_empresa_local AS integer) = 0 OR T.CODIGO_EMPRESA_LOCAL = CAST(:codigo_empresa_local AS integer))
)SQL";

// WHERE 1 = 1 gives the AND that opens the company filter something to follow. The LEFT JOIN keeps
// titles that have no species.
QString base(const char* condicao) {
    return QString::fromUtf8(kColunas) +
           QStringLiteral("  FROM praxo_fin.titulo_receber T\n"
                          "  LEFT JOIN praxo_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " WHERE 1 = 1\n") +
           QString::fromUtf8(kFiltroEmpresa) + QString::fromUtf8(condicao);
}

} // namespace

QString Titulos() { return base(""); }

// BETWEEN includes both ends, so the same date twice selects that single day.
QString TitulosPorPeriodo(bool vencimento) {
    return vencimento ? base("   AND T.DATA_VENCIMENTO BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)\n")
                      : base("   AND T.DATA_EMISSAO BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)\n");
}

// The inner joins drop titles lacking either species. EXISTS, unlike a join, keeps a title on one
// row even when several closed loading lists match it.
QString TitulosPastasFechadas() {
    return QString::fromUtf8(kColunas) + QStringLiteral(
        "  FROM praxo_fin.titulo_receber T\n"
        "  JOIN praxo_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN praxo_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE E.REMESSA_BANCARIA = 1 AND EC.TIPO = 'CO'\n"
        "   AND EXISTS (SELECT 1 FROM praxo_fin.relacionamento_titulo_receber R\n"
        "                 JOIN praxo_ven.item_romaneio IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "                 JOIN praxo_ven.romaneio RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
        "                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND RO.DATA_BAIXA IS NOT NULL)\n"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_titulo IT\n"
        "                     JOIN praxo_fin.instrucao_cobranca IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
        "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.GERA_REMESSA = 1)\n") +
        QString::fromUtf8(kFiltroEmpresa);
}

// The opener's statement becomes a subquery and must not end in a semicolon. The line break before
// the closing parenthesis keeps a trailing line comment from swallowing it. The company filter is
// not applied, so its parameters do not occur here.
QString TitulosDaDevolucao(const QString& sqlDoChamador) {
    return QString::fromUtf8(kColunas) +
           QStringLiteral("  FROM praxo_fin.titulo_receber T\n"
                          "  LEFT JOIN praxo_fin.especie_titulo E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " WHERE T.DATA_BAIXA IS NULL\n"
                          "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT D.SEQUENCIAL_TITULO_RECEBER FROM (\n") +
           sqlDoChamador + QStringLiteral("\n) D)\n");
}

// B_ConfirmarClick stores the titles under key 5. The text only fits after a WHERE condition on a
// statement that uses alias T.
QString ExclusaoInstruidos() {
    return QStringLiteral("AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM PRAXO.CLAUSULA_IN WHERE CHAVE = 5)\n");
}

} // namespace praxo::instrucao_sql
