-- Demo accounts of company 1 for the remittance writers of Safra (three versions), Sofisa
-- (second series), Kobold, TrendBank, Daycoval v1, Fibra V3 to V5, ZFAC, INTERCAP, Itaú for
-- Kimbral, Santander V2.0, Banco do Nordeste, the AutBank correspondent (for Banco Original,
-- bank 212), Industrial do Brasil V2 and V3, Rendimento (two versions), Factoring NA, Credit
-- Partners, BIC and Indusval, each with two open titles registered in an open remittance, so
-- that for example
--   praxo-host remessa --conta 4407 --remessa 1 --saida kobold.rem
-- writes that file from the database. Account 44NN names its writer itself, so banks that
-- other demo files bring keep their own writers. Sofisa V2, Industrial do Brasil V2 and
-- Rendimento V2 print the company as drawer; the factoring layouts take a six-digit code.

CREATE TEMPORARY TABLE demo_banco_440 (n integer, codigo integer, nome text, gerador text, carteira text, dias integer)
;
INSERT INTO demo_banco_440 VALUES
  (1, 422, 'BANCO SAFRA S.A.', 'ex_gera_remessa_cobranca_safrav1', '1', 0),
  (2, 422, 'BANCO SAFRA S.A.', 'ex_gera_remessa_cobranca_safrav2', '1', 0),
  (3, 422, 'BANCO SAFRA S.A.', 'ex_gera_remessa_cobranca_safrav3', '1', 0),
  (4, 637, 'BANCO SOFISA S.A.', 'ex_gera_remessa_cobranca_sofisav2', '1', 0),
  (5, 637, 'BANCO SOFISA S.A.', 'ex_gera_remessa_cobranca_sofisav2_sacador', '1', 0),
  (6, 637, 'BANCO SOFISA S.A.', 'ex_gera_remessa_cobranca_sofisav3_sacador', '1', 0),
  (7, 960, 'KOBOLD FOMENTO MERCANTIL', 'ex_gera_remessa_cobranca_kobold', '1', 0),
  (8, 961, 'BANCO TRENDBANK S.A.', 'ex_gera_remessa_cobranca_trend_bank', '1', 0),
  (9, 707, 'BANCO DAYCOVAL S.A.', 'ex_gera_remessa_cobranca_daycovalv1', '4', 0),
  (10, 224, 'BANCO FIBRA S.A.', 'ex_gera_remessa_cobranca_fibra_v3', '1', 0),
  (11, 224, 'BANCO FIBRA S.A.', 'ex_gera_remessa_cobranca_fibra_v4', '1', 0),
  (12, 224, 'BANCO FIBRA S.A.', 'ex_gera_remessa_cobranca_fibra_v5', '1', 0),
  (13, 962, 'ZFAC FOMENTO MERCANTIL', 'ex_gera_remessa_cobranca_zfac', '1', 0),
  (14, 630, 'INTERCAP', 'ex_gera_remessa_cobranca_intercap', '1', 0),
  (15, 341, 'ITAÚ UNIBANCO S.A.', 'ex_gera_remessa_cobranca_itau_jan00Kimbral', '109', 0),
  (16, 33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_gera_remessa_cobranca_santanderV2_0', '1', 0),
  (17, 4, 'BANCO DO NORDESTE DO BRASIL S.A.', 'ex_gera_remessa_cobranca_banconordeste', '1', 0),
  (18, 212, 'BANCO ORIGINAL S.A.', 'ex_gera_remessa_cobranca_correspondente_autbank', '6', 0),
  (19, 604, 'BANCO INDUSTRIAL DO BRASIL S.A.', 'ex_gera_remessa_cobranca_industrial_brasilv2', '1', 0),
  (20, 604, 'BANCO INDUSTRIAL DO BRASIL S.A.', 'ex_gera_remessa_cobranca_industrial_brasilv3', '1', 0),
  (21, 633, 'BANCO RENDIMENTO S.A.', 'ex_gera_remessa_cobranca_rendimento', '1', 0),
  (22, 633, 'BANCO RENDIMENTO S.A.', 'ex_gera_remessa_cobranca_rendimento_v2', '1', 0),
  (23, 963, 'FACTORING NA', 'ex_gera_remessa_cobranca_factoring_na', '1', 0),
  (24, 964, 'CREDIT PARTNERS', 'ex_gera_remessa_cobranca_creditpartners', '1', 0),
  (25, 320, 'BANCO BIC S.A.', 'ex_gera_remessa_cobranca_bic', '1', 5),
  (26, 653, 'BANCO INDUSVAL S.A.', 'ex_gera_remessa_cobranca_indusval', '1', 0);

-- Other demo files bring some of these banks: they keep what they set.
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica, extensao_retorno, numero_documento_boleto,
                             local_pagamento)
SELECT DISTINCT ON (codigo) codigo, nome, gerador, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'
  FROM demo_banco_440 ORDER BY codigo, n
ON CONFLICT (codigo_banco) DO UPDATE
  SET remessa_cobranca_eletronica = COALESCE(praxo_fin.banco.remessa_cobranca_eletronica,
                                             EXCLUDED.remessa_cobranca_eletronica),
      extensao_retorno = COALESCE(praxo_fin.banco.extensao_retorno, EXCLUDED.extensao_retorno),
      numero_documento_boleto = COALESCE(praxo_fin.banco.numero_documento_boleto, EXCLUDED.numero_documento_boleto),
      local_pagamento = COALESCE(praxo_fin.banco.local_pagamento, EXCLUDED.local_pagamento);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf)
SELECT 4400 + n, codigo, lpad((4400 + n)::text, 4, '0'), '1', 'AGÊNCIA CENTRO', 'SÃO PAULO', 'SP' FROM demo_banco_440;

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, aceite_cobranca,
    dias_receb_apos_vencimento, imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista,
    remessa_cobranca_eletronica, uso_banco_cobranca)
SELECT 4400 + d.n, 1, 4400 + d.n, 4400 + d.n, (d.n % 10)::text,
       'COBRANÇA ' || d.nome, 'S', lpad((98760 + d.n)::text, 9, '0'), CASE WHEN d.n IN (23, 24) THEN (765400 + d.n)::text ELSE (7654300 + d.n)::text END,
       (7654300 + d.n)::text, 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, CASE WHEN d.n % 2 = 0 THEN 'S' ELSE 'N' END,
       30, CASE WHEN d.n IN (4, 19, 22) THEN 1 ELSE 0 END,
       CASE WHEN d.n IN (4, 19, 22) THEN 'PRAXO DEMONSTRAÇÃO LTDA' END,
       CASE WHEN d.n IN (4, 19, 22) THEN '47381629000192' END, d.gerador, '01'
  FROM demo_banco_440 d;

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto, especie_boleto, variacao, instrucao_1, instrucao_2)
SELECT 4400 + n, 'CARTEIRA ' || carteira || ' ' || nome, 0, 0, carteira, NULL, dias, 'DM', '019', '00', '00'
  FROM demo_banco_440;
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 4400 + n, left(nome, 30) || ' - COBRANÇA SIMPLES', 'CO', codigo, 4400 + n FROM demo_banco_440;

-- Registration and write-off as each bank codes them, for the banks that have no codes yet.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 4400 + 2 * b.n + i.instrucao, i.instrucao, b.codigo, i.instrucao, 0
  FROM (SELECT DISTINCT ON (codigo) n, codigo FROM demo_banco_440 ORDER BY codigo, n) b
  CROSS JOIN (VALUES (1), (2)) AS i(instrucao)
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco ib
                    WHERE ib.codigo_banco = b.codigo AND ib.codigo_instrucao_cobranca = i.instrucao);

-- Two titles per account: a firm's with a fine and a person's with a discount.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
SELECT 44000 + 10 * d.n + t.j, 1, 1, (8000 + 10 * d.n + t.j)::text, 1, t.cliente, date '2025-12-15',
       date '2026-01-15' + t.j, date '2026-01-15' + t.j, t.valor, t.mora, t.multa, t.desconto, t.data_desconto, 'D',
       4400 + d.n, d.codigo, 4400 + d.n, lpad((100 * d.n + t.j)::text, 7, '0')
  FROM demo_banco_440 d
  CROSS JOIN (VALUES (1, 2, 1850.00, 0.60, 2, 0, NULL::date), (2, 3, 420.50, 0.15, 0, 5, date '2026-01-10'))
       AS t(j, cliente, valor, mora, multa, desconto, data_desconto);

INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
                               numero_remessa, data_remessa)
SELECT 4400 + n, 1, codigo, 4400 + n, 1, timestamp '2026-01-07 10:00:00' + n * interval '1 minute' FROM demo_banco_440;

INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao,
    usuario_aprovacao, data_aprovacao)
SELECT nextval('praxo_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1, '2026-01-07 09:00:00', NULL,
       'REGISTRO', r.sequencial_remessa, 'A', 'praxo', '2026-01-07 09:10:00'
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE r.sequencial_remessa BETWEEN 4401 AND 4426
 ORDER BY t.sequencial_titulo_receber;

DROP TABLE demo_banco_440;
