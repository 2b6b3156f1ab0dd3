/*
 * Builds the SELECT behind the list of receivable titles and decides which of its optional
 * conditions apply. The statement is one constant text whose conditions sit between comment
 * markers such as CRITERIO-A(I) and CRITERIO-A(F). Opening the list switches them all off and then
 * switches the wanted ones on by name: letters for user, company and status, numbers for the
 * search fields. The row order comes from the same test that chooses reading by key block, so the
 * two cannot drift apart. Parameter values are supplied separately and must also cover those used
 * in the select list.
 */
#include "TitleListSql.h"

#include "database/SqlText.h"

namespace praxo {

// The joined SELECT is wrapped as x so that the conditions can name aliases such as codigo_especie
// or nota_saida, which a WHERE on the same level could not see. The 1 = 1 lets every block begin
// with AND, whichever ones are on. The joins to empresas_permitidas, empresa, empenho and
// especie_titulo are inner, so a title without a match there drops out; the LEFT JOINs keep the
// title and leave nulls.
QString TitleListSql() {
    // The coalesce to -1 matters in the NOT IN lists: a null among them would keep the test from
    // ever being true. For a title in an index outside the three configured, worth 1000 with 400
    // settled and a rate of 5, valor_aberto is (1000 - 400) * 5 = 3000; the rest, those with a
    // null index included, go to the package. When the rate for :HOJE is 0, cotacao_hoje takes the
    // day before. A null situacao_aprovacao counts as approved, with the creation date and user
    // standing as the approval's.
    return QStringLiteral(R"(SELECT *
  FROM (SELECT 0 AS "check",
               t.sequencial_titulo_receber AS chave,
               t.*,
               em.razao_social AS emitente,
               et.codigo_especie, et.descricao AS descricao_especie_titulo,
               c.nome_fantasia AS nome_fantasia_cliente, c.razao_social AS razao_social_cliente,
               c.id_entidade, c.cgc AS cliente_cnpj, c.cidade AS cidade_cliente,
               ce.nome_fantasia AS nome_fantasia_cedente, ce.razao_social AS razao_social_cedente,
               r.razao_social AS razao_social_representante,
               e.descricao AS descricao_empenho,
               lo.razao_social AS razao_social_empresa_origem,
               emp.razao_social AS razao_social_empresa,
               emp.cnpj AS empresa_cnpj, emp.razao_social AS empresa_razao_social, emp.endereco AS empresa_endereco,
               emp.cep AS empresa_cep, emp.uf AS empresa_uf, emp.cidade AS empresa_cidade,
               i.descricao AS descricao_indice, i.mascara, i.cifra,
               ec.descricao AS descricao_especie_cobranca, ec.tipo AS tipo_cobranca,
               oc.descricao AS descricao_objeto_custo,
               cc.numero_conta, cc.nome AS nome_conta_corrente,
               ccr.numero_conta AS numero_conta_corres, ccr.nome AS nome_conta_corres,
               b.nome AS nome_banco, bc.nome AS nome_banco_correspondente,
               (SELECT n.cifra FROM praxo_fin.indice n WHERE n.codigo_indice = cfg.moeda_nacional) AS cifra_moeda_nacional,
               substr(coalesce(c.razao_social, e.descricao), 1, 40) AS descricao_titulo,
               substr(coalesce(c.razao_social, e.descricao), 1, 40) AS favorecido,
               ns.numero_nota AS nota_saida, CAST(NULL AS varchar) AS especie_nota, ns.serie AS serie_nota,
               CAST(NULL AS varchar) AS numero_invoice, CAST(NULL AS numeric) AS numero_ordem_venda,
               CAST(NULL AS varchar) AS numero_referencia_frigorifico, CAST(NULL AS varchar) AS numero_referencia_cliente,
               t.valor - coalesce(t.valor_recebido, 0) AS valor_liquido,
               CASE WHEN t.origem = 'F' AND t.valor_cambio_faturamento IS NOT NULL THEN t.valor_cambio_faturamento
                    ELSE praxo_fin.valor_indice(t.codigo_indice, t.data_emissao) END AS valor_cambio,
               CASE WHEN coalesce(t.codigo_indice, cfg.moeda_nacional) <> cfg.moeda_nacional
                    THEN t.valor * praxo_fin.valor_indice(t.codigo_indice, t.data_emissao)
                    ELSE t.valor END AS valor_convertido,
               t.valor AS valor_total_convertido,
               CASE WHEN t.codigo_indice NOT IN (cfg.moeda_nacional, coalesce(cfg.moeda_estrangeira1, -1), coalesce(cfg.moeda_estrangeira2, -1))
                    THEN (t.valor - round(pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, :HOJE, t.codigo_indice), 2))
                         * praxo_fin.valor_indice(t.codigo_indice, :HOJE)
                    ELSE pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) END AS valor_atualizado,
               CASE WHEN t.codigo_indice NOT IN (cfg.moeda_nacional, coalesce(cfg.moeda_estrangeira1, -1), coalesce(cfg.moeda_estrangeira2, -1))
                    THEN (t.valor - round(pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, :HOJE, t.codigo_indice), 2))
                         * praxo_fin.valor_indice(t.codigo_indice, :HOJE)
                    ELSE pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) END AS valor_aberto,
               pkg_titulo_receber.valor_cancelado(t.sequencial_titulo_receber) AS valor_cancelado,
               pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, current_date, t.codigo_indice) AS valor_recebido_grid,
               CASE WHEN praxo_fin.valor_indice(t.codigo_indice, :HOJE) = 0
                    THEN praxo_fin.valor_indice(t.codigo_indice, CAST(:HOJE AS date) - 1)
                    ELSE praxo_fin.valor_indice(t.codigo_indice, :HOJE) END AS cotacao_hoje,
               CASE t.situacao_aprovacao WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'
                    WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END AS descricao_situacao_aprovacao,
               coalesce(t.situacao_aprovacao, 'A') AS situacao_aprova,
               CASE WHEN t.situacao_aprovacao IS NULL THEN t.data_criacao
                    WHEN t.situacao_aprovacao = 'P' THEN NULL ELSE t.data_aprovacao END AS data_aprova,
               CASE WHEN t.situacao_aprovacao IS NULL THEN t.usuario_criacao
                    WHEN t.situacao_aprovacao = 'P' THEN NULL ELSE t.usuario_aprovacao END AS usuario_aprova,
               coalesce(t.retornado_carteira_cobranca, 0) AS retornado_carteira_cobranc,
               (SELECT count(*) FROM praxo_fin.titulo_receb_inconsistencia x
                 WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtde_inconsistencias,
               (SELECT count(*) FROM praxo_fin.titulo_receber_boleto x
                 WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtde_boletos,
               CASE WHEN NOT EXISTS (SELECT 1 FROM praxo_fin.titulo_receb_inconsistencia x
                                      WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber)
                     AND EXISTS (SELECT 1 FROM praxo_fin.titulo_receber_boleto x
                                  WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber)
                    THEN 'Sim' ELSE 'Não' END AS gerado,
               CAST(:ABERTO AS varchar) AS p_aberto, CAST(:VENCIDO AS varchar) AS p_vencido,
               CAST(:LIQUIDADO AS varchar) AS p_liquidado, CAST(:CHAVE AS numeric) AS p_chave,
               CAST(:EMPRESA AS integer) AS p_empresa, CAST(:USUARIO AS varchar) AS p_usuario
          FROM praxo_fin.titulo_receber t
          JOIN praxo.empresas_permitidas pe ON pe.codigo_empresa = t.codigo_empresa
          JOIN praxo_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa
          JOIN praxo_fis.empresa lo ON lo.codigo_empresa = t.codigo_empresa_local
          JOIN praxo_ger.empenho e ON e.codigo_empenho = t.codigo_empenho
          JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
          LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
          LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
          LEFT JOIN praxo_fin.cliente em ON em.codigo_cliente = t.codigo_cliente_emitente
          LEFT JOIN praxo_fin.cliente ce ON ce.codigo_cliente = t.codigo_cedente
          LEFT JOIN praxo_fin.representante r ON r.codigo_representante = t.codigo_representante
          LEFT JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
          LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
          LEFT JOIN praxo_ger.objeto_custo oc ON oc.codigo_objeto_custo = t.codigo_objeto_custo
          LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente
          LEFT JOIN praxo_fin.conta_corrente ccr ON ccr.sequencial_conta_corrente = t.seq_conta_correspondente
          LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
          LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = t.banco_correspondente
          LEFT JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = t.sequencial_nota_saida) x
/* Clausula WHERE */
 WHERE 1 = 1
/*CRITERIO-00(I)*/ AND x.numero_titulo == :NUMERO_TITULO /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND x.sequencial_titulo_receber == :CHAVE /*CRITERIO-01(F)*/
/*CRITERIO-02(I)*/ AND x.codigo_especie == :CODIGO_ESPECIE /*CRITERIO-02(F)*/
/*CRITERIO-03(I)*/ AND x.numero_titulo_banco == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
/*CRITERIO-04(I)*/ AND x.razao_social_cliente == :FAVORECIDO /*CRITERIO-04(F)*/
/*CRITERIO-05(I)*/ AND x.nome_fantasia_cliente == :NOME_FANTAZIA /*CRITERIO-05(F)*/
/*CRITERIO-06(I)*/ AND x.nota_saida == :nota_saida /*CRITERIO-06(F)*/
/*CRITERIO-07(I)*/ AND x.data_emissao == :DATA_EMISSAO /*CRITERIO-07(F)*/
/*CRITERIO-08(I)*/ AND x.data_vencimento == :DATA_VENCIMENTO /*CRITERIO-08(F)*/
/*CRITERIO-09(I)*/ AND x.data_vencimento_original == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/
/*CRITERIO-10(I)*/ AND x.data_baixa == :DATA_BAIXA /*CRITERIO-10(F)*/
/*CRITERIO-11(I)*/ AND x.valor == :VALOR /*CRITERIO-11(F)*/
/*CRITERIO-12(I)*/ AND x.razao_social_representante == :AGENTE /*CRITERIO-12(F)*/
/*CRITERIO-13(I)*/ AND x.descricao_empenho == :EMPENHO /*CRITERIO-13(F)*/
/*CRITERIO-14(I)*/ AND x.sequencial_bordero == :BORDERO /*CRITERIO-14(F)*/
/*CRITERIO-15(I)*/ AND CAST(x.codigo_cliente AS varchar) == :CODIGO_CLIENTE /*CRITERIO-15(F)*/
/*CRITERIO-16(I)*/ AND x.numero_invoice == :NUMERO_INVOICE /*CRITERIO-16(F)*/
/*CRITERIO-17(I)*/ AND x.numero_ordem_venda == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/
/*CRITERIO-18(I)*/ AND x.numero_referencia_frigorifico == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-18(F)*/
/*CRITERIO-19(I)*/ AND x.numero_referencia_cliente == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-19(F)*/
/*CRITERIO-A(I)*/ AND x.data_baixa IS NULL /*CRITERIO-A(F)*/
/*CRITERIO-B(I)*/ AND x.data_vencimento >= CAST(:HOJE AS date) /*CRITERIO-B(F)*/
/*CRITERIO-G(I)*/ AND (x.sequencial_titulo_receber >> 12) = ANY (praxo_fin.blocos_a_vencer(CAST(:HOJE AS date))) /*CRITERIO-G(F)*/
/*CRITERIO-C(I)*/ AND x.data_vencimento < CAST(:HOJE AS date) /*CRITERIO-C(F)*/
/*CRITERIO-D(I)*/ AND x.data_baixa > DATE '1500-01-01' /*CRITERIO-D(F)*/
/*CRITERIO-U(I)*/ AND x.usuario_criacao = :USUARIO /*CRITERIO-U(F)*/
/*CRITERIO-E(I)*/ AND x.codigo_empresa = :EMPRESA /*CRITERIO-E(F)*/
/*CRITERIO-F(I)*/ AND (x.data_vencimento >= CAST(:HOJE AS date) OR x.data_baixa > DATE '1500-01-01') /*CRITERIO-F(F)*/
/* Clausula ORDER BY */
/*ORDENACAO*/)");
}

// The position in this list is the number of the block: entry 0 goes with CRITERIO-00, and entry
// 14, BORDERO, with CRITERIO-14. A new field needs its entry and its numbered block at the same
// place, and a higher loop bound in TitleListOpenSql. The parameter is spelled as in its block,
// NOME_FANTAZIA and the lower-case nota_saida included. CODIGO_CLIENTE is Text because its block
// compares the column cast to varchar.
const QList<SearchField>& TitleSearchFields() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QList<SearchField> fields = {
        {"Numero Titulo", "NUMERO_TITULO", SearchValueKind::Text},
        {"Chave", "CHAVE", SearchValueKind::Number},
        {"Codigo Especie", "CODIGO_ESPECIE", SearchValueKind::Text},
        {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", SearchValueKind::Text},
        {"Favorecido", "FAVORECIDO", SearchValueKind::Text},
        {"Nome Fantasia Cliente", "NOME_FANTAZIA", SearchValueKind::Text},
        {"Nota Saida", "nota_saida", SearchValueKind::Number},
        {"Data Emissao", "DATA_EMISSAO", SearchValueKind::Date},
        {"Data Vencimento", "DATA_VENCIMENTO", SearchValueKind::Date},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", SearchValueKind::Date},
        {"Data Baixa", "DATA_BAIXA", SearchValueKind::Date},
        {"Valor", "VALOR", SearchValueKind::Number},
        {"Agente", "AGENTE", SearchValueKind::Text},
        {"Conta Contabil - Empenho", "EMPENHO", SearchValueKind::Text},
        {"Borderô", "BORDERO", SearchValueKind::NumberOrZero},
        {"Código Cliente", "CODIGO_CLIENTE", SearchValueKind::Text},
        {"Invoice", "NUMERO_INVOICE", SearchValueKind::Text},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", SearchValueKind::NumberOrZero},
        {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", SearchValueKind::Text},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", SearchValueKind::Text},
    };
    return fields;
}

// The blocks returned are joined by AND in the statement, so a choice that means "or" needs a
// block of its own, as CRITERIO-F is for open plus settled. No box and all three boxes end alike,
// in the empty list of the default case.
QStringList StatusBlocks(bool aberto, bool liquidado, bool vencido) {
    // One bit per box turns each combination into a number from 0 to 7: open and overdue without
    // settled is 4 + 1 = 5.
    const int key = (aberto ? 4 : 0) | (liquidado ? 2 : 0) | (vencido ? 1 : 0);
    switch (key) {
    case 4: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};  // open, not yet due
    case 6: return {QStringLiteral("CRITERIO-F")};                                 // not yet due, or settled
    case 5: return {QStringLiteral("CRITERIO-A")};                                 // every open title
    // CRITERIO-D compares data_baixa with a date far in the past; a null date fails the
    // comparison, so open titles fall out.
    case 2: return {QStringLiteral("CRITERIO-D")};                                 // settled
    // CRITERIO-A stays off here, so settled titles pass along with open ones as long as they fell
    // due before :HOJE.
    case 3: return {QStringLiteral("CRITERIO-C")};                                 // due before today
    case 1: return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};  // open and overdue
    default: return {};                                                             // every title
    }
}

namespace {

// The open titles not yet due are read from the blocks of keys that may hold one: a block
// whose titles are all overdue is stepped over inside the index, not walked title by title.
bool readsByBlock(const TitleListOpening& opening) {
    // With a key, TitleListOpenSql leaves the status blocks off, so the boxes must not bring in
    // the order by block either.
    if (opening.chave)
        return false;
    const QStringList blocks = StatusBlocks(opening.aberto, opening.liquidado, opening.vencido);
    // Only the open box on its own yields both: open with overdue gives A without B, and overdue
    // alone gives A with C.
    return blocks.contains(QStringLiteral("CRITERIO-A")) && blocks.contains(QStringLiteral("CRITERIO-B"));
}

} // namespace

// Switching everything off first means that the result does not depend on which blocks were on in
// the text passed in. The search-field blocks stay off, except CRITERIO-01 when a key is asked
// for.
QString TitleListOpenSql(const QString& sql, const TitleListOpening& opening) {
    // The list has to name every block of the statement, since one missing here would not be
    // switched off. It is built once and shared by later calls.
    static const QStringList every = [] {
        QStringList blocks;
        // The number is padded to two digits to match the markers: 7 becomes CRITERIO-07.
        for (int i = 0; i < 20; ++i)
            blocks << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const char* b : {"A", "B", "C", "D", "U", "E", "F", "G"})
            blocks << QStringLiteral("CRITERIO-") + QLatin1String(b);
        return blocks;
    }();
    QString out = AlternaBlocosSQL(sql, every, false);
    // This block and the company's are switched on before the return for a key, so they also limit
    // a title asked for by its key.
    if (!opening.todosTitulos)
        out = AlternaBlocosSQL(out, {QStringLiteral("CRITERIO-U")}, true);
    if (opening.empresa)
        out = AlternaBlocosSQL(out, {QStringLiteral("CRITERIO-E")}, true);
    // Returning here skips the status boxes, so a title asked for by key is found whether it is
    // open, overdue or settled.
    if (opening.chave)
        return AlternaBlocosSQL(out, {QStringLiteral("CRITERIO-01")}, true);
    QStringList blocks = StatusBlocks(opening.aberto, opening.liquidado, opening.vencido);
    // CRITERIO-G joins A and B and does not replace them: it narrows the read to key blocks that
    // may hold a match, while the other two still test each title inside those blocks.
    if (readsByBlock(opening))
        blocks << QStringLiteral("CRITERIO-G");
    return AlternaBlocosSQL(out, blocks, true);
}

QString TitleListKeyOrder(const TitleListOpening& opening) {
    // Shifting by 12 divides the key by 4096 and drops the remainder, so keys 8192 to 12287 all
    // fall in block 2. The result never falls as the key grows, so ordering by block and then by
    // key gives the same order as the key alone. The shift must stay equal to the one in
    // CRITERIO-G.
    return readsByBlock(opening) ? QStringLiteral("(chave >> 12)") : QString();
}

// The select list itself uses all seven of these parameters, so they need values even while the
// blocks naming them are off; 0 fills in for no key and no company. The three status values mirror
// the defaults of TitleListOpening, and a change to one side calls for the same change to the
// other. The remaining search parameters are left out because only their own blocks use them.
Params TitleListDefaultParams(const QDate& hoje, const QString& usuario) {
    return {{QStringLiteral("HOJE"), hoje},
            {QStringLiteral("ABERTO"), QStringLiteral("S")},
            {QStringLiteral("LIQUIDADO"), QStringLiteral("N")},
            {QStringLiteral("VENCIDO"), QStringLiteral("N")},
            {QStringLiteral("CHAVE"), 0},
            {QStringLiteral("EMPRESA"), 0},
            {QStringLiteral("USUARIO"), usuario}};
}

} // namespace praxo
