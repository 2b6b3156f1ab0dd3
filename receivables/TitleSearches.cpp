/*
 * Builds the SQL text, the result column and the bound values of the search behind each title code
 * field. PesquisaCampoTitulo is the dispatcher: it first tries the field names whose SQL has its
 * own builder, then the table of fixed searches, and returns nothing for a name found in neither.
 * Builders that narrow by context append a condition and set its parameter in the same branch, so
 * text and parameters have to be changed together. PesquisaContaCorrenteTitulo lies outside the
 * dispatcher, because its caller chooses the bank and the result column.
 */
#include "TitleSearches.h"

#include <QMap>

namespace praxo {

namespace {

// The result column counts from one: for CODIGO_EMPRESA it is 2, the code, after the name in
// column 1. In the table below `word` is true exactly where the SQL holds :wordsearch, so the two
// must change together.
struct Busca {
    const char* sql;
    int result;
    bool word;
};

// Both company fields share this text, and praxo.permissao_empresa has to return 1 for a company
// to be offered.
const char* const kEmpresas =
    "SELECT razao_social AS \"Empresa\", codigo_empresa AS \"Código\" FROM praxo_fis.empresa\n"
    " WHERE upper(razao_social) LIKE upper(:wordsearch) AND praxo.permissao_empresa(codigo_empresa) = 1";
// Nothing is selected from the entity, yet the inner join matters: a client without an entity row
// is not offered.
const char* const kClientes =
    "SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", c.cgc AS \"CGC\"\n"
    "  FROM praxo_fin.cliente c JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade\n"
    " WHERE upper(c.razao_social) LIKE upper(:wordsearch)";

// The fixed searches; the agents, commitments, cost objects and accounts narrow by the row.
const QMap<QString, Busca>& buscasFixas() {
    // Built once, on the first call, and kept for the life of the program, so the reference
    // returned and the iterators into it stay valid.
    static const QMap<QString, Busca> buscas = {
        {QStringLiteral("CODIGO_EMPRESA_LOCAL"), {kEmpresas, 2, true}},
        {QStringLiteral("CODIGO_EMPRESA"), {kEmpresas, 2, true}},
        {QStringLiteral("CODIGO_ESPECIE"), {"SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" FROM praxo_fin.especie_titulo ORDER BY descricao", 2, false}},
        {QStringLiteral("CODIGO_CLIENTE"), {kClientes, 2, true}},
        {QStringLiteral("CODIGO_CEDENTE"), {kClientes, 2, true}},
        {QStringLiteral("CODIGO_CLIENTE_EMITENTE"), {"SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\" FROM praxo_fin.cliente c JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade WHERE upper(c.razao_social) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_INDICE"), {"SELECT descricao AS \"Descricao\", codigo_indice AS \"Código\" FROM praxo_fin.indice", 2, false}},
    };
    return buscas;
}

Pesquisa pesquisaRepresentante(const ContextoPesquisaTitulo& c) {
    QString sql = QStringLiteral(
        "SELECT r.razao_social AS \"Razão Social\", r.codigo_representante AS \"Código\"\n"
        "  FROM praxo_fin.representante r JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade\n"
        " WHERE upper(r.razao_social) LIKE upper(:wordsearch)");
    Params p;
    // The condition and its parameter go together: without the filter the SQL has no :cliente and
    // none is set. With the filter on and a null client the comparison matches nothing, so no
    // agent is offered.
    if (c.filtraAgente) {
        sql += QStringLiteral("\n   AND r.codigo_representante IN (SELECT cr.codigo_representante FROM praxo_fin.cliente_representante cr\n"
                              "                                   WHERE cr.codigo_cliente = :cliente)");
        p.Set(QStringLiteral("cliente"), c.cliente);
    }
    return {sql, 2, true, p};
}

// Through the fifth-generation dialog: searched by description, "Contendo".
Pesquisa pesquisaObjetoCusto(const ContextoPesquisaTitulo& c) {
    QString sql = QStringLiteral("SELECT o.descricao AS \"Descrição\", o.codigo_objeto_custo AS \"Código\"\n"
                                 "  FROM praxo_ger.objeto_custo o\n"
                                 " WHERE o.ativo = 1");
    Params p;
    // A null account leaves the text at the active cost objects alone. Otherwise only objects
    // linked to that account remain, still active ones, since the condition is added with AND.
    if (!c.contaContabil.isNull()) {
        sql += QStringLiteral("\n   AND o.codigo_objeto_custo IN (SELECT l.codigo_objeto_custo FROM praxo_fis.conta_contabil_objeto_custo l\n"
                              "                                  WHERE l.codigo_conta_contabil = :conta_contabil)");
        p.Set(QStringLiteral("conta_contabil"), c.contaContabil);
    }
    Pesquisa r{sql, 2, true, p};
    // These two preset the dialog and lie outside the four values of the initializer, so they are
    // assigned afterwards.
    r.campoPadrao = 1;
    r.operadorPadrao = 3;
    return r;
}

} // namespace

// The alias replaces both %1 marks: "cc" gives "(cc.codigo_empresa = :empresa OR cc.codigo_empresa
// IN (...))". It is pasted in as text, so it must be an alias of the surrounding query, and the
// caller must set "empresa" once for both uses. The outer brackets keep the OR together when the
// condition is joined with AND.
QString EmpresaOuFilialTitulo(const QString& alias) {
    return QStringLiteral("(%1.codigo_empresa = :empresa OR %1.codigo_empresa IN "
                          "(SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))")
        .arg(alias);
}

Pesquisa PesquisaEmpenhoTitulo(bool planoUnificado, const QVariant& empresa) {
    QString sql = QStringLiteral(
        "SELECT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\"\n"
        "  FROM praxo_ger.empenho e JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
        " WHERE g.tipo IN ('R', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\n"
        "   AND upper(e.descricao) LIKE upper(:wordsearch)");
    Params p;
    // With the unified chart a commitment must have the code of a ledger account without children
    // (possui_filhos = 0) at the company or at one it is a branch of.
    if (planoUnificado) {
        sql += QStringLiteral("\n   AND e.codigo_empenho IN (SELECT cc.conta FROM praxo_fis.conta_contabil cc\n"
                              "                             WHERE %1\n"
                              "                               AND pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0)")
                   .arg(EmpresaOuFilialTitulo(QStringLiteral("cc")));
        p.Set(QStringLiteral("empresa"), empresa);
    }
    // Added last because the optional condition above still belongs to the WHERE clause.
    sql += QStringLiteral("\n ORDER BY e.codigo_empenho");
    return {sql, 2, true, p};
}

// Here the key is the first column, so the result is 1 where the neighbouring searches use 2.
Pesquisa PesquisaEspecieCobrancaTitulo() {
    return {QStringLiteral("SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM praxo_fin.especie_cobranca\n"
                           " WHERE upper(descricao) LIKE upper(:wordsearch)"),
            1, true, {}};
}

Pesquisa PesquisaBancoTitulo() {
    return {QStringLiteral("SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM praxo_fin.banco WHERE upper(nome) LIKE upper(:wordsearch)"),
            2, true, {}};
}

Pesquisa PesquisaContaCorrenteTitulo(const QVariant& banco, const std::optional<QVariant>& empresaLocal, int resultado) {
    // The coalesce keeps accounts without a name: a null name would never satisfy LIKE, whereas an
    // empty one still matches a bare "%".
    QString sql = QStringLiteral(
        "SELECT cc.numero_conta AS \"Conta\", cc.nome AS \"Nome\", b.nome AS \"Banco\", a.nome AS \"Agência\",\n"
        "       cc.sequencial_conta_corrente AS \"ID\"\n"
        "  FROM praxo_fin.conta_corrente cc\n"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
        " WHERE a.codigo_banco = CAST(:banco AS integer) AND upper(coalesce(cc.nome, '')) LIKE upper(:wordsearch)");
    Params p{{QStringLiteral("banco"), banco}};
    // An absent company and a null one differ: absent leaves the condition out and offers all the
    // bank's accounts, while a present but null value adds it and matches no account.
    if (empresaLocal) {
        sql += QStringLiteral("\n   AND ") + EmpresaOuFilialTitulo(QStringLiteral("cc"));
        p.Set(QStringLiteral("empresa"), *empresaLocal);
    }
    return {sql, resultado, true, p};
}

// The empty context switches every narrowing off: agents of all clients, commitments without the
// ledger test and all active cost objects.
std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field) { return PesquisaCampoTitulo(field, {}); }

std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field, const ContextoPesquisaTitulo& contexto) {
    if (field == QLatin1String("CODIGO_REPRESENTANTE"))
        return pesquisaRepresentante(contexto);
    if (field == QLatin1String("CODIGO_EMPENHO"))
        return PesquisaEmpenhoTitulo(contexto.planoUnificado, contexto.empresa);
    if (field == QLatin1String("CODIGO_OBJETO_CUSTO"))
        return pesquisaObjetoCusto(contexto);
    if (field == QLatin1String("ID_ESPECIE_COBRANCA"))
        return PesquisaEspecieCobrancaTitulo();
    if (field == QLatin1String("CODIGO_BANCO"))
        return PesquisaBancoTitulo();
    // Names are compared exactly, so a lower-case field name finds nothing.
    const auto it = buscasFixas().constFind(field);
    if (it == buscasFixas().constEnd())
        return std::nullopt;
    return Pesquisa{QString::fromUtf8(it->sql), it->result, it->word, {}};
}

} // namespace praxo
