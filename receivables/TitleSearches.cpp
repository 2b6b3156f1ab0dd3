#include "TitleSearches.h"

#include <QMap>

namespace praxo {

namespace {

struct Busca {
    const char* sql;
    int result;
    bool word;
};

} // namespace

std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field) {
    static const QMap<QString, Busca> buscas = {
        {QStringLiteral("CODIGO_EMPRESA_LOCAL"), {"SELECT razao_social AS \"Empresa\", codigo_empresa AS \"Código\" FROM praxo_fis.empresa WHERE upper(razao_social) LIKE upper(:wordsearch) AND praxo.permissao_empresa(codigo_empresa) = 1", 2, true}},
        {QStringLiteral("CODIGO_EMPRESA"), {"SELECT razao_social AS \"Empresa\", codigo_empresa AS \"Código\" FROM praxo_fis.empresa WHERE upper(razao_social) LIKE upper(:wordsearch) AND praxo.permissao_empresa(codigo_empresa) = 1", 2, true}},
        {QStringLiteral("CODIGO_ESPECIE"), {"SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" FROM praxo_fin.especie_titulo ORDER BY descricao", 2, false}},
        {QStringLiteral("CODIGO_CLIENTE"), {"SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", c.cgc AS \"CGC\" FROM praxo_fin.cliente c JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade WHERE upper(c.razao_social) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_CEDENTE"), {"SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", c.cgc AS \"CGC\" FROM praxo_fin.cliente c JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade WHERE upper(c.razao_social) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_CLIENTE_EMITENTE"), {"SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\" FROM praxo_fin.cliente c JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade WHERE upper(c.razao_social) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_REPRESENTANTE"), {"SELECT r.razao_social AS \"Razão Social\", r.codigo_representante AS \"Código\" FROM praxo_fin.representante r JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade WHERE upper(r.razao_social) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_EMPENHO"), {"SELECT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\" FROM praxo_ger.empenho e JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho WHERE g.tipo IN ('R', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND upper(e.descricao) LIKE upper(:wordsearch) ORDER BY e.codigo_empenho", 2, true}},
        {QStringLiteral("CODIGO_OBJETO_CUSTO"), {"SELECT descricao AS \"Descrição\", codigo_objeto_custo AS \"Código\" FROM praxo_ger.objeto_custo WHERE ativo = 1 AND upper(descricao) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("ID_ESPECIE_COBRANCA"), {"SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM praxo_fin.especie_cobranca WHERE upper(descricao) LIKE upper(:wordsearch)", 1, true}},
        {QStringLiteral("CODIGO_BANCO"), {"SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM praxo_fin.banco WHERE upper(nome) LIKE upper(:wordsearch)", 2, true}},
        {QStringLiteral("CODIGO_INDICE"), {"SELECT descricao AS \"Descricao\", codigo_indice AS \"Código\" FROM praxo_fin.indice", 2, false}},
    };
    const auto it = buscas.constFind(field);
    if (it == buscas.constEnd())
        return std::nullopt;
    return Pesquisa{QString::fromUtf8(it->sql), it->result, it->word, {}};
}

} // namespace praxo
