/*
 * Builds the SQL text of a payables list and the tables that describe its optional filters. The
 * statement wraps one wide query per title in an outer select whose WHERE clause is cut into named
 * CRITERIO blocks. The search fields tie what a user can search on to the numbered blocks and
 * their bind names, the block list names the blocks in the text, and the status function picks the
 * lettered blocks for a mix of open, paid and overdue. Nothing here runs the statement or removes
 * blocks, so the names and their order must stay in step across these functions.
 */
#include "PayableListSql.h"

#include "forms/base/SearchOperators.h"

namespace praxo {

// The inner query computes the columns and the outer one filters them through x, because a WHERE
// clause cannot use aliases of its own select list, such as favorecido or retorno. WHERE 1 = 1
// lets a block start with AND whichever others remain. Unwanted blocks have to be taken out before
// execution: A demands a null data_baixa and D a filled one, so keeping both returns no rows. The
// two empresas_permitidas tests sit inside the inner query, outside the blocks, so dropping
// criteria never lifts them. HOJE, CHAVE, USUARIO, EMPRESA and the three status parameters are
// also read in the inner select, so they stay bound even without their blocks.
QString PayableListSql() {
    // When codigo_indice differs from cfg.moeda_nacional, amounts are converted: valor 1000 with
    // 400 settled at a rate of 5 leaves 600 in valor_atualizado_dolar and 3000 in
    // valor_atualizado. For valor_titulo a title of origem T prefers its contract rate, so 5.2
    // gives 5200. Without a cfg row the comparison is null and the ELSE branch treats the title as
    // national. The nullif turns a zero rate into null instead of a division error. The ov, ap, pg
    // and vt subqueries aggregate without GROUP BY, so they yield one row per title and cannot
    // multiply the list.
    return QStringLiteral(R"(/*PRG #4043*/ SELECT *
  FROM (SELECT t.*,
               CASE WHEN t.codigo_indice <> cfg.moeda_nacional
                    THEN t.valor * CASE WHEN t.origem = 'T' AND cc.valor_cambio IS NOT NULL THEN cc.valor_cambio
                                        ELSE ix.cotacao END
                    ELSE t.valor END AS valor_titulo,
               et.codigo_especie, et.descricao AS descricao_especie_titulo,
               f.razao_social AS favorecido,
               i.mascara, i.cifra, i.descricao AS descricao_indice,
               to_char(CAST(:HOJE AS date), 'DD/MM/YYYY') || ' - '
                 || to_char(ix.cotacao, 'FM9990D000') AS cotacao_dia,
               vt.valor_atualizado AS valor_liquido,
               CASE WHEN t.codigo_indice <> cfg.moeda_nacional
                    THEN (t.valor - round(vt.valor_liquidado, 2))
                         * ix.cotacao
                    ELSE vt.valor_atualizado END AS valor_atualizado,
               CASE WHEN t.codigo_indice <> cfg.moeda_nacional
                    THEN t.valor - round(vt.valor_liquidado, 2)
                    ELSE vt.valor_atualizado
                         / nullif(ix.cotacao, 0) END AS valor_atualizado_dolar,
               round(vt.valor_liquidado, 2) AS valor_liquido_dolar,
               vt.valor_aberto AS valor_aberto,
               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.cgc ELSE f.cgc END AS cgc_fornecedor,
               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.razao_social ELSE f.razao_social END AS razao_social_fornecedor,
               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.tipo_pessoa ELSE f.tipo_pessoa END AS tipo_pessoa_fornecedor,
               coalesce(t.codigo_cliente, t.codigo_fornecedor) AS codigo_cliente_fornecedor,
               ap.usuario_visto, ap.data_visto, ap.usuario_aprovacao, ap.data_aprovacao,
               coalesce(ap.existe_aprovacao, 0) AS existe_aprovacao, coalesce(ap.existe_visto, 0) AS existe_visto,
               CASE t.situacao_aprovacao WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado' WHEN 'A' THEN 'Aprovado'
                    WHEN 'R' THEN 'Não Aprovado' END AS situacao,
               CASE WHEN t.data_baixa IS NULL AND EXISTS (SELECT 1 FROM praxo_fin.item_pagamento_eletronico ip
                                                           WHERE ip.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                                             AND ip.retorno IS NULL)
                    THEN 1 ELSE 0 END AS retorno,
               f.codigo_banco AS codigo_banco_f, f.codigo_agencia AS codigo_agencia_f, f.digito_agencia AS digito_agencia_f,
               f.conta_corrente_fornecedor AS conta_corrente_f, f.digito_conta_corrente AS digito_conta_corrente_f,
               f.nome_fantasia AS nome_fantasia_fornecedor,
               fv.razao_social AS razao_favorecido,
               emp.razao_social AS razao_social_empresa, loc.razao_social AS razao_social_local, b.nome AS nome_banco,
               to_char(t.data_redirecionamento, 'DD/MM/YYYY HH24:MI:SS') AS data_hora_redirecionamento,
               CASE t.tipo_desconto WHEN 'P' THEN '%' WHEN 'V' THEN '$' END AS desc_tipo_desconto,
               (SELECT CASE WHEN count(DISTINCT m.descricao_modalidade) > 1 THEN 'DIVERSAS' ELSE max(m.descricao_modalidade) END
                  FROM praxo_fin.titulo_pagar_modalidade m
                 WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar) AS descricao_modalidade_pagamento,
               pg.codigo_banco_pagamento, pg.codigo_agencia_pagamento, pg.numero_conta_pagamento, pg.documento_pagamento,
               (SELECT count(*) FROM praxo_fin.contrato_cambio x
                 WHERE x.sequencial_titulo_pagar = t.sequencial_titulo_pagar) AS contrato_cambio,
               CASE WHEN t.origem = 'T' AND cc.valor_cambio IS NOT NULL THEN cc.valor_cambio
                    ELSE ix.cotacao END AS valor_cambio,
               ix.cotacao AS cotacao_hoje,
               t.valor AS valor_total,
               ov.numero_ordem_venda, ov.numero_referencia_frigorifico, ov.numero_referencia_cliente,
               coalesce(ce.cnpj_cpf, fe.cgc) AS cgc_favorecido,
               coalesce(CAST(coalesce(ce.codigo_banco, fe.codigo_banco) AS varchar), '') || '-' || coalesce(bce.nome, bfe.nome, '') AS banco_fav,
               coalesce(CAST(ce.codigo_agencia AS varchar), CAST(fe.codigo_agencia AS varchar), '') || '-' || coalesce(ce.digito_agencia, fe.digito_agencia, '') AS codigo_agencia_fav,
               coalesce(CAST(ce.conta_corrente AS varchar), CAST(fe.conta_corrente_fornecedor AS varchar), '') || '-' || coalesce(ce.digito_conta, fe.digito_conta_corrente, '') AS conta_corrente_fav,
               coalesce(ce.tipo_pessoa, fe.tipo_pessoa) AS tipo_pessoa_favorecido_cce,
               coalesce(ce.codigo_banco, fe.codigo_banco) AS codigo_banco_favorecido_cce,
               coalesce(CAST(ce.conta_corrente AS varchar), CAST(fe.conta_corrente_fornecedor AS varchar)) AS conta_favorecido_cce,
               coalesce(ce.digito_conta, fe.digito_conta_corrente) AS digito_conta_favorecido_cce,
               coalesce(CAST(ce.codigo_agencia AS varchar), CAST(fe.codigo_agencia AS varchar)) AS agencia_favorecido_cce,
               coalesce(ce.digito_agencia, fe.digito_agencia) AS digito_agencia_cce,
               CAST(:ABERTO AS varchar) AS p_aberto, CAST(:VENCIDO AS varchar) AS p_vencido,
               CAST(:LIQUIDADO AS varchar) AS p_liquidado, CAST(:CHAVE AS numeric) AS p_chave,
               CAST(:HOJE AS date) AS p_hoje, CAST(:USUARIO AS varchar) AS usuario, CAST(:EMPRESA AS integer) AS p_empresa
          FROM praxo_fin.titulo_pagar t
          JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
          JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
          JOIN praxo_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa
          JOIN praxo_fis.empresa loc ON loc.codigo_empresa = t.codigo_empresa_local
          LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
          -- Once per title: the rate and the amounts each feed several columns (OFFSET 0 and the
          -- aggregate keep the planner from copying them into every column that reads them). The
          -- amounts are one row per title, so a statement that reads none of them (the list's
          -- keys) leaves them out.
          CROSS JOIN LATERAL (SELECT praxo_fin.valor_indice(t.codigo_indice, CAST(:HOJE AS date)) AS cotacao OFFSET 0) ix
          LEFT JOIN LATERAL (SELECT max(v.valor_liquidado) AS valor_liquidado, max(v.valor_aberto) AS valor_aberto,
                                    max(v.valor_atualizado) AS valor_atualizado
                               FROM pkg_titulo_pagar.valores_titulo(t.sequencial_titulo_pagar, CAST(:HOJE AS date)) v) vt ON true
          LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
          LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
          LEFT JOIN praxo_mat.fornecedor fv ON fv.codigo_fornecedor = t.codigo_favorecido
          LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente
          LEFT JOIN praxo_fin.contrato_cambio cc ON cc.id_contrato_cambio = t.id_contrato_cambio
          LEFT JOIN praxo_fin.conta_corrente_entidade ce ON ce.id_conta_corrente_entidade = t.id_conta_corrente_entidade
          LEFT JOIN praxo_mat.fornecedor fe ON fe.id_entidade = ce.id_entidade_favorecido
          LEFT JOIN praxo_fin.banco bce ON bce.codigo_banco = ce.codigo_banco
          LEFT JOIN praxo_fin.banco bfe ON bfe.codigo_banco = fe.codigo_banco
          -- The sales orders the entry invoice bills (an instalment row names its own invoice).
          LEFT JOIN LATERAL (
               SELECT left(string_agg(DISTINCT o.numero_ordem_venda, ','), 100) AS numero_ordem_venda,
                      left(string_agg(DISTINCT o.numero_referencia_frigorifico, ','), 100) AS numero_referencia_frigorifico,
                      left(string_agg(DISTINCT o.numero_referencia_cliente, ','), 100) AS numero_referencia_cliente
                 FROM praxo_mat.nota_entrada_invoice ni
                 JOIN praxo_ven.invoice iv ON iv.id_invoice = ni.id_invoice
                 JOIN praxo_ven.ordem_venda o ON o.id_ordem_venda = iv.id_ordem_venda
                WHERE ni.sequencial_nota_entrada = coalesce(
                        (SELECT max(vn.sequencial_nota_entrada) FROM praxo_mat.vencimentos_nota vn
                          WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar),
                        t.sequencial_nota_entrada)) ov ON true
          LEFT JOIN LATERAL (
               SELECT max(a.usuario) FILTER (WHERE a.tipo = 'V' AND a.data = v.ultima) AS usuario_visto,
                      to_char(max(a.data) FILTER (WHERE a.tipo = 'V'), 'DD/MM/YYYY HH24:MI:SS') AS data_visto,
                      max(a.usuario) FILTER (WHERE a.tipo = 'A' AND a.data = v.ultima_a) AS usuario_aprovacao,
                      to_char(max(a.data) FILTER (WHERE a.tipo = 'A'), 'DD/MM/YYYY HH24:MI:SS') AS data_aprovacao,
                      count(*) FILTER (WHERE a.tipo = 'A') AS existe_aprovacao,
                      count(*) FILTER (WHERE a.tipo = 'V') AS existe_visto
                 FROM praxo_fin.titulo_pagar_aprovacao a
                 CROSS JOIN (SELECT max(x.data) FILTER (WHERE x.tipo = 'V') AS ultima,
                                    max(x.data) FILTER (WHERE x.tipo = 'A') AS ultima_a
                               FROM praxo_fin.titulo_pagar_aprovacao x
                              WHERE x.sequencial_titulo_pagar = t.sequencial_titulo_pagar) v
                WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar) ap ON true
          LEFT JOIN LATERAL (
               SELECT CASE WHEN count(DISTINCT ag.codigo_banco) > 1 THEN 'DIVERSOS'
                           ELSE CAST(coalesce(max(ag.codigo_banco), 0) AS varchar) END AS codigo_banco_pagamento,
                      CASE WHEN count(DISTINCT ag.codigo_agencia) > 1 THEN 'DIVERSAS'
                           ELSE coalesce(max(ag.codigo_agencia), '0') END AS codigo_agencia_pagamento,
                      CASE WHEN count(DISTINCT c.numero_conta) > 1 THEN 'DIVERSAS'
                           ELSE CAST(coalesce(max(c.numero_conta), 0) AS varchar) END AS numero_conta_pagamento,
                      CASE WHEN count(DISTINCT mb.sequencial_movimento_bancario) > 1 THEN 'DIVERSOS'
                           ELSE max('(' || coalesce(mb.codigo_especie_movimento, '') || ') ' || coalesce(mb.documento, '')) END
                        AS documento_pagamento
                 FROM praxo_fin.pagamento_titulo p
                 LEFT JOIN praxo_fin.movimento_bancario mb ON mb.sequencial_movimento_bancario = p.sequencial_movimento_bancario
                 LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = mb.sequencial_conta_corrente
                 LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = c.sequencial_agencia
                WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar) pg ON true
         WHERE t.codigo_empresa IN (SELECT pe.codigo_empresa FROM praxo.empresas_permitidas pe)
           AND t.codigo_empresa_local IN (SELECT pe.codigo_empresa FROM praxo.empresas_permitidas pe)) x
/* Clausula WHERE */
 WHERE 1 = 1
/*CRITERIO-00(I)*/ AND x.numero_titulo == :NUMERO_TITULO /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND x.sequencial_titulo_pagar == :CHAVE /*CRITERIO-01(F)*/
/*CRITERIO-02(I)*/ AND x.codigo_especie == :CODIGO_ESPECIE /*CRITERIO-02(F)*/
/*CRITERIO-03(I)*/ AND x.numero_titulo_banco == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
/*CRITERIO-04(I)*/ AND x.favorecido == :FAVORECIDO /*CRITERIO-04(F)*/
/*CRITERIO-05(I)*/ AND x.nome_fantasia_fornecedor == :NOME_FANTASIA /*CRITERIO-05(F)*/
/*CRITERIO-06(I)*/ AND x.data_emissao == CAST(:DATA_EMISSAO AS date) /*CRITERIO-06(F)*/
/*CRITERIO-07(I)*/ AND x.data_vencimento == CAST(:DATA_VENCIMENTO AS date) /*CRITERIO-07(F)*/
/*CRITERIO-08(I)*/ AND x.data_baixa == CAST(:DATA_BAIXA AS date) /*CRITERIO-08(F)*/
/*CRITERIO-09(I)*/ AND x.valor == CAST(:VALOR AS numeric) /*CRITERIO-09(F)*/
/*CRITERIO-10(I)*/ AND CAST(x.codigo_fornecedor AS varchar) == :CODIGO_FORNECEDOR /*CRITERIO-10(F)*/
/*CRITERIO-11(I)*/ AND x.numero_ordem_venda == :NUMERO_ORDEM_VENDA /*CRITERIO-11(F)*/
/*CRITERIO-12(I)*/ AND x.numero_referencia_frigorifico == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-12(F)*/
/*CRITERIO-13(I)*/ AND x.numero_referencia_cliente == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-13(F)*/
/*CRITERIO-A(I)*/ AND x.data_baixa IS NULL /*CRITERIO-A(F)*/
/*CRITERIO-B(I)*/ AND x.data_vencimento >= CAST(:HOJE AS date) /*CRITERIO-B(F)*/
/*CRITERIO-C(I)*/ AND x.data_vencimento < CAST(:HOJE AS date) /*CRITERIO-C(F)*/
/*CRITERIO-D(I)*/ AND x.data_baixa > DATE '1500-01-01' /*CRITERIO-D(F)*/
/*CRITERIO-F(I)*/ AND (x.data_vencimento >= CAST(:HOJE AS date) OR x.data_baixa > DATE '1500-01-01') /*CRITERIO-F(F)*/
/*CRITERIO-R(I)*/ AND x.retorno = 1 /*CRITERIO-R(F)*/
/*CRITERIO-U(I)*/ AND upper(x.usuario_criacao) = upper(CAST(:USUARIO AS varchar)) /*CRITERIO-U(F)*/
/*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM praxo_fin.especie_titulo_usuario eu WHERE eu.sequencial_especie_titulo = x.sequencial_especie_titulo AND upper(eu.usuario) = upper(CAST(:USUARIO AS varchar))) /*CRITERIO-U2(F)*/
/*CRITERIO-E(I)*/ AND x.codigo_empresa = CAST(:EMPRESA AS integer) /*CRITERIO-E(F)*/
/* Clausula ORDER BY */
 ORDER BY x.data_vencimento, x.sequencial_titulo_pagar)");
}

// A field's position is its block number: entry 7, Data_Vencimento, belongs to CRITERIO-07 and
// binds DATA_VENCIMENTO. Inserting, removing or reordering an entry therefore means changing the
// SQL blocks and the count in PayableListBlocks too. The second value must match the parameter
// inside that block. In those blocks == is not a built-in PostgreSQL operator, so a kept block
// needs a real one put in its place before the statement runs.
const QList<PayableSearchField>& PayableSearchFields() {
    // CODIGO_FORNECEDOR is Text because its block casts the column to varchar before comparing,
    // whereas CHAVE and VALOR are compared as numbers. FAVORECIDO searches the name of the
    // supplier joined on codigo_fornecedor; the one joined on codigo_favorecido appears as
    // razao_favorecido and has no search field. The last three fields compare against comma-joined
    // lists cut to 100 characters, so a title with orders 10 and 12 is matched as the single text
    // 10,12.
    static const QList<PayableSearchField> fields = {
        {"Numero_Titulo", "NUMERO_TITULO", PayableSearchKind::Text},
        {"Sequencial_Titulo_Pagar", "CHAVE", PayableSearchKind::Number},
        {"Codigo_Especie", "CODIGO_ESPECIE", PayableSearchKind::Text},
        {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", PayableSearchKind::Text},
        {"Favorecido", "FAVORECIDO", PayableSearchKind::Text},
        {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", PayableSearchKind::Text},
        {"Data_Emissao", "DATA_EMISSAO", PayableSearchKind::Date},
        {"Data_Vencimento", "DATA_VENCIMENTO", PayableSearchKind::Date},
        {"Data_Baixa", "DATA_BAIXA", PayableSearchKind::Date},
        {"Valor", "VALOR", PayableSearchKind::Number},
        {"Código Fornecedor", "CODIGO_FORNECEDOR", PayableSearchKind::Text},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", PayableSearchKind::Text},
        {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", PayableSearchKind::Text},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", PayableSearchKind::Text},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return fields;
}

// Hands on the shared operator list by reference, so this search offers the same operators as
// other users of that list.
const QStringList& PayableSearchOperators() { return OperadoresPesquisa(); }

// Gives the marker names without their (I) and (F) suffixes, the numbered ones first and the
// lettered ones after. A block added to the SQL must be added here as well, or code that walks
// this list to find removable blocks will not know about it. CRITERIO-U is also the beginning of
// CRITERIO-U2, so a lookup in the SQL has to include the suffix to tell the two apart.
const QStringList& PayableListBlocks() {
    static const QStringList blocks = [] {
        QStringList b;
        // The bound equals the number of entries in PayableSearchFields and must change with it.
        for (int i = 0; i < 14; ++i)
            b << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        // These blocks have no search field. A to F test payment and due date and are chosen by
        // PayableStatusBlocks, while R, U, U2 and E test a pending return, the creating user, the
        // user's title kinds and the company.
        for (const char* s : {"A", "B", "C", "D", "F", "R", "U", "U2", "E"})
            b << QStringLiteral("CRITERIO-") + QLatin1String(s);
        return b;
    }();
    return blocks;
}

// Returns the blocks to keep for the status choice; they are joined by AND in the SQL, so a choice
// that needs OR must have a block of its own. Due dates are compared with HOJE, and a title due
// that very day counts as not yet overdue. A null data_vencimento fails both B and C.
QStringList PayableStatusBlocks(bool aberto, bool liquidado, bool vencido) {
    // Packs the three flags into one number so that each combination is a single case: open and
    // overdue without paid gives 4 + 1 = 5.
    const int key = (aberto ? 4 : 0) | (liquidado ? 2 : 0) | (vencido ? 1 : 0);
    switch (key) {
    case 4: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};  // unpaid, due today or later
    // B and D together would demand both conditions, hence the combined block. With HOJE at 10
    // May, an unpaid title due on 20 May and a paid one due on 5 May are listed, but an unpaid one
    // due on 5 May is not.
    case 6: return {QStringLiteral("CRITERIO-F")};                                 // due today or later, or paid
    // Open and overdue together cover both sides of HOJE, so no due date test is needed.
    case 5: return {QStringLiteral("CRITERIO-A")};                                 // unpaid
    // A null data_baixa makes the comparison null, which drops unpaid titles without a separate
    // null test.
    case 2: return {QStringLiteral("CRITERIO-D")};                                 // paid
    // C looks at the due date alone, so both paid and unpaid titles due before HOJE come through.
    case 3: return {QStringLiteral("CRITERIO-C")};                                 // due before today
    case 1: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};  // unpaid and overdue
    // Reached with no flag set (0) and with all three set (7); both leave the status unfiltered.
    default: return {};                                                             // every title
    }
}

} // namespace praxo
