-- Demo accounts of company 1 at the further banks whose remittance writers Tolvane_2 has,
-- each with two open titles registered in an open remittance, so that for example
--   praxo-host remessa --conta 4001 --remessa 1 --saida hsbc.rem
-- writes that bank's file from the database. Account 40NN belongs to the NN-th bank below;
-- the second ABC Brasil account (4006) names the writer's second version and prints the
-- company as drawer.

CREATE TEMPORARY TABLE demo_banco (n integer, codigo integer, nome text, gerador text, carteira text, dias integer)
;
INSERT INTO demo_banco VALUES
  (1, 399, 'HSBC BANK BRASIL S.A.', 'ex_gera_remessa_cobranca_hsbc', '1', 0),
  (2, 745, 'BANCO CITIBANK S.A.', 'ex_gera_remessa_cobranca_citibank', '1', 5),
  (3, 409, 'UNIBANCO S.A.', 'ex_gera_remessa_cobranca_unibanco', '1', 0),
  (4, 33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_gera_remessa_cobranca_banespa', '1', 10),
  (5, 246, 'BANCO ABC BRASIL S.A.', 'ex_gera_remessa_cobranca_abc_brasil', '1', 0),
  (7, 643, 'BANCO PINE S.A.', 'ex_gera_remessa_cobranca_pine', '1', 0),
  (8, 653, 'BANCO VOITER S.A.', 'ex_gera_remessa_cobranca_voiter', '1', 0),
  (9, 935, 'PROSPER FIDC', 'ex_gera_remessa_cobranca_prosper', '1', 0),
  (10, 422, 'BANCO SAFRA S.A.', 'ex_gera_remessa_cobranca_safra', '1', 12),
  (11, 453, 'BANCO RURAL S.A.', 'ex_gera_remessa_cobranca_rural', '1', 0),
  (12, 356, 'BANCO REAL S.A.', 'ex_gera_remessa_cobranca_real', '1', 0),
  (13, 341, 'ITAÚ UNIBANCO S.A.', 'ex_gera_remessa_cobranca_itau', '109', 0);

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, remessa_cobranca_eletronica,
                             prefixo_retorno, extensao_retorno, numero_documento_boleto, local_pagamento)
SELECT codigo, nome, NULL, gerador, NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO' FROM demo_banco;

-- One agency per bank, and account 4006 as a second account at ABC Brasil's agency.
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf)
SELECT 400 + n, codigo, lpad((1000 + n)::text, 4, '0'), '0', 'AGÊNCIA CENTRO', 'SÃO PAULO', 'SP' FROM demo_banco;
INSERT INTO demo_banco VALUES (6, 246, 'BANCO ABC BRASIL S.A.', 'ex_gera_remessa_cobranca_abc_brasilv2', '1', 0);

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, aceite_cobranca,
    dias_receb_apos_vencimento, imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista,
    remessa_cobranca_eletronica, uso_banco_cobranca)
SELECT 400 + d.n, 1, CASE WHEN d.n = 6 THEN 405 ELSE 400 + d.n END, 4000 + d.n, (d.n % 10)::text,
       'COBRANÇA ' || d.nome, 'S', lpad((98760 + d.n)::text, 9, '0'), (7654300 + d.n)::text,
       (7654300 + d.n)::text, 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, CASE WHEN d.n % 2 = 0 THEN 'S' ELSE 'N' END,
       30, CASE WHEN d.n = 6 THEN 1 ELSE 0 END, CASE WHEN d.n = 6 THEN 'PRAXO DEMONSTRAÇÃO LTDA' END,
       CASE WHEN d.n = 6 THEN '47381629000192' END, CASE WHEN d.n = 6 THEN d.gerador END, '01'
  FROM demo_banco d;

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto, especie_boleto, variacao, instrucao_1, instrucao_2)
SELECT 400 + n, 'CARTEIRA ' || carteira || ' ' || nome, 0, 0, carteira, NULL, dias, 'DM', '019', '00', '00'
  FROM demo_banco;
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 400 + n, left(nome, 30) || ' - COBRANÇA SIMPLES', 'CO', codigo, 400 + n FROM demo_banco;

-- Registration and write-off as each bank codes them.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 400 + 2 * b.n + i.instrucao, i.instrucao, b.codigo, i.instrucao, 0
  FROM (SELECT DISTINCT ON (codigo) n, codigo FROM demo_banco ORDER BY codigo, n) b
  CROSS JOIN (VALUES (1), (2)) AS i(instrucao);

-- Two titles per account: a firm's with a fine and a person's with a discount.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
SELECT 40000 + 10 * d.n + t.j, 1, 1, (7000 + 10 * d.n + t.j)::text, 1, t.cliente, date '2025-12-15',
       date '2026-01-15' + t.j, date '2026-01-15' + t.j, t.valor, t.mora, t.multa, t.desconto, t.data_desconto, 'D',
       400 + d.n, d.codigo, 400 + d.n, lpad((100 * d.n + t.j)::text, 7, '0')
  FROM demo_banco d
  CROSS JOIN (VALUES (1, 2, 1850.00, 0.60, 2, 0, NULL::date), (2, 3, 420.50, 0.15, 0, 5, date '2026-01-10'))
       AS t(j, cliente, valor, mora, multa, desconto, data_desconto);

INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
                               numero_remessa, data_remessa)
SELECT 400 + n, 1, codigo, 400 + n, 1, timestamp '2026-01-06 10:00:00' + n * interval '1 minute' FROM demo_banco;

INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao,
    usuario_aprovacao, data_aprovacao)
SELECT nextval('praxo_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1, '2026-01-06 09:00:00', NULL,
       'REGISTRO', r.sequencial_remessa, 'A', 'praxo', '2026-01-06 09:10:00'
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE r.sequencial_remessa BETWEEN 401 AND 413
 ORDER BY t.sequencial_titulo_receber;

DROP TABLE demo_banco;
