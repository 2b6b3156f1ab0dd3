/*
 * Builds each search as a Pesquisa value: the statement, the position of its result column counted
 * from 1, whether the statement takes :WordSearch, and the remaining parameters. Nothing is run
 * here; the caller passes the value on to the search window. The position has to follow the select
 * list, so a column added in front of the result shifts it.
 */
#include "PesquisasLiquidacao.h"

namespace praxo::liquidacao {

namespace {

// Rows of the local company (:empresa) and of the companies it is a branch of.
QString EmpresaOuFilial(const QString& alias) {
    // The subselect climbs from a branch to its parents, not down. If 3 is a branch of 1, :empresa
    // = 3 matches rows of 3 and of 1, while :empresa = 1 does not bring the rows of 3.
    return QStringLiteral("(%1.codigo_empresa = :empresa OR %1.codigo_empresa IN "
                          "(SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))")
        .arg(alias);
}

} // namespace

Pesquisa PesquisaContaCorrente(int tipoBaixa, int empresaLocal, bool comBanco) {
    // Without the bank %1 becomes empty and the column disappears. It is appended last, so the
    // account number stays in column 1 either way.
    const QString banco = comBanco ? QStringLiteral(", b.nome AS \"Banco\"") : QString();
    // A missing configuration row or a null setting counts as 0 and lets accounts of every company
    // through; just the value 1 applies the company condition. A null name is compared as an empty
    // text, so the pattern % still finds that account.
    return {QStringLiteral("SELECT cc.numero_conta AS \"Conta\", cc.nome AS \"Nome\", a.codigo_agencia AS \"Agência\"%1\n"
                           "  FROM praxo_fin.conta_corrente cc\n"
                           "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                           "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
                           " WHERE cc.ativa = 'S' AND upper(coalesce(cc.nome, '')) LIKE upper(:WordSearch)\n"
                           "   AND (coalesce((SELECT utiliza_empresa_local FROM praxo.config_praxo WHERE id = 1), 0) <> 1\n"
                           "        OR %2)\n"
                           "   AND pkg_tipo_baixa.permissao_conta_corrente(:tipo, cc.sequencial_conta_corrente) = 1\n"
                           " ORDER BY cc.numero_conta")
                .arg(banco, EmpresaOuFilial(QStringLiteral("cc"))),
            1, true, Params{{QStringLiteral("empresa"), empresaLocal}, {QStringLiteral("tipo"), tipoBaixa}}};
}

Pesquisa PesquisaHistoricoBancario() {
    return {QStringLiteral("SELECT descricao AS \"Descrição\", codigo_historico_bancario AS \"Código\"\n"
                           "  FROM praxo_fin.historico_bancario WHERE upper(descricao) LIKE upper(:WordSearch)\n"
                           " ORDER BY descricao"),
            2, true, {}};
}

Pesquisa PesquisaEspecieMovimento() {
    return {QStringLiteral("SELECT codigo_especie_movimento AS \"Espécie\", tipo AS \"Tipo\"\n"
                           "  FROM praxo_fin.especie_movimento WHERE tipo = 'C' ORDER BY codigo_especie_movimento"),
            1, false, {}};
}

Pesquisa PesquisaContaContabil(int empresaLocal) {
    return {QStringLiteral("SELECT c.descricao AS \"Descrição\", c.conta AS \"Conta Contábil\"\n"
                           "  FROM praxo_fis.conta_contabil c\n"
                           " WHERE upper(coalesce(c.descricao, '')) LIKE upper(:WordSearch) AND %1\n"
                           " ORDER BY c.conta")
                .arg(EmpresaOuFilial(QStringLiteral("c"))),
            2, true, Params{{QStringLiteral("empresa"), empresaLocal}}};
}

Pesquisa PesquisaBancoCheque() {
    return {QStringLiteral("SELECT nome AS \"Banco\", codigo_banco AS \"Código\" FROM praxo_fin.banco\n"
                           " WHERE upper(nome) LIKE upper(:WordSearch) ORDER BY nome"),
            2, true, {}};
}

Pesquisa PesquisaEmpenhoConversao(int empresa, bool planoUnificado) {
    QString sql = QStringLiteral("SELECT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\"\n"
                                 "  FROM praxo_ger.empenho e\n"
                                 "  JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                                 " WHERE g.tipo IN ('R', 'I') AND upper(e.descricao) LIKE upper(:WordSearch)\n");
    // Stays empty without the unified chart, because the statement then has no :empresa to fill.
    Params p;
    if (planoUnificado) {
        // The budget code is matched with the account number (conta), while the test for child
        // accounts takes the account's own key, codigo_conta_contabil.
        sql += QStringLiteral("   AND e.codigo_empenho IN (SELECT c.conta FROM praxo_fis.conta_contabil c\n"
                              "        WHERE %1 AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)\n")
                   .arg(EmpresaOuFilial(QStringLiteral("c")));
        p.Set(QStringLiteral("empresa"), empresa);
    }
    sql += QStringLiteral(" ORDER BY 2");
    return {sql, 2, true, p};
}

} // namespace praxo::liquidacao
