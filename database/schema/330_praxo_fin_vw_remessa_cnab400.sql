-- The remittance query of the host's remittance form (qryRemessaCNAB400): one row per
-- approved instruction of a remittance, every value pre-formatted the way the writers
-- take it (dates as digit strings, amounts as digits with implied decimals), the values of
-- the file as a whole repeated on every row. The host selects one remittance:
--   SELECT * FROM praxo_fin.vw_remessa_cnab400
--    WHERE sequencial_remessa = :SEQUENCIAL_REMESSA AND codigo_banco_remessa = :CODIGO_BANCO
--    ORDER BY ordem_linha
-- The line columns (SEQUENCIAL_LINHA, TOTAL_LINHAS) and the totals are computed per
-- remittance, so a filter on the remittance leaves them right.

-- Bradesco's number of a title with its check digit (pkg_remessa.numero_titulo_bradesco)
-- from the number already at 11 digits and the portfolio's two digits: one expression the
-- planner folds into the query, the digit taken from a table by the remainder.
CREATE FUNCTION pkg_remessa.numero_bradesco(p_carteira2 text, p_numero11 text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_numero11 = '00000000000' THEN '000000000000'
              ELSE p_numero11 || (ARRAY['0', 'P', '9', '8', '7', '6', '5', '4', '3', '2', '1'])[
                     ((ascii(substr(p_carteira2, 1, 1)) - 48) * 2 + (ascii(substr(p_carteira2, 2, 1)) - 48) * 7
                      + (ascii(substr(p_numero11, 1, 1)) - 48) * 6 + (ascii(substr(p_numero11, 2, 1)) - 48) * 5
                      + (ascii(substr(p_numero11, 3, 1)) - 48) * 4 + (ascii(substr(p_numero11, 4, 1)) - 48) * 3
                      + (ascii(substr(p_numero11, 5, 1)) - 48) * 2 + (ascii(substr(p_numero11, 6, 1)) - 48) * 7
                      + (ascii(substr(p_numero11, 7, 1)) - 48) * 6 + (ascii(substr(p_numero11, 8, 1)) - 48) * 5
                      + (ascii(substr(p_numero11, 9, 1)) - 48) * 4 + (ascii(substr(p_numero11, 10, 1)) - 48) * 3
                      + (ascii(substr(p_numero11, 11, 1)) - 48) * 2) % 11 + 1]
         END
$$;

CREATE VIEW praxo_fin.vw_remessa_cnab400 AS
WITH linha AS (
  SELECT
    it.sequencial_instrucao_receber, it.sequencial_remessa, it.codigo_instrucao_cobranca AS instrucao,
    it.complemento AS complemento_instrucao, it.data AS data_instrucao_ts,
    r.codigo_banco AS banco_remessa, r.numero_remessa AS numero_remessa_r, r.data_remessa,
    t.sequencial_titulo_receber AS titulo, t.numero_titulo AS numero_titulo_t, t.parcela AS parcela_t,
    t.valor AS valor_t, t.multa, t.mora_diaria, t.desconto, t.data_desconto AS data_desconto_t,
    t.abatimento, t.data_emissao AS data_emissao_t, t.data_vencimento AS vencimento_atual,
    t.data_vencimento_original, t.codigo_banco AS banco_titulo, t.banco_correspondente AS banco_corresp,
    t.numero_titulo_banco AS ntb, t.nosso_numero_bcocorrespondente AS nn_correspondente,
    t.identificador_titulo_banco, t.observacao AS observacao_t, t.id_especie_cobranca AS especie_t,
    c.codigo_cliente AS cliente, c.razao_social AS razao_cliente, c.tipo_pessoa AS pessoa_cliente, c.cgc,
    c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cep, c.fone,
    c.endereco_cobranca, c.numero_cobranca, c.bairro_cobranca, c.cidade_cobranca, c.uf_cobranca, c.cep_cobranca,
    cc.sequencial_conta_corrente AS conta, cc.numero_conta, cc.digito AS digito_conta,
    cc.identificacao_empresa_cobranca AS ident_cobranca, cc.codigo_empresa_banco AS empresa_banco,
    cc.codigo_cedente AS cedente, cc.digito_cedente AS digito_ced, cc.posto_agencia,
    cc.aceite_cobranca AS aceite, cc.uso_banco_cobranca AS uso_banco, cc.tipo_cnpj_remessa AS tipo_cnpj,
    cc.layout_remessa AS layout, cc.dias_receb_apos_vencimento AS dias_receb, cc.utiliza_cobrebemx AS cobrebemx,
    cc.imprime_sacador_avalista AS imprime_sacador, cc.sacador_avalista AS sacador, cc.cpf_cnpj_avalista,
    cc.tipo_pessoa_avalista AS pessoa_avalista, cc.nome_empresa_mae AS empresa_mae,
    cc.numeracao_remessa_anual AS numeracao_anual,
    ag.codigo_agencia, ag.digito AS digito_agencia_ag, ag.cnpj AS cnpj_agencia,
    emp.razao_social AS razao_empresa, emp.cnpj AS cnpj_empresa, emp.endereco AS endereco_empresa,
    emp.numero AS numero_empresa, emp.bairro AS bairro_empresa, emp.cidade AS cidade_empresa,
    emp.uf AS uf_empresa, emp.cep AS cep_empresa,
    ec.impressao_vencimento_fat AS impressao_vencimento, ec.cobranca_registrada AS registrada,
    ca.codigo_carteira AS carteira, ca.carteira_impressao AS carteira_imp, ca.carteira_remessa AS carteira_rem,
    ca.variacao, ca.instrucao_1 AS instrucao1, ca.instrucao_2 AS instrucao2, ca.especie_boleto AS especie,
    ca.imprime_boleto AS imprime, ca.tipo_cobranca AS tipo_carteira_cobranca, ca.dias_protesto AS dias_protesto_c,
    ca.dias_devolucao AS dias_devolucao_c, ca.prefixo_boleto AS prefixo_boleto_c,
    ns.numero_nota, ns.serie AS serie_ns, ns.chave_acesso_nfe AS chave_nfe, ns.valor_total AS valor_nota,
    ns.data_emissao AS emissao_nota,
    bt.nome AS nome_banco_titulo, bc.nome AS nome_correspondente,
    br.nome AS nome_remessa, br.densidade_gravacao AS densidade, br.versao_leiaute_arquivo AS versao_arquivo,
    br.versao_leiaute_lote AS versao_lote,
    ib.tipo_cobranca1 AS tipo1, ib.tipo_cobranca2 AS tipo2, ib.retorna_tit_carteira_cobranca AS retorna_carteira,
    cfg.calculo_mora AS metodo_mora, cfg.calculo_multa AS metodo_multa,
    nullif(btrim(coalesce(ca.carteira_remessa, '')), '') AS carteira_rem_t,
    -- The bank's code of the instruction: ib is already the bank's first row for it, and only
    -- instructions that go in remittances get here (troca_instrucao_cobranca 'REM').
    coalesce(ib.codigo_instrucao, 0) AS instrucao_banco,
    -- The open amount (valor_aberto) and the rebate an approved rebate instruction sends
    -- (valor_abatimento_remessa), worked out here rather than by a function call per row.
    CASE WHEN t.data_baixa IS NOT NULL THEN 0
         ELSE greatest(round(t.valor - coalesce(t.abatimento, 0)
                             - coalesce((SELECT sum(rt.valor_bruto)
                                           FROM praxo_fin.recebimento_titulo rt
                                          WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber), 0), 2), 0)
    END AS valor_aberto_n,
    coalesce(CASE WHEN ic.campo_modificacao = 'A' THEN pkg_remessa.valor_complemento(it.complemento) END, 0)
      AS valor_abatimento_n,
    ab.apenas_abatimento,
    -- The due date the file carries.
    CASE WHEN it.codigo_instrucao_cobranca = 6
           THEN pkg_remessa.data_complemento(it.complemento, t.numero_titulo)
         WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)
         ELSE t.data_vencimento
    END AS vencimento,
    -- Fine and daily interest: amounts or percentages of the title's value by the method in force.
    CASE WHEN cfg.calculo_multa = 'METODO_A' THEN round(t.valor * t.multa / 100, 2) ELSE round(t.multa, 2) END
      AS valor_multa_n,
    CASE WHEN cfg.calculo_multa = 'METODO_A' THEN round(t.multa, 2)
         ELSE round(t.multa / nullif(t.valor, 0) * 100, 2) END AS porcentagem_multa_n,
    CASE WHEN cfg.calculo_mora = 'METODO_C' THEN t.valor * t.mora_diaria / 100 ELSE t.mora_diaria END
      AS valor_mora_n,
    CASE WHEN cfg.calculo_mora = 'METODO_C' THEN t.mora_diaria
         ELSE t.mora_diaria / nullif(t.valor, 0) * 100 END AS porcentagem_mora_n,
    arq.*,
    -- The digits of the bank's number at Bradesco's width, and the portfolio codes that
    -- prefix it for the check digit (pkg_remessa.numero_titulo_bradesco).
    right(lpad(coalesce(praxo.so_numero(t.numero_titulo_banco), '0'), 11, '0'), 11) AS numero11,
    cart.carteira2_remessa, cart.carteira2_impressao, cart.carteira2_variacao
  FROM praxo_fin.instrucao_titulo it
  JOIN praxo_fin.remessa r ON r.sequencial_remessa = it.sequencial_remessa
  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
  JOIN LATERAL (SELECT b.*
                  FROM praxo_fin.instrucao_banco b
                 WHERE b.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                   AND b.codigo_banco = r.codigo_banco
                 ORDER BY b.id_instrucao_banco
                 LIMIT 1) ib ON true
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber
  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
  JOIN praxo_fin.banco br ON br.codigo_banco = r.codigo_banco
  LEFT JOIN praxo_fis.empresa emp ON emp.codigo_empresa = cc.codigo_empresa
  -- What the file as a whole carries, formatted once per remittance rather than per row
  -- (OFFSET 0 keeps the planner from folding it into every row; it caches it by remittance).
  CROSS JOIN LATERAL (
    SELECT CASE WHEN length(coalesce(praxo.so_numero(e.cnpj), '')) = 11 THEN '01' ELSE '02' END AS tipo_empresa,
           praxo.so_numero(e.cnpj) AS inscricao_empresa_a,
           praxo.so_numero(a.cnpj) AS inscricao_agencia_a,
           praxo.so_numero(coalesce(nullif(btrim(k.cpf_cnpj_avalista), ''), e.cnpj)) AS cpf_cnpj_avalista_a,
           CASE WHEN praxo.texto_para_numero(a.codigo_agencia) IS NOT NULL
                THEN praxo.texto_para_numero(a.codigo_agencia)::text ELSE btrim(a.codigo_agencia) END AS prefixo_agencia_a,
           -- formata_data_remessa and formata_codigo_cedente, the same for every bank
           btrim(to_char(f.data_remessa, 'DDMMYY')) AS data_remessa_a,
           btrim(coalesce(k.codigo_cedente, '')) || btrim(coalesce(k.digito_cedente, '')) AS codigo_cedente_a
      FROM praxo_fin.remessa f
      JOIN praxo_fin.conta_corrente k ON k.sequencial_conta_corrente = f.sequencial_conta_corrente
      JOIN praxo_fin.agencia a ON a.sequencial_agencia = k.sequencial_agencia
      LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = k.codigo_empresa
     WHERE f.sequencial_remessa = it.sequencial_remessa
    OFFSET 0) arq
  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
  LEFT JOIN praxo_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira
  -- The portfolio's two digits ahead of a Bradesco-layout number, once per portfolio.
  LEFT JOIN LATERAL (
    SELECT lpad(right(coalesce(praxo.so_numero(coalesce(nullif(btrim(coalesce(ca.carteira_remessa, '')), ''),
                                                        ca.carteira_impressao)), ''), 2), 2, '0') AS carteira2_remessa,
           lpad(right(coalesce(praxo.so_numero(ca.carteira_impressao), ''), 2), 2, '0') AS carteira2_impressao,
           lpad(right(coalesce(praxo.so_numero(ca.variacao), ''), 2), 2, '0') AS carteira2_variacao
    OFFSET 0) cart ON true
  LEFT JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = t.sequencial_nota_saida
  LEFT JOIN praxo_fin.banco bt ON bt.codigo_banco = t.codigo_banco
  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = t.banco_correspondente
  LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
  -- 1 when the title's approved instructions in this remittance are all rebate instructions
  -- (apenas_instrucao_abatimento).
  CROSS JOIN LATERAL (
    SELECT CASE WHEN count(*) > 0 AND bool_and(coalesce(oc.campo_modificacao, '') = 'A') THEN 1 ELSE 0 END
             AS apenas_abatimento
      FROM praxo_fin.instrucao_titulo o
      JOIN praxo_fin.instrucao_cobranca oc ON oc.codigo_instrucao_cobranca = o.codigo_instrucao_cobranca
     WHERE o.sequencial_titulo_receber = it.sequencial_titulo_receber
       AND o.sequencial_remessa = it.sequencial_remessa
       AND o.situacao_aprovacao = 'A') ab
  WHERE it.situacao_aprovacao = 'A'
    AND ic.gera_remessa = 1
    AND coalesce(ib.nao_enviar, 0) <> 1
    -- The same instruction (title, instruction, complement) already sent in another
    -- remittance stays out (possue_instrucao_remessa), as an anti-join.
    AND NOT EXISTS (
      SELECT 1
        FROM praxo_fin.instrucao_titulo o
        JOIN praxo_fin.remessa ro ON ro.sequencial_remessa = o.sequencial_remessa
       WHERE o.sequencial_titulo_receber = it.sequencial_titulo_receber
         AND o.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
         AND coalesce(o.complemento, '') = coalesce(it.complemento, '')
         AND o.sequencial_instrucao_receber <> it.sequencial_instrucao_receber
         AND o.sequencial_remessa <> it.sequencial_remessa
         AND ro.data_envio IS NOT NULL)
),
numerada AS (
  SELECT l.*,
         row_number() OVER (PARTITION BY l.sequencial_remessa ORDER BY l.titulo, l.sequencial_instrucao_receber)
           AS ordem,
         dense_rank() OVER (PARTITION BY l.sequencial_remessa ORDER BY l.titulo) AS ordem_titulo
    FROM linha l
)
SELECT
  -- The file as a whole.
  n.sequencial_remessa,
  n.ordem::numeric AS ordem_linha,
  lpad((n.ordem + 1)::text, 6, '0') AS sequencial_linha,
  lpad((count(*) OVER w + 2)::text, 6, '0') AS total_linhas,
  (max(n.ordem_titulo) OVER w)::numeric AS qtd_titulos,
  sum(n.valor_t) OVER w AS valor_total_titulos,
  lpad((3 * count(*) FILTER (WHERE n.tipo_carteira_cobranca = 0) OVER w)::text, 6, '0') AS qtde_cobranca_simples,
  lpad((3 * count(*) FILTER (WHERE n.tipo_carteira_cobranca = 4) OVER w)::text, 6, '0') AS qtde_cobranca_vinculada,
  lpad((3 * count(*) FILTER (WHERE n.tipo_carteira_cobranca = 1) OVER w)::text, 6, '0') AS qtde_cobranca_caucionada,
  lpad((3 * count(*) FILTER (WHERE n.tipo_carteira_cobranca = 2) OVER w)::text, 6, '0') AS qtde_cobranca_descontada,
  pkg_remessa.digitos(coalesce(sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 0) OVER w, 0), 2, 17)
    AS valor_cobranca_simples,
  pkg_remessa.digitos(coalesce(sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 4) OVER w, 0), 2, 17)
    AS valor_cobranca_vinculada,
  pkg_remessa.digitos(coalesce(sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 1) OVER w, 0), 2, 17)
    AS valor_cobranca_caucionada,
  pkg_remessa.digitos(coalesce(sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 2) OVER w, 0), 2, 17)
    AS valor_cobranca_descontada,
  n.numero_remessa_r::numeric AS numero_remessa,
  n.data_remessa_a AS data_remessa,
  to_char(n.data_remessa, 'DDMMYYYY') AS data_remessa_240,
  to_char(n.data_remessa, 'DDMMYYYYHHMMSS') AS data_hora_remessa_240,
  -- The remittance's bank.
  n.banco_remessa::text AS codigo_banco_remessa,
  n.nome_remessa AS nome_banco_remessa,
  n.densidade AS densidade_gravacao,
  n.versao_arquivo AS versao_leiaute_arquivo,
  n.versao_lote AS versao_leiaute_lote,
  CASE WHEN n.banco_remessa IN (246, 104) THEN 1
       WHEN n.banco_remessa IN (422, 655, 453, 707, 749, 637, 643, 4, 623) THEN 0
       ELSE 9 END::numeric AS moeda,
  -- The company and its account.
  n.razao_empresa AS nome_empresa,
  n.razao_empresa AS nome_beneficiario,
  n.empresa_mae AS nome_empresa_mae,
  n.tipo_empresa AS tipo_inscricao_empresa,
  n.inscricao_empresa_a AS inscricao_empresa,
  '02'::text AS tipo_inscricao_agencia,
  n.inscricao_agencia_a AS inscricao_agencia,
  btrim(n.endereco_empresa || coalesce(' ' || n.numero_empresa, '')) AS logradouro_sacador,
  n.bairro_empresa AS bairro_sacador,
  n.cidade_empresa AS cidade_sacador,
  n.uf_empresa AS estado_sacador,
  translate(n.cep_empresa, '.-', '') AS cep_sacador,
  n.conta::numeric AS sequencial_conta_corrente,
  n.prefixo_agencia_a AS prefixo_agencia,
  n.digito_agencia_ag AS digito_agencia,
  btrim(n.numero_conta::text) AS conta_corrente,
  n.digito_conta AS digito_conta_corrente,
  n.cedente AS codigo_cedente,
  n.digito_ced AS digito_cedente,
  n.codigo_cedente_a AS codigo_cedente_formatado,
  n.ident_cobranca AS identificacao_empresa_cobranca,
  n.empresa_banco AS codigo_empresa_banco,
  n.aceite AS aceite_cobranca,
  n.uso_banco AS uso_banco_cobranca,
  n.tipo_cnpj AS tipo_cnpj_remessa,
  n.layout::numeric AS layout_remessa,
  n.dias_receb::numeric AS dias_receb_apos_vencimento,
  n.numeracao_anual::numeric AS numeracao_remessa_anual,
  n.cobrebemx::numeric AS utiliza_cobrebemx,
  -- The guarantor (the company itself when the account prints none).
  coalesce(n.imprime_sacador, 0)::numeric AS imprime_sacador_avalista,
  n.sacador AS sacador_avalista,
  CASE WHEN n.imprime_sacador = 1 THEN n.sacador ELSE n.razao_empresa END AS sacador_avalista_preenchido,
  n.pessoa_avalista AS tipo_pessoa_avalista,
  n.cpf_cnpj_avalista_a AS cpf_cnpj_avalista,
  CASE WHEN n.imprime_sacador = 1 THEN n.cpf_cnpj_avalista_a ELSE n.inscricao_empresa_a END AS inscricao_empresa_sacador,
  CASE WHEN n.imprime_sacador = 1 THEN '04' ELSE n.tipo_empresa END AS tipo_inscricao_sacador,
  CASE WHEN n.imprime_sacador = 1 THEN CASE WHEN n.pessoa_avalista = 'F' THEN '03' ELSE '04' END
       ELSE n.tipo_empresa END AS tipo_inscricao_sacador2,
  CASE WHEN n.pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sacador3,
  CASE WHEN n.pessoa_avalista = 'F' THEN '02' ELSE '01' END AS tipo_inscricao_sac_avalista,
  CASE WHEN n.pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sac_avalista637,
  CASE WHEN n.pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sac_aval_240,
  -- The title.
  n.titulo::numeric AS sequencial_titulo_receber,
  lpad(n.titulo::text, 11, '0') AS chave,
  lpad(n.conta::text, 10, '0') || lpad(n.titulo::text, 15, '0') AS seu_numero,
  n.numero_titulo_t AS numero_titulo,
  n.parcela_t::numeric AS parcela,
  coalesce(n.numero_nota::text,
           coalesce(substring(translate(n.numero_titulo_t, './\ ', '----') FROM '^(.*)-[^-]*$'),
                    n.numero_titulo_t)) AS nota_fiscal,
  n.especie_t::numeric AS id_especie_cobranca,
  n.impressao_vencimento AS impressao_vencimento_fat,
  n.registrada::numeric AS cobranca_registrada,
  coalesce(nullif(translate(n.observacao_t, E'\r\n', '  '), ''), ' ') AS observacao,
  n.banco_titulo::numeric AS codigo_banco,
  left(lpad(n.banco_titulo::text, 3, '0') || coalesce(n.nome_banco_titulo, ''), 18) AS desc_banco,
  n.banco_corresp::numeric AS banco_correspondente,
  left(lpad(n.banco_corresp::text, 3, '0') || coalesce(n.nome_correspondente, ''), 18) AS desc_banco_correspondente,
  n.nome_correspondente AS nome_banco,
  -- Portfolio and collection kind.
  n.carteira::numeric AS codigo_carteira,
  CASE WHEN n.banco_remessa = 224 AND n.banco_titulo = 237 THEN '6'
       ELSE coalesce(n.carteira_rem_t, n.carteira_imp) END AS carteira_impressao,
  coalesce(n.carteira_rem_t, n.carteira_imp) AS carteira_remessa,
  CASE WHEN n.carteira_imp = '358' THEN 'D' ELSE 'I' END AS tipo_carteira,
  n.variacao AS variacao_carteira,
  n.instrucao1 AS instrucao_1,
  n.instrucao2 AS instrucao_2,
  CASE WHEN n.cobrebemx = 1 THEN 'DM' ELSE n.especie END AS especie_boleto,
  n.imprime::numeric AS imprime_boleto,
  CASE WHEN n.banco_remessa = 745 THEN CASE n.tipo_carteira_cobranca WHEN 0 THEN '1' WHEN 1 THEN '2' END
       WHEN n.banco_remessa = 320 THEN CASE n.tipo_carteira_cobranca WHEN 0 THEN '1' WHEN 1 THEN '4' END
       ELSE n.tipo_carteira_cobranca::text END AS tipo_cobranca,
  n.tipo1::numeric AS tipo_cobranca1,
  n.tipo2::numeric AS tipo_cobranca2,
  n.retorna_carteira::numeric AS retorna_tit_carteira_cobranca,
  n.dias_protesto_c::numeric AS dias_protesto,
  lpad(coalesce(n.dias_protesto_c, 0)::text, 2, '0') AS dias_protesto_formatado,
  CASE WHEN n.dias_protesto_c > 0 THEN 1 ELSE 2 END::numeric AS protestar,
  n.dias_devolucao_c::numeric AS dias_devolucao,
  n.prefixo_boleto_c AS prefixo_boleto,
  -- The instruction.
  n.instrucao_banco::numeric AS codigo_instrucao_cobranca,
  n.complemento_instrucao AS complemento,
  to_char(n.data_instrucao_ts, 'YYYYMMDD') AS data_instrucao,
  -- The bank's number of the title.
  -- nosso_numero_remessa, with the Bradesco-layout numbers worked out inline.
  CASE WHEN coalesce(n.imprime, 0) <> 1 THEN pkg_remessa.numero_armazenado(n.ntb)
       WHEN n.banco_remessa IN (237, 633, 229, 94, 329, 457)
         OR (n.banco_remessa = 224 AND n.banco_titulo = 237)
         THEN pkg_remessa.numero_bradesco(n.carteira2_remessa, n.numero11)
       WHEN n.banco_remessa = 246 AND n.banco_titulo = 237 THEN pkg_remessa.numero_bradesco(n.carteira2_impressao, n.numero11)
       WHEN n.banco_remessa IN (246, 224)
         THEN CASE WHEN btrim(coalesce(n.ntb, '')) IN ('', '.') THEN '0' ELSE btrim(n.ntb) END
       WHEN n.banco_remessa = 653 THEN btrim(lpad(pkg_remessa.numero_bradesco(n.carteira2_remessa, n.numero11), 12, ' '))
       WHEN n.banco_remessa = 348 THEN pkg_remessa.numero_bradesco(n.carteira2_impressao, n.numero11)
       WHEN n.banco_remessa = 707 THEN pkg_remessa.numero_bradesco(n.carteira2_variacao, n.numero11)
       ELSE pkg_remessa.nosso_numero_remessa(n.banco_remessa, n.banco_titulo, n.imprime, n.ntb, coalesce(n.carteira_rem_t, n.carteira_imp),
                                             n.carteira_imp, n.variacao, n.codigo_agencia, n.posto_agencia, n.cedente,
                                             n.empresa_banco, n.ident_cobranca, n.cobrebemx)
  END AS nosso_numero,
  CASE WHEN n.banco_titulo IN (237, 457) OR n.banco_corresp = 238
       THEN pkg_remessa.numero_bradesco(n.carteira2_impressao, n.numero11)
       ELSE '' END AS nosso_numero_bradesco,
  CASE WHEN n.banco_titulo = 341
       THEN pkg_remessa.numero_titulo_itau(n.codigo_agencia, n.numero_conta::text, n.carteira_imp, n.ntb)
       ELSE '' END AS nosso_numero_credit_partners,
  n.ntb AS numero_titulo_banco,
  n.nn_correspondente AS nosso_numero_bcocorrespondente,
  coalesce(n.identificador_titulo_banco::text, '000000000') AS identificador_titulo_banco,
  -- Dates.
  to_char(n.data_emissao_t, 'DDMMYY') AS data_emissao,
  to_char(n.data_emissao_t, 'DDMMYYYY') AS data_emissao_240,
  to_char(n.vencimento, 'DDMMYY') AS data_vencimento,
  to_char(n.vencimento, 'DDMMYYYY') AS data_vencimento_240,
  to_char(n.vencimento + 1, 'DDMMYY') AS data_multa,
  to_char(n.vencimento + 1, 'DDMMYYYY') AS data_multa_240,
  CASE WHEN coalesce(n.mora_diaria, 0) = 0 THEN '000000' ELSE to_char(n.vencimento_atual, 'DDMMYY') END AS data_mora,
  coalesce(to_char(n.data_desconto_t, 'DDMMYY'), '000000') AS data_desconto,
  coalesce(to_char(n.data_desconto_t, 'DDMMYYYY'), '00000000') AS data_desconto_240,
  to_char(n.data_remessa, 'DD/MM/YYYY') AS data_remessa_cbx,
  to_char(n.data_emissao_t, 'DD/MM/YYYY') AS data_emissao_cbx,
  to_char(n.vencimento, 'DD/MM/YYYY') AS data_vencimento_cbx,
  to_char(n.data_remessa, 'DD/MM/YYYY') AS data_processamento,
  -- Amounts.
  CASE WHEN n.cobrebemx = 1 THEN n.valor_t::text ELSE pkg_remessa.digitos(n.valor_t, 2, 13) END AS valor,
  pkg_remessa.digitos(n.valor_aberto_n, 2, 13) AS valor_aberto,
  n.valor_multa_n AS valor_multa,
  pkg_remessa.digitos(n.valor_multa_n, 2, 10) AS valor_multa_formatado,
  round(n.valor_multa_n / 30, 2) AS valor_multa_diaria,
  n.porcentagem_multa_n AS porcentagem_multa,
  CASE WHEN n.multa IS NULL THEN NULL
       ELSE pkg_remessa.digitos(trunc(coalesce(n.porcentagem_multa_n, 0), 2), 2, 4) END AS porcentagem_multa_char,
  pkg_remessa.digitos(coalesce(n.porcentagem_multa_n, 0), 4, 13) AS porcentagem_multa_4c,
  pkg_remessa.digitos(coalesce(n.porcentagem_multa_n, 0), 2, 15) AS porcentagem_multa_2c,
  pkg_remessa.digitos(coalesce(n.valor_mora_n, 0), 2, 13) AS valor_mora_diaria,
  round(coalesce(n.valor_mora_n, 0), 2) AS valor_mora_diaria_s_formato,
  CASE WHEN n.banco_remessa = 756 THEN round(coalesce(n.porcentagem_mora_n, 0), 2)::text
       ELSE pkg_remessa.digitos(coalesce(n.porcentagem_mora_n, 0), 2, 13) END AS porcentagem_mora_diaria,
  CASE WHEN n.banco_remessa = 1 THEN pkg_remessa.digitos(round(coalesce(n.porcentagem_mora_n, 0) * 30, 2), 2, 15)
       WHEN n.banco_remessa = 756 THEN pkg_remessa.digitos(round(coalesce(n.porcentagem_mora_n, 0), 2) * 30, 2, 13)
       ELSE pkg_remessa.digitos(round(coalesce(n.porcentagem_mora_n, 0) * 100) * 30 / 100, 2, 13)
  END AS porcentagem_mora_mes,
  CASE WHEN n.cobrebemx = 1 THEN round(n.valor_t * coalesce(n.desconto, 0) / 100, 2)::text
       ELSE pkg_remessa.digitos(n.valor_t * coalesce(n.desconto, 0) / 100, 2, 13) END AS valor_desconto,
  coalesce(n.desconto, 0) AS porcentagem_desconto,
  CASE WHEN n.banco_remessa = 604 THEN pkg_remessa.digitos(coalesce(n.abatimento, 0), 2, 13)
       WHEN n.cobrebemx = 1 THEN n.valor_abatimento_n::text
       ELSE pkg_remessa.digitos(n.valor_abatimento_n, 2, 13)
  END AS valor_abatimento,
  n.apenas_abatimento::numeric AS possue_apenas_inst_abatimento,
  -- The payer: the billing address when its street is filled, else the main address.
  n.cliente::numeric AS codigo_cliente,
  n.razao_cliente AS razao_social_cliente,
  CASE n.pessoa_cliente WHEN 'F' THEN '01' WHEN 'J' THEN '02' ELSE '03' END AS tipo_inscricao_cliente,
  CASE n.pessoa_cliente WHEN 'J' THEN '01' ELSE '02' END AS tipo_inscricao_cliente_na,
  replace(translate(n.cgc, '.-/ ', ''), 'CPF', '') AS cpf_cnpj_cliente,
  CASE WHEN nullif(btrim(n.endereco_cobranca), '') IS NOT NULL
       THEN btrim(n.endereco_cobranca || coalesce(' ' || n.numero_cobranca, ''))
       ELSE btrim(n.endereco || coalesce(' ' || n.numero, '')) END AS endereco_cliente,
  CASE WHEN nullif(btrim(n.endereco_cobranca), '') IS NOT NULL THEN n.bairro_cobranca ELSE n.bairro END
    AS bairro_cliente,
  CASE WHEN nullif(btrim(n.endereco_cobranca), '') IS NOT NULL THEN n.cidade_cobranca ELSE n.cidade END
    AS cidade_cliente,
  CASE WHEN nullif(btrim(n.endereco_cobranca), '') IS NOT NULL THEN n.uf_cobranca ELSE n.uf END AS uf_cliente,
  replace(CASE WHEN nullif(btrim(n.endereco_cobranca), '') IS NOT NULL THEN n.cep_cobranca ELSE n.cep END, '-', '')
    AS cep_cliente,
  translate(n.fone, '-()', '') AS fone_cliente,
  -- The title's invoice.
  n.numero_nota::text AS nota_saida,
  n.serie_ns AS serie,
  n.chave_nfe AS chave_acesso_nfe,
  n.valor_nota AS valor_total_nota,
  pkg_remessa.digitos(n.valor_nota, 2, 13) AS valor_total_nota_formatado,
  to_char(n.emissao_nota, 'DDMMYYYY') AS data_emissao_nota,
  to_char(n.emissao_nota, 'DDMMYY') AS data_emissao_ns,
  -- The configuration in force.
  n.metodo_mora AS calculo_mora,
  n.metodo_multa AS calculo_multa
FROM numerada n
WINDOW w AS (PARTITION BY n.sequencial_remessa);

COMMENT ON VIEW praxo_fin.vw_remessa_cnab400 IS 'qryRemessaCNAB400: one row per approved instruction of a remittance, formatted for the writers';

-- The drawer's address of the Bradesco-layout record 7 (Q_BradescoRegistro7): the entity
-- with that tax number, when it has a postal code and a city; street, number and district
-- joined and cut or filled to 45, the city to 20.
CREATE FUNCTION praxo_ven.endereco_registro7(p_cnpj text)
  RETURNS TABLE (endereco text, cep text, cidade text, uf text)
  LANGUAGE sql STABLE
AS $$
  SELECT rpad(concat_ws(', ', nullif(btrim(e.endereco), ''), nullif(btrim(e.numero), ''), nullif(btrim(e.bairro), '')), 45),
         praxo.so_numero(e.cep),
         rpad(btrim(e.cidade), 20),
         e.uf::text
    FROM praxo_ven.entidade e
   WHERE praxo.so_numero(e.cpf_cnpj) = praxo.so_numero(p_cnpj)
     AND praxo.so_numero(e.cep) IS NOT NULL
     AND nullif(btrim(e.cidade), '') IS NOT NULL
   ORDER BY e.id_entidade
$$;
