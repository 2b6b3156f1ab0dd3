-- The remittance query of the host's remittance form (qryRemessaCNAB400): one row per
-- approved instruction of a remittance, every value pre-formatted the way the writers
-- take it (dates as digit strings, amounts as digits with implied decimals), the values of
-- the file as a whole repeated on every row. The host selects one remittance:
--   SELECT * FROM praxo_fin.vw_remessa_cnab400
--    WHERE sequencial_remessa = :SEQUENCIAL_REMESSA AND codigo_banco_remessa = :CODIGO_BANCO
--    ORDER BY ordem_linha
-- The line columns (SEQUENCIAL_LINHA, TOTAL_LINHAS) and the totals are computed per
-- remittance, so a filter on the remittance leaves them right. A statement that reads only
-- the lines' own columns, ordered by the keys the lines are numbered by
-- (sequencial_titulo_receber, sequencial_instrucao_receber), runs without numbering or
-- totals, all of it in parallel workers; vw_remessa_totais gives it the totals in the same
-- text.

-- Bradesco's number of a title with its check digit (pkg_remessa.numero_titulo_bradesco)
-- from the number already at 11 digits and the portfolio's two digits (digits only, as the
-- query builds them): one expression the planner folds into the query, the digit taken from
-- a table by the remainder. The weighted digit sum is worked out on the numbers themselves:
-- with q(k) the number divided by 10^k, digit k is q(k) - 10 q(k+1), and as 10 is -1
-- modulo 11 the sum of weight(k) times digit k is, modulo 11, the sum of
-- (weight(k) + weight(k-1)) times q(k): the coefficients below, the ones of 11 dropped;
-- the portfolio's tens weigh 2 and its units 7, which is 7 times it plus 9 times its tens.
CREATE FUNCTION pkg_remessa.numero_bradesco(p_carteira2 text, p_numero11 text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_numero11 = '00000000000' THEN '000000000000'
              ELSE p_numero11 || (ARRAY['0', 'P', '9', '8', '7', '6', '5', '4', '3', '2', '1'])[
                     (p_carteira2::integer * 7 + p_carteira2::integer / 10 * 9
                      + p_numero11::bigint * 2
                      + p_numero11::bigint / 10 * 5
                      + p_numero11::bigint / 100 * 7
                      + p_numero11::bigint / 1000 * 9
                      + p_numero11::bigint / 100000 * 2
                      + p_numero11::bigint / 1000000 * 9
                      + p_numero11::bigint / 10000000 * 5
                      + p_numero11::bigint / 100000000 * 7
                      + p_numero11::bigint / 1000000000 * 9) % 11 + 1]
         END
$$;

-- Fine and daily interest of a line: amounts or percentages of the title's value by the
-- method in force (calculo_multa, calculo_mora). One expression each, which the planner folds
-- into the query.
CREATE FUNCTION pkg_remessa.valor_multa_linha(p_metodo text, p_valor numeric, p_multa numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_metodo = 'METODO_A' THEN round(p_valor * p_multa / 100, 2) ELSE round(p_multa, 2) END $$;

CREATE FUNCTION pkg_remessa.porcentagem_multa_linha(p_metodo text, p_valor numeric, p_multa numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_metodo = 'METODO_A' THEN round(p_multa, 2) ELSE round(p_multa / nullif(p_valor, 0) * 100, 2) END $$;

CREATE FUNCTION pkg_remessa.valor_mora_linha(p_metodo text, p_valor numeric, p_mora numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_metodo = 'METODO_C' THEN p_valor * p_mora / 100 ELSE p_mora END $$;

CREATE FUNCTION pkg_remessa.porcentagem_mora_linha(p_metodo text, p_valor numeric, p_mora numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN p_metodo = 'METODO_C' THEN p_mora ELSE p_mora / nullif(p_valor, 0) * 100 END $$;

-- What each receipt of a title settled of its value. Only the bank receipts exist this early
-- in the schema; the file that creates the cash and cheque receipts widens this to every
-- receipt, and the remittance's open amount below follows it without being written again.
CREATE VIEW praxo_fin.v_valor_recebido_titulo (sequencial_titulo_receber, valor_bruto) AS
  SELECT sequencial_titulo_receber::bigint, valor_bruto::numeric FROM praxo_fin.recebimento_titulo;

-- The instructions of a remittance that go in its file, one row per line: the approved
-- instructions that go in remittances, whose bank sends them, not already sent in another
-- remittance. A count of these rows is the file's detail lines, worked out without reading
-- a title or formatting a line (the titles are the instructions' own, by foreign key).
-- Nothing here keeps the query to one process: the instructions, their test and the titles
-- they join are read by parallel workers when the remittance is large. What the file as a
-- whole carries goes with them (f), formatted once.
CREATE VIEW praxo_fin.vw_remessa_instrucao AS
WITH pedida AS (
  -- Every approved instruction of a remittance.
  SELECT it.sequencial_instrucao_receber, it.sequencial_remessa, it.sequencial_titulo_receber,
         it.codigo_instrucao_cobranca, it.complemento, it.data, ic.campo_modificacao
    FROM praxo_fin.instrucao_titulo it
    JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
   WHERE it.situacao_aprovacao = 'A'
),
so_abatimento AS (
  -- The titles whose approved instructions in a remittance are all rebate instructions
  -- (apenas_instrucao_abatimento), one row each, worked out once per remittance.
  SELECT a.sequencial_remessa, a.sequencial_titulo_receber
    FROM praxo_fin.instrucao_titulo a
    JOIN praxo_fin.instrucao_cobranca ac ON ac.codigo_instrucao_cobranca = a.codigo_instrucao_cobranca
   WHERE a.situacao_aprovacao = 'A'
   GROUP BY a.sequencial_remessa, a.sequencial_titulo_receber
  HAVING bool_and(coalesce(ac.campo_modificacao, '') = 'A')
)
SELECT p.sequencial_instrucao_receber, p.sequencial_remessa, p.sequencial_titulo_receber, p.codigo_instrucao_cobranca,
       p.complemento, p.data, p.campo_modificacao,
       CASE WHEN sa.sequencial_titulo_receber IS NOT NULL THEN 1 ELSE 0 END AS apenas_abatimento,
       ib.tipo_cobranca1, ib.tipo_cobranca2, ib.retorna_tit_carteira_cobranca,
       -- The bank's code of the instruction: ib is the bank's first row for it, and only
       -- instructions that go in remittances get here (troca_instrucao_cobranca 'REM').
       coalesce(ib.codigo_instrucao, 0) AS instrucao_banco,
       -- What the file as a whole carries, the same on every line.
       f.*
  FROM pedida p
  -- Those that go in remittances, by a join to their instruction rather than a filter on the
  -- numbered lines: the planner then counts the lines right, and joins the titles and their
  -- lookups by hashing rather than one line at a time.
  JOIN praxo_fin.instrucao_cobranca g ON g.codigo_instrucao_cobranca = p.codigo_instrucao_cobranca AND g.gera_remessa = 1
  JOIN praxo_fin.remessa r ON r.sequencial_remessa = p.sequencial_remessa
  JOIN (SELECT DISTINCT ON (b.codigo_instrucao_cobranca, b.codigo_banco) b.*
          FROM praxo_fin.instrucao_banco b
         ORDER BY b.codigo_instrucao_cobranca, b.codigo_banco, b.id_instrucao_banco) ib
    ON ib.codigo_instrucao_cobranca = p.codigo_instrucao_cobranca AND ib.codigo_banco = r.codigo_banco
  -- What the file as a whole carries, formatted once per remittance rather than per row: a
  -- subquery of its own (DISTINCT, over what is one row per remittance, keeps the planner
  -- from folding it into every row), joined by the remittance, whose filter reaches into it.
  -- Joined here, beside the remittance, it goes with the small lookups that parallel workers
  -- join to the instructions by hashing.
  JOIN (
  SELECT DISTINCT r.sequencial_remessa AS remessa_f, r.codigo_banco AS banco_remessa, cc.utiliza_cobrebemx AS cobrebemx, ag.codigo_agencia, cc.posto_agencia,
         cc.numero_conta,
         r.numero_remessa::numeric AS numero_remessa,
         -- formata_data_remessa and formata_codigo_cedente, the same for every bank
         btrim(to_char(r.data_remessa, 'DDMMYY')) AS data_remessa,
         to_char(r.data_remessa, 'DDMMYYYY') AS data_remessa_240,
         to_char(r.data_remessa, 'DDMMYYYYHHMMSS') AS data_hora_remessa_240,
         r.codigo_banco::text AS codigo_banco_remessa,
         br.nome AS nome_banco_remessa,
         br.densidade_gravacao,
         br.versao_leiaute_arquivo,
         br.versao_leiaute_lote,
         CASE WHEN r.codigo_banco IN (246, 104) THEN 1
              WHEN r.codigo_banco IN (422, 655, 453, 707, 749, 637, 643, 4, 623) THEN 0
              ELSE 9 END::numeric AS moeda,
         emp.razao_social AS nome_empresa,
         emp.razao_social AS nome_beneficiario,
         cc.nome_empresa_mae,
         CASE WHEN length(coalesce(praxo.so_numero(emp.cnpj), '')) = 11 THEN '01' ELSE '02' END AS tipo_inscricao_empresa,
         praxo.so_numero(emp.cnpj) AS inscricao_empresa,
         '02'::text AS tipo_inscricao_agencia,
         praxo.so_numero(ag.cnpj) AS inscricao_agencia,
         btrim(emp.endereco || coalesce(' ' || emp.numero, '')) AS logradouro_sacador,
         emp.bairro AS bairro_sacador,
         emp.cidade AS cidade_sacador,
         emp.uf AS estado_sacador,
         translate(emp.cep, '.-', '') AS cep_sacador,
         cc.sequencial_conta_corrente::numeric AS sequencial_conta_corrente,
         CASE WHEN praxo.texto_para_numero(ag.codigo_agencia) IS NOT NULL
              THEN praxo.texto_para_numero(ag.codigo_agencia)::text ELSE btrim(ag.codigo_agencia) END AS prefixo_agencia,
         ag.digito AS digito_agencia,
         btrim(cc.numero_conta::text) AS conta_corrente,
         cc.digito AS digito_conta_corrente,
         cc.codigo_cedente,
         cc.digito_cedente,
         btrim(coalesce(cc.codigo_cedente, '')) || btrim(coalesce(cc.digito_cedente, '')) AS codigo_cedente_formatado,
         cc.identificacao_empresa_cobranca,
         cc.codigo_empresa_banco,
         cc.aceite_cobranca,
         cc.uso_banco_cobranca,
         cc.tipo_cnpj_remessa,
         cc.layout_remessa::numeric AS layout_remessa,
         cc.dias_receb_apos_vencimento::numeric AS dias_receb_apos_vencimento,
         cc.numeracao_remessa_anual::numeric AS numeracao_remessa_anual,
         cc.utiliza_cobrebemx::numeric AS utiliza_cobrebemx,
         coalesce(cc.imprime_sacador_avalista, 0)::numeric AS imprime_sacador_avalista,
         cc.sacador_avalista,
         CASE WHEN cc.imprime_sacador_avalista = 1 THEN cc.sacador_avalista ELSE emp.razao_social END
           AS sacador_avalista_preenchido,
         cc.tipo_pessoa_avalista,
         praxo.so_numero(coalesce(nullif(btrim(cc.cpf_cnpj_avalista), ''), emp.cnpj)) AS cpf_cnpj_avalista,
         CASE WHEN cc.imprime_sacador_avalista = 1 THEN praxo.so_numero(coalesce(nullif(btrim(cc.cpf_cnpj_avalista), ''), emp.cnpj)) ELSE praxo.so_numero(emp.cnpj) END
           AS inscricao_empresa_sacador,
         CASE WHEN cc.imprime_sacador_avalista = 1 THEN '04' ELSE CASE WHEN length(coalesce(praxo.so_numero(emp.cnpj), '')) = 11 THEN '01' ELSE '02' END END AS tipo_inscricao_sacador,
         CASE WHEN cc.imprime_sacador_avalista = 1 THEN CASE WHEN cc.tipo_pessoa_avalista = 'F' THEN '03' ELSE '04' END
              ELSE CASE WHEN length(coalesce(praxo.so_numero(emp.cnpj), '')) = 11 THEN '01' ELSE '02' END END AS tipo_inscricao_sacador2,
         CASE WHEN cc.tipo_pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sacador3,
         CASE WHEN cc.tipo_pessoa_avalista = 'F' THEN '02' ELSE '01' END AS tipo_inscricao_sac_avalista,
         CASE WHEN cc.tipo_pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sac_avalista637,
         CASE WHEN cc.tipo_pessoa_avalista = 'F' THEN '01' ELSE '02' END AS tipo_inscricao_sac_aval_240,
         lpad(cc.sequencial_conta_corrente::text, 10, '0') AS conta_seu_numero,
         to_char(r.data_remessa, 'DD/MM/YYYY') AS data_remessa_cbx,
         to_char(r.data_remessa, 'DD/MM/YYYY') AS data_processamento,
         cfg.calculo_mora,
         cfg.calculo_multa
    FROM praxo_fin.remessa r
    JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
    JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
    JOIN praxo_fin.banco br ON br.codigo_banco = r.codigo_banco
    LEFT JOIN praxo_fis.empresa emp ON emp.codigo_empresa = cc.codigo_empresa
    LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
  ) f ON f.remessa_f = p.sequencial_remessa
  LEFT JOIN so_abatimento sa
    ON sa.sequencial_remessa = p.sequencial_remessa AND sa.sequencial_titulo_receber = p.sequencial_titulo_receber
 WHERE coalesce(ib.nao_enviar, 0) <> 1
   -- The same instruction (title, instruction, complement) already sent in another
   -- remittance stays out (possue_instrucao_remessa), as an anti-join probed by the title's
   -- instruction and complement. A row of another remittance is another instruction, and
   -- "another" is written as before or after it: the planner reckons a plain inequality to
   -- hold always and would take every line for one already sent.
   AND NOT EXISTS (
     SELECT 1
       FROM praxo_fin.instrucao_titulo o
       JOIN praxo_fin.remessa ro ON ro.sequencial_remessa = o.sequencial_remessa
      WHERE o.sequencial_titulo_receber = p.sequencial_titulo_receber
        AND o.codigo_instrucao_cobranca = p.codigo_instrucao_cobranca
        AND coalesce(o.complemento, '') = coalesce(p.complemento, '')
        AND (o.sequencial_remessa < p.sequencial_remessa OR o.sequencial_remessa > p.sequencial_remessa)
        AND ro.data_envio IS NOT NULL);

-- Those lines with what each carries of its title, and what the line's amounts, due date and
-- bank number are worked out from, each a value of its own (used a dozen times by the
-- Bradesco number, a column stays one value the planner folds the number's expression
-- around). The titles are joined by their keys, not read one by one through a lateral: the
-- small lookups of each title (its banks, species, portfolio, invoice) then join the lines
-- once rather than again for every title, and nothing here keeps them out of parallel
-- workers.
CREATE VIEW praxo_fin.vw_remessa_linha AS
SELECT
  i.sequencial_instrucao_receber, i.sequencial_remessa, i.codigo_instrucao_cobranca AS instrucao,
  i.complemento AS complemento_instrucao, i.data AS data_instrucao_ts, i.apenas_abatimento,
  i.sequencial_titulo_receber AS titulo, t.numero_titulo AS numero_titulo_t, t.parcela AS parcela_t,
  t.valor AS valor_t, t.multa, t.mora_diaria, t.desconto, t.data_desconto AS data_desconto_t,
  t.abatimento, t.data_emissao AS data_emissao_t, t.data_vencimento AS vencimento_atual,
  t.codigo_banco AS banco_titulo, t.banco_correspondente AS banco_corresp,
  t.numero_titulo_banco AS ntb, t.nosso_numero_bcocorrespondente AS nn_correspondente,
  t.identificador_titulo_banco, t.observacao AS observacao_t, t.id_especie_cobranca AS especie_t,
  t.codigo_cliente AS cliente_t, ca.tipo_cobranca AS tipo_carteira_cobranca,
  ns.numero_nota, ns.serie AS serie_ns, ns.chave_acesso_nfe AS chave_nfe, ns.valor_total AS valor_nota,
  ns.data_emissao AS emissao_nota,
  bt.nome AS nome_banco_titulo, bc.nome AS nome_correspondente,
  i.tipo_cobranca1 AS tipo1, i.tipo_cobranca2 AS tipo2, i.retorna_tit_carteira_cobranca AS retorna_carteira,
  i.instrucao_banco,
  -- The title's portfolio and collection species as the columns take them.
  ec.impressao_vencimento_fat AS vencimento_fat, ec.cobranca_registrada AS cobranca_registrada_ec,
  ca.codigo_carteira AS codigo_carteira_ca, ca.carteira_impressao AS carteira_imp, ca.imprime_boleto AS imprime,
  ca.carteira_remessa_ca, ca.variacao AS variacao_ca, ca.instrucao_1 AS instrucao_1_ca,
  ca.instrucao_2 AS instrucao_2_ca, ca.especie_boleto AS especie_boleto_ca, ca.dias_protesto AS dias_protesto_ca,
  ca.dias_devolucao AS dias_devolucao_ca, ca.prefixo_boleto AS prefixo_boleto_ca,
  -- The portfolio's two digits ahead of a Bradesco-layout number ('00' without a portfolio).
  coalesce(ca.carteira2_remessa, '00') AS carteira2_remessa,
  coalesce(ca.carteira2_impressao, '00') AS carteira2_impressao,
  coalesce(ca.carteira2_variacao, '00') AS carteira2_variacao,
  -- The rebate an approved rebate instruction sends (valor_abatimento_remessa), worked out
  -- here rather than by a function call per row.
  t.data_baixa AS baixa_t,
  coalesce(CASE WHEN i.campo_modificacao = 'A' THEN pkg_remessa.valor_complemento(i.complemento) END, 0)
    AS valor_abatimento_n,
  -- The due date the file carries.
  CASE WHEN i.codigo_instrucao_cobranca = 6
         THEN pkg_remessa.data_complemento(i.complemento, t.numero_titulo)
       WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)
       ELSE t.data_vencimento
  END AS vencimento,
  -- The digits of the bank's number at Bradesco's width (pkg_remessa.numero_titulo_bradesco).
  lpad(right(coalesce(praxo.so_numero(t.numero_titulo_banco), '0'), 11), 11, '0') AS numero11,
  -- What the file as a whole carries.
  i.remessa_f, i.banco_remessa, i.cobrebemx, i.codigo_agencia, i.posto_agencia, i.numero_conta,
  i.numero_remessa, i.data_remessa, i.data_remessa_240, i.data_hora_remessa_240, i.codigo_banco_remessa,
  i.nome_banco_remessa, i.densidade_gravacao, i.versao_leiaute_arquivo, i.versao_leiaute_lote, i.moeda,
  i.nome_empresa, i.nome_beneficiario, i.nome_empresa_mae, i.tipo_inscricao_empresa, i.inscricao_empresa,
  i.tipo_inscricao_agencia, i.inscricao_agencia, i.logradouro_sacador, i.bairro_sacador, i.cidade_sacador,
  i.estado_sacador, i.cep_sacador, i.sequencial_conta_corrente, i.prefixo_agencia, i.digito_agencia,
  i.conta_corrente, i.digito_conta_corrente, i.codigo_cedente, i.digito_cedente, i.codigo_cedente_formatado,
  i.identificacao_empresa_cobranca, i.codigo_empresa_banco, i.aceite_cobranca, i.uso_banco_cobranca,
  i.tipo_cnpj_remessa, i.layout_remessa, i.dias_receb_apos_vencimento, i.numeracao_remessa_anual,
  i.utiliza_cobrebemx, i.imprime_sacador_avalista, i.sacador_avalista, i.sacador_avalista_preenchido,
  i.tipo_pessoa_avalista, i.cpf_cnpj_avalista, i.inscricao_empresa_sacador, i.tipo_inscricao_sacador,
  i.tipo_inscricao_sacador2, i.tipo_inscricao_sacador3, i.tipo_inscricao_sac_avalista,
  i.tipo_inscricao_sac_avalista637, i.tipo_inscricao_sac_aval_240, i.conta_seu_numero, i.data_remessa_cbx,
  i.data_processamento, i.calculo_mora, i.calculo_multa
FROM praxo_fin.vw_remessa_instrucao i
JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_receber
LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
-- The portfolios with what is worked out once for each: grouped by its key, the subquery
-- keeps its values, worked out once per portfolio rather than once per line, and parallel
-- workers still join it.
LEFT JOIN (
  SELECT c.*,
         coalesce(nullif(btrim(coalesce(c.carteira_remessa, '')), ''), c.carteira_impressao) AS carteira_remessa_ca,
         lpad(right(coalesce(praxo.so_numero(coalesce(nullif(btrim(coalesce(c.carteira_remessa, '')), ''),
                                                      c.carteira_impressao)), ''), 2), 2, '0') AS carteira2_remessa,
         lpad(right(coalesce(praxo.so_numero(c.carteira_impressao), ''), 2), 2, '0') AS carteira2_impressao,
         lpad(right(coalesce(praxo.so_numero(c.variacao), ''), 2), 2, '0') AS carteira2_variacao
    FROM praxo_fin.carteira c
   GROUP BY c.codigo_carteira) ca ON ca.codigo_carteira = ec.codigo_carteira
LEFT JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = t.sequencial_nota_saida
LEFT JOIN praxo_fin.banco bt ON bt.codigo_banco = t.codigo_banco
LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = t.banco_correspondente;



CREATE VIEW praxo_fin.vw_remessa_cnab400 AS
SELECT
  -- The file as a whole.
  n.sequencial_remessa,
  n.ordem_linha,
  pkg_remessa.contador((n.ordem + 1), 6) AS sequencial_linha,
  pkg_remessa.contador((n.linhas + 2), 6) AS total_linhas,
  n.titulos::numeric AS qtd_titulos,
  n.valor_titulos AS valor_total_titulos,
  pkg_remessa.contador((3 * n.linhas_simples), 6) AS qtde_cobranca_simples,
  pkg_remessa.contador((3 * n.linhas_vinculada), 6) AS qtde_cobranca_vinculada,
  pkg_remessa.contador((3 * n.linhas_caucionada), 6) AS qtde_cobranca_caucionada,
  pkg_remessa.contador((3 * n.linhas_descontada), 6) AS qtde_cobranca_descontada,
  pkg_remessa.digitos(coalesce(n.valor_simples, 0), 2, 17) AS valor_cobranca_simples,
  pkg_remessa.digitos(coalesce(n.valor_vinculada, 0), 2, 17) AS valor_cobranca_vinculada,
  pkg_remessa.digitos(coalesce(n.valor_caucionada, 0), 2, 17) AS valor_cobranca_caucionada,
  pkg_remessa.digitos(coalesce(n.valor_descontada, 0), 2, 17) AS valor_cobranca_descontada,
  n.numero_remessa,
  n.data_remessa,
  n.data_remessa_240,
  n.data_hora_remessa_240,
  -- The remittance's bank.
  n.codigo_banco_remessa,
  n.nome_banco_remessa,
  n.densidade_gravacao,
  n.versao_leiaute_arquivo,
  n.versao_leiaute_lote,
  n.moeda,
  -- The company and its account.
  n.nome_empresa,
  n.nome_beneficiario,
  n.nome_empresa_mae,
  n.tipo_inscricao_empresa,
  n.inscricao_empresa,
  n.tipo_inscricao_agencia,
  n.inscricao_agencia,
  n.logradouro_sacador,
  n.bairro_sacador,
  n.cidade_sacador,
  n.estado_sacador,
  n.cep_sacador,
  n.sequencial_conta_corrente,
  n.prefixo_agencia,
  n.digito_agencia,
  n.conta_corrente,
  n.digito_conta_corrente,
  n.codigo_cedente,
  n.digito_cedente,
  n.codigo_cedente_formatado,
  n.identificacao_empresa_cobranca,
  n.codigo_empresa_banco,
  n.aceite_cobranca,
  n.uso_banco_cobranca,
  n.tipo_cnpj_remessa,
  n.layout_remessa,
  n.dias_receb_apos_vencimento,
  n.numeracao_remessa_anual,
  n.utiliza_cobrebemx,
  -- The guarantor (the company itself when the account prints none).
  n.imprime_sacador_avalista,
  n.sacador_avalista,
  n.sacador_avalista_preenchido,
  n.tipo_pessoa_avalista,
  n.cpf_cnpj_avalista,
  n.inscricao_empresa_sacador,
  n.tipo_inscricao_sacador,
  n.tipo_inscricao_sacador2,
  n.tipo_inscricao_sacador3,
  n.tipo_inscricao_sac_avalista,
  n.tipo_inscricao_sac_avalista637,
  n.tipo_inscricao_sac_aval_240,
  -- The title.
  n.titulo::numeric AS sequencial_titulo_receber,
  lpad(n.titulo::text, 11, '0') AS chave,
  n.conta_seu_numero || lpad(n.titulo::text, 15, '0') AS seu_numero,
  n.numero_titulo_t AS numero_titulo,
  n.parcela_t::numeric AS parcela,
  coalesce(n.numero_nota::text,
           coalesce(substring(translate(n.numero_titulo_t, './\ ', '----') FROM '^(.*)-[^-]*$'),
                    n.numero_titulo_t)) AS nota_fiscal,
  n.especie_t::numeric AS id_especie_cobranca,
  n.vencimento_fat AS impressao_vencimento_fat,
  n.cobranca_registrada_ec::numeric AS cobranca_registrada,
  coalesce(nullif(translate(n.observacao_t, E'\r\n', '  '), ''), ' ') AS observacao,
  n.banco_titulo::numeric AS codigo_banco,
  left(lpad(n.banco_titulo::text, 3, '0') || coalesce(n.nome_banco_titulo, ''), 18) AS desc_banco,
  n.banco_corresp::numeric AS banco_correspondente,
  left(lpad(n.banco_corresp::text, 3, '0') || coalesce(n.nome_correspondente, ''), 18) AS desc_banco_correspondente,
  n.nome_correspondente AS nome_banco,
  -- Portfolio and collection kind.
  n.codigo_carteira_ca::numeric AS codigo_carteira,
  CASE WHEN n.banco_remessa = 224 AND n.banco_titulo = 237 THEN '6' ELSE n.carteira_remessa_ca END AS carteira_impressao,
  n.carteira_remessa_ca AS carteira_remessa,
  CASE WHEN n.carteira_imp = '358' THEN 'D' ELSE 'I' END AS tipo_carteira,
  n.variacao_ca AS variacao_carteira,
  n.instrucao_1_ca AS instrucao_1,
  n.instrucao_2_ca AS instrucao_2,
  CASE WHEN n.cobrebemx = 1 THEN 'DM' ELSE n.especie_boleto_ca END AS especie_boleto,
  n.imprime::numeric AS imprime_boleto,
  CASE WHEN n.banco_remessa = 745 THEN CASE n.tipo_carteira_cobranca WHEN 0 THEN '1' WHEN 1 THEN '2' END
       WHEN n.banco_remessa = 320 THEN CASE n.tipo_carteira_cobranca WHEN 0 THEN '1' WHEN 1 THEN '4' END
       ELSE n.tipo_carteira_cobranca::text END AS tipo_cobranca,
  n.tipo1::numeric AS tipo_cobranca1,
  n.tipo2::numeric AS tipo_cobranca2,
  n.retorna_carteira::numeric AS retorna_tit_carteira_cobranca,
  n.dias_protesto_ca::numeric AS dias_protesto,
  lpad(coalesce(n.dias_protesto_ca, 0)::text, 2, '0') AS dias_protesto_formatado,
  CASE WHEN n.dias_protesto_ca > 0 THEN 1 ELSE 2 END::numeric AS protestar,
  n.dias_devolucao_ca::numeric AS dias_devolucao,
  n.prefixo_boleto_ca AS prefixo_boleto,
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
       ELSE pkg_remessa.nosso_numero_remessa(n.banco_remessa, n.banco_titulo, n.imprime, n.ntb, n.carteira_remessa_ca,
                                             n.carteira_imp, n.variacao_ca, n.codigo_agencia, n.posto_agencia,
                                             n.codigo_cedente, n.codigo_empresa_banco, n.identificacao_empresa_cobranca,
                                             n.cobrebemx)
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
  n.data_remessa_cbx,
  to_char(n.data_emissao_t, 'DD/MM/YYYY') AS data_emissao_cbx,
  to_char(n.vencimento, 'DD/MM/YYYY') AS data_vencimento_cbx,
  n.data_processamento,
  -- Amounts.
  CASE WHEN n.cobrebemx = 1 THEN n.valor_t::text ELSE pkg_remessa.digitos(n.valor_t, 2, 13) END AS valor,
  pkg_remessa.digitos(n.valor_aberto_n, 2, 13) AS valor_aberto,
  pkg_remessa.valor_multa_linha(n.calculo_multa, n.valor_t, n.multa) AS valor_multa,
  pkg_remessa.digitos(pkg_remessa.valor_multa_linha(n.calculo_multa, n.valor_t, n.multa), 2, 10) AS valor_multa_formatado,
  round(pkg_remessa.valor_multa_linha(n.calculo_multa, n.valor_t, n.multa) / 30, 2) AS valor_multa_diaria,
  pkg_remessa.porcentagem_multa_linha(n.calculo_multa, n.valor_t, n.multa) AS porcentagem_multa,
  CASE WHEN n.multa IS NULL THEN NULL
       ELSE pkg_remessa.digitos(trunc(coalesce(pkg_remessa.porcentagem_multa_linha(n.calculo_multa, n.valor_t, n.multa), 0), 2), 2, 4) END AS porcentagem_multa_char,
  pkg_remessa.digitos(coalesce(pkg_remessa.porcentagem_multa_linha(n.calculo_multa, n.valor_t, n.multa), 0), 4, 13) AS porcentagem_multa_4c,
  pkg_remessa.digitos(coalesce(pkg_remessa.porcentagem_multa_linha(n.calculo_multa, n.valor_t, n.multa), 0), 2, 15) AS porcentagem_multa_2c,
  pkg_remessa.digitos(coalesce(pkg_remessa.valor_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0), 2, 13) AS valor_mora_diaria,
  round(coalesce(pkg_remessa.valor_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0), 2) AS valor_mora_diaria_s_formato,
  CASE WHEN n.banco_remessa = 756 THEN round(coalesce(pkg_remessa.porcentagem_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0), 2)::text
       ELSE pkg_remessa.digitos(coalesce(pkg_remessa.porcentagem_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0), 2, 13) END AS porcentagem_mora_diaria,
  CASE WHEN n.banco_remessa = 1 THEN pkg_remessa.digitos(round(coalesce(pkg_remessa.porcentagem_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0) * 30, 2), 2, 15)
       WHEN n.banco_remessa = 756 THEN pkg_remessa.digitos(round(coalesce(pkg_remessa.porcentagem_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0), 2) * 30, 2, 13)
       ELSE pkg_remessa.digitos(round(coalesce(pkg_remessa.porcentagem_mora_linha(n.calculo_mora, n.valor_t, n.mora_diaria), 0) * 100) * 30 / 100, 2, 13)
  END AS porcentagem_mora_mes,
  CASE WHEN n.cobrebemx = 1 THEN round(n.valor_t * coalesce(n.desconto, 0) / 100, 2)::text
       ELSE pkg_remessa.digitos(n.valor_t * coalesce(n.desconto, 0) / 100, 2, 13) END AS valor_desconto,
  coalesce(n.desconto, 0) AS porcentagem_desconto,
  CASE WHEN n.banco_remessa = 604 THEN pkg_remessa.digitos(coalesce(n.abatimento, 0), 2, 13)
       WHEN n.cobrebemx = 1 THEN n.valor_abatimento_n::text
       ELSE pkg_remessa.digitos(n.valor_abatimento_n, 2, 13)
  END AS valor_abatimento,
  n.apenas_abatimento::numeric AS possue_apenas_inst_abatimento,
  -- The payer.
  c.codigo_cliente::numeric AS codigo_cliente,
  c.razao_social AS razao_social_cliente,
  CASE c.tipo_pessoa WHEN 'F' THEN '01' WHEN 'J' THEN '02' ELSE '03' END AS tipo_inscricao_cliente,
  CASE c.tipo_pessoa WHEN 'J' THEN '01' ELSE '02' END AS tipo_inscricao_cliente_na,
  replace(translate(c.cgc, '.-/ ', ''), 'CPF', '') AS cpf_cnpj_cliente,
  CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL
       THEN btrim(c.endereco_cobranca || coalesce(' ' || c.numero_cobranca, ''))
       ELSE btrim(c.endereco || coalesce(' ' || c.numero, '')) END AS endereco_cliente,
  CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL THEN c.bairro_cobranca ELSE c.bairro END
    AS bairro_cliente,
  CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL THEN c.cidade_cobranca ELSE c.cidade END
    AS cidade_cliente,
  CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL THEN c.uf_cobranca ELSE c.uf END AS uf_cliente,
  replace(CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL THEN c.cep_cobranca ELSE c.cep END, '-', '')
    AS cep_cliente,
  translate(c.fone, '-()', '') AS fone_cliente,
  -- The title's invoice.
  n.numero_nota::text AS nota_saida,
  n.serie_ns AS serie,
  n.chave_nfe AS chave_acesso_nfe,
  n.valor_nota AS valor_total_nota,
  pkg_remessa.digitos(n.valor_nota, 2, 13) AS valor_total_nota_formatado,
  to_char(n.emissao_nota, 'DDMMYYYY') AS data_emissao_nota,
  to_char(n.emissao_nota, 'DDMMYY') AS data_emissao_ns,
  -- The configuration in force.
  n.calculo_mora,
  n.calculo_multa,
  -- The instruction's key: after the title's (sequencial_titulo_receber), the order the lines
  -- are numbered by.
  n.sequencial_instrucao_receber
FROM (
  -- The totals of the file on every line. Each window is worked out only when a column taken
  -- from it is asked for: a statement that reads the lines alone, in the order of their keys
  -- (sequencial_titulo_receber, sequencial_instrucao_receber), runs without any, in parallel
  -- workers.
  SELECT n.*,
         n.ordem::numeric AS ordem_linha,
         count(*) OVER w AS linhas,
         max(n.ordem_titulo) OVER w AS titulos,
         sum(n.valor_t) OVER w AS valor_titulos,
         count(*) FILTER (WHERE n.tipo_carteira_cobranca = 0) OVER w AS linhas_simples,
         count(*) FILTER (WHERE n.tipo_carteira_cobranca = 4) OVER w AS linhas_vinculada,
         count(*) FILTER (WHERE n.tipo_carteira_cobranca = 1) OVER w AS linhas_caucionada,
         count(*) FILTER (WHERE n.tipo_carteira_cobranca = 2) OVER w AS linhas_descontada,
         sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 0) OVER w AS valor_simples,
         sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 4) OVER w AS valor_vinculada,
         sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 1) OVER w AS valor_caucionada,
         sum(n.valor_t) FILTER (WHERE n.tipo_carteira_cobranca = 2) OVER w AS valor_descontada,
         -- The open amount (valor_aberto), worked out here rather than by a function call per
         -- row; only when asked for, its receipts being read a title at a time.
         CASE WHEN n.baixa_t IS NOT NULL THEN 0
              ELSE greatest(round(n.valor_t - coalesce(n.abatimento, 0)
                                  - coalesce((SELECT sum(rt.valor_bruto)
                                                FROM praxo_fin.v_valor_recebido_titulo rt
                                               WHERE rt.sequencial_titulo_receber = n.titulo), 0), 2), 0)
         END AS valor_aberto_n
    FROM (
      -- A remittance has one bank: partitioned by it too, the windows number the same lines, and
      -- the host's filter on the remittance's bank reaches the lines below them.
      SELECT l.*,
             row_number() OVER (PARTITION BY l.sequencial_remessa, l.codigo_banco_remessa
                                ORDER BY l.titulo, l.sequencial_instrucao_receber) AS ordem,
             dense_rank() OVER (PARTITION BY l.sequencial_remessa, l.codigo_banco_remessa ORDER BY l.titulo)
               AS ordem_titulo
        FROM praxo_fin.vw_remessa_linha l
    ) n
  WINDOW w AS (PARTITION BY n.sequencial_remessa, n.codigo_banco_remessa)
) n
-- The payer: the billing address when its street is filled, else the main address.
LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = n.cliente_t;

COMMENT ON VIEW praxo_fin.vw_remessa_cnab400 IS 'qryRemessaCNAB400: one row per approved instruction of a remittance, formatted for the writers';

-- The values of vw_remessa_cnab400 worked out over the whole remittance, one row per
-- remittance, in the same text: for a statement that reads the lines without them (and so
-- without numbering the lines) and hands them to every row itself. The lines are those of
-- vw_remessa_linha (every instruction has its title, by foreign key); their titles and
-- portfolios are joined only for the totals asked for, so the line count alone reads no
-- title.
CREATE VIEW praxo_fin.vw_remessa_totais AS
SELECT l.sequencial_remessa,
       pkg_remessa.contador(count(*) + 2, 6) AS total_linhas,
       count(DISTINCT l.titulo)::numeric AS qtd_titulos,
       sum(l.valor_t) AS valor_total_titulos,
       pkg_remessa.contador(3 * count(*) FILTER (WHERE l.tipo_carteira_cobranca = 0), 6) AS qtde_cobranca_simples,
       pkg_remessa.contador(3 * count(*) FILTER (WHERE l.tipo_carteira_cobranca = 4), 6) AS qtde_cobranca_vinculada,
       pkg_remessa.contador(3 * count(*) FILTER (WHERE l.tipo_carteira_cobranca = 1), 6) AS qtde_cobranca_caucionada,
       pkg_remessa.contador(3 * count(*) FILTER (WHERE l.tipo_carteira_cobranca = 2), 6) AS qtde_cobranca_descontada,
       pkg_remessa.digitos(coalesce(sum(l.valor_t) FILTER (WHERE l.tipo_carteira_cobranca = 0), 0), 2, 17)
         AS valor_cobranca_simples,
       pkg_remessa.digitos(coalesce(sum(l.valor_t) FILTER (WHERE l.tipo_carteira_cobranca = 4), 0), 2, 17)
         AS valor_cobranca_vinculada,
       pkg_remessa.digitos(coalesce(sum(l.valor_t) FILTER (WHERE l.tipo_carteira_cobranca = 1), 0), 2, 17)
         AS valor_cobranca_caucionada,
       pkg_remessa.digitos(coalesce(sum(l.valor_t) FILTER (WHERE l.tipo_carteira_cobranca = 2), 0), 2, 17)
         AS valor_cobranca_descontada
  FROM (SELECT i.sequencial_remessa, i.sequencial_titulo_receber AS titulo, t.valor AS valor_t,
               ca.tipo_cobranca AS tipo_carteira_cobranca
          FROM praxo_fin.vw_remessa_instrucao i
          LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_receber
          LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
          LEFT JOIN praxo_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira) l
 GROUP BY l.sequencial_remessa;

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
