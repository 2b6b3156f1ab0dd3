-- Demo collection accounts of company 1 whose returns are read in CNAB 240 (BRB through the
-- generic reader, Sicoob) and at Sicoob (CNAB 400), Sicredi, Caixa, Santander (and its
-- Banespa layout), Banestes, Industrial do Brasil, Paulista, BIC, Banco do Nordeste and the
-- factoring company Trend Bank (whose files are named as Bradesco's), each with two open
-- titles that the sample files in tests/data/returns speak of, so that for instance
--   praxo-host retorno --conta 74801 --banco 748 --arquivo tests/data/returns/sicredi-400-two-titles.ret
-- reads a return. Accounts at one bank that read another layout or with another reader
-- name their own reader; the others take their bank's.

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
                             numero_documento_boleto, local_pagamento)
VALUES
  (70, 'BRB - BANCO DE BRASÍLIA S.A.', 'ex_importa_retorno_cobranca_cnab240', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (756, 'BANCO COOPERATIVO DO BRASIL S.A. - SICOOB', 'ex_importa_retorno_cobranca_sicoob', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (748, 'BANCO COOPERATIVO SICREDI S.A.', 'ex_importa_retorno_cobranca_sicredi', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (104, 'CAIXA ECONÔMICA FEDERAL', 'ex_importa_retorno_cobranca_caixa', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_importa_retorno_cobranca_santander', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (21, 'BANESTES S.A. BANCO DO ESTADO DO ESPÍRITO SANTO', 'ex_importa_retorno_cobranca_banestes', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (604, 'BANCO INDUSTRIAL DO BRASIL S.A.', 'ex_importa_retorno_cobranca_industrial_brasil', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (611, 'BANCO PAULISTA S.A.', 'ex_importa_retorno_cobranca_paulista', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (320, 'BANCO BIC S.A.', 'ex_importa_retorno_cobranca_bic', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (4, 'BANCO DO NORDESTE DO BRASIL S.A.', 'ex_importa_retorno_cobranca_banconordeste', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO')
-- A bank another demo file brought keeps its own reader; one without a reader gets this one.
ON CONFLICT (codigo_banco) DO UPDATE
  SET retorno_cobranca_eletronica = COALESCE(praxo_fin.banco.retorno_cobranca_eletronica, EXCLUDED.retorno_cobranca_eletronica),
      extensao_retorno = COALESCE(praxo_fin.banco.extensao_retorno, EXCLUDED.extensao_retorno);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (5201, 70, '0001', '0', 'BRB SEDE', 'BRASÍLIA', 'DF'),
  (5202, 756, '3001', '0', 'SICOOB CENTRAL', 'BRASÍLIA', 'DF'),
  (5204, 748, '0101', '0', 'SICREDI PORTO ALEGRE', 'PORTO ALEGRE', 'RS'),
  (5205, 104, '1234', '0', 'CAIXA SÉ', 'SÃO PAULO', 'SP'),
  (5207, 33, '0001', '0', 'SANTANDER PAULISTA', 'SÃO PAULO', 'SP'),
  (5209, 21, '0001', '0', 'BANESTES VITÓRIA', 'VITÓRIA', 'ES'),
  (5210, 604, '0001', '0', 'INDUSTRIAL MATRIZ', 'SÃO PAULO', 'SP'),
  (5211, 611, '0001', '0', 'PAULISTA MATRIZ', 'SÃO PAULO', 'SP'),
  (5212, 320, '0001', '0', 'BIC MATRIZ', 'SÃO PAULO', 'SP'),
  (5213, 4, '0001', '0', 'NORDESTE FORTALEZA', 'FORTALEZA', 'CE'),
  (5214, 237, '09999', '0', 'TREND BANK FACTORING', 'SÃO PAULO', 'SP');

-- Every account checks the file's extension (RET); layout_retorno is the layout item read
-- (0 CNAB 240, 1 CNAB 400).
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, retorno_cobranca_eletronica)
VALUES
  (5201, 1, 5201, 7001, '1', 'BRB COBRANÇA', 'S', NULL, '5201000', '5201000', 'S', 'SM', 0, 0, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5202, 1, 5202, 75601, '1', 'SICOOB COBRANÇA CNAB 240', 'S', NULL, '5202000', '5202000', 'S', 'SM', 0, 0, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5203, 1, 5202, 75602, '2', 'SICOOB COBRANÇA CNAB 400', 'S', NULL, '5203000', '5203000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5204, 1, 5204, 74801, '1', 'SICREDI COBRANÇA', 'S', NULL, '5204000', '5204000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_sicredi'),
  (5205, 1, 5205, 10401, '1', 'CAIXA COBRANÇA', 'S', '005205', '5205000', '5205000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5206, 1, 5205, 10402, '2', 'CAIXA COBRANÇA V2', 'S', '005206', '5206000', '5206000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_caixav2'),
  (5207, 1, 5207, 3301, '1', 'SANTANDER COBRANÇA', 'S', NULL, '5207000', '5207000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5208, 1, 5207, 3302, '2', 'SANTANDER BANESPA COBRANÇA', 'S', NULL, '5208000', '5208000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_banespa'),
  (5209, 1, 5209, 2101, '1', 'BANESTES COBRANÇA', 'S', NULL, '5209000', '5209000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5210, 1, 5210, 60401, '1', 'INDUSTRIAL DO BRASIL COBRANÇA', 'S', NULL, '5210000', '5210000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5211, 1, 5211, 61101, '1', 'PAULISTA COBRANÇA', 'S', NULL, '5211000', '5211000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5212, 1, 5212, 32001, '1', 'BIC COBRANÇA', 'S', NULL, '5212', '5212000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5213, 1, 5213, 40001, '1', 'NORDESTE COBRANÇA', 'S', NULL, '5213000', '5213000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5214, 1, 5214, 23714, '1', 'TREND BANK FACTORING', 'S', NULL, '5214000', '5214000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_trend_bank');

-- What the occurrences mean at these banks: 02 entry, 03 entry rejected, 06 settles, 09
-- write-off, 16 instruction rejected, 28 tariff.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 52000 + row_number() OVER (ORDER BY b.banco, o.ocorrencia), o.instrucao, b.banco, o.ocorrencia, o.liquida
  FROM (VALUES (70), (756), (748), (104), (33), (21), (604), (611), (320), (4)) AS b(banco)
 CROSS JOIN (VALUES (2, 20, 0), (3, 21, 0), (6, 22, 1), (9, 23, 0), (16, 25, 0), (28, 24, 0)) AS o(ocorrencia, instrucao, liquida)
 -- Meanings another demo file gave a shared bank stay as they are.
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco i
                    WHERE i.codigo_banco = b.banco AND i.codigo_instrucao = o.ocorrencia);

-- One simple-collection portfolio, and its species at each of these banks.
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto) VALUES
  (52, 'COBRANÇA SIMPLES', 0, 1, '1', '1', 0);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 52000 + b.banco, 'COBRANÇA SIMPLES - ' || b.banco, 'CO', b.banco, 52
  FROM (VALUES (70), (756), (748), (104), (33), (21), (604), (611), (320), (4), (237)) AS b(banco);

-- Two open titles per account: keys account*10 + 1 and + 2, the bank's number made of the
-- key.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco)
SELECT c.sequencial_conta_corrente * 10 + p.n, 1, 1, 'NF' || (c.sequencial_conta_corrente * 10 + p.n), 1,
       1 + p.n, '2025-12-15', '2026-01-10', '2026-01-10', 1000.00, 0.30, 2, 0, NULL, 'D', 52000 + a.codigo_banco,
       a.codigo_banco, c.sequencial_conta_corrente, (c.sequencial_conta_corrente * 10 + p.n)::text || '001'
  FROM praxo_fin.conta_corrente c
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
 CROSS JOIN (VALUES (1), (2)) AS p(n)
 WHERE c.sequencial_conta_corrente BETWEEN 5201 AND 5214;
