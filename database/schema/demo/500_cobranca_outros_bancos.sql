-- Demo collection at ten more banks and a factoring company: company 1 keeps an account at
-- Unibanco, Rural, HSBC, Safra (two, the second read by the Safra variant 1), Citibank,
-- Voiter, Pine, Cruzeiro do Sul and UBS Pactual, and one at Factoring NA (returned in
-- Bradesco's layout, an account of bank 237 with a reader of its own). Each account has two
-- open titles whose keys and bank numbers the sample returns in tests/data/returns speak of:
--   praxo-host retorno --conta 40901 --banco 409 --arquivo tests/data/returns/unibanco-400-two-titles.ret
-- Title 50069 belongs to company 2: the Citibank sample names it, and the line comes in
-- without a title.

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
                             numero_documento_boleto, local_pagamento)
VALUES
  (409, 'UNIBANCO - UNIÃO DE BANCOS BRASILEIROS S.A.', 'ex_importa_retorno_cobranca_unibanco', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO'),
  (453, 'BANCO RURAL S.A.', 'ex_importa_retorno_cobranca_rural', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (399, 'HSBC BANK BRASIL S.A.', 'ex_importa_retorno_cobranca_hsbc', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (422, 'BANCO SAFRA S.A.', 'ex_importa_retorno_cobranca_safra', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (745, 'BANCO CITIBANK S.A.', 'ex_importa_retorno_cobranca_citibank', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (653, 'BANCO VOITER S.A.', 'ex_importa_retorno_cobranca_voiter', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (643, 'BANCO PINE S.A.', 'ex_importa_retorno_cobranca_pine', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (229, 'BANCO CRUZEIRO DO SUL S.A.', 'ex_importa_retorno_cobranca_cruzeirodosul', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO'),
  (208, 'BANCO UBS PACTUAL S.A.', 'ex_importa_retorno_cobranca_ubspactual', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO')
-- The remittance demo brings some of these banks with their writers: they get their readers.
ON CONFLICT (codigo_banco) DO UPDATE
  SET retorno_cobranca_eletronica = COALESCE(praxo_fin.banco.retorno_cobranca_eletronica, EXCLUDED.retorno_cobranca_eletronica);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (501, 409, '0409', '1', 'PAULISTA', 'SÃO PAULO', 'SP'),
  (502, 453, '0453', '2', 'CENTRO', 'BELO HORIZONTE', 'MG'),
  (503, 399, '0399', '3', 'CENTRO', 'CURITIBA', 'PR'),
  (504, 422, '0422', '4', 'PAULISTA', 'SÃO PAULO', 'SP'),
  (506, 745, '0745', '6', 'PAULISTA', 'SÃO PAULO', 'SP'),
  (507, 653, '0653', '7', 'FARIA LIMA', 'SÃO PAULO', 'SP'),
  (508, 643, '0643', '8', 'FARIA LIMA', 'SÃO PAULO', 'SP'),
  (509, 229, '0229', '9', 'CENTRO', 'SÃO PAULO', 'SP'),
  (510, 208, '0208', '0', 'FARIA LIMA', 'SÃO PAULO', 'SP'),
  (511, 237, '02370', '1', 'FACTORING NA', 'SÃO PAULO', 'SP');

-- Any file name with the extension RET passes (no prefix of their own). The second Safra
-- account and the Factoring NA account name their own readers.
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, retorno_cobranca_eletronica, valida_prefixo_ext_retorno,
    prefixo_retorno, extensao_retorno, retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada)
VALUES
  (501, 1, 501, 40901, '0', 'UNIBANCO COBRANÇA', 'S', '40901000123', '40901000123', '40901', 'S', 'SM', 1, 1, NULL,
   1, NULL, 'RET', 'C', 'P', 0),
  (502, 1, 502, 45301, '0', 'RURAL COBRANÇA', 'S', '45301000123456', '45301000123456', '45301', 'S', 'SM', 1, 1,
   NULL, 1, NULL, 'RET', 'C', 'P', 0),
  (503, 1, 503, 39901, '0', 'HSBC COBRANÇA', 'S', NULL, NULL, '39901', 'S', 'SM', 1, 1, NULL, 1, NULL, 'RET', 'C',
   'P', 0),
  (504, 1, 504, 42201, '0', 'SAFRA COBRANÇA', 'S', '42201000123456', '42201000123456', '42201', 'S', 'SM', 1, 1,
   NULL, 1, NULL, 'RET', 'C', 'P', 0),
  (505, 1, 504, 42202, '0', 'SAFRA COBRANÇA (LEIAUTE 1)', 'S', '42202000123456', '42202000123456', '42202', 'S',
   'SM', 1, 1, 'ex_importa_retorno_cobranca_safrav1', 1, NULL, 'RET', 'C', 'P', 0),
  (506, 1, 506, 74501, '0', 'CITIBANK COBRANÇA', 'S', '745010001', '745010001', '74501', 'S', 'SM', 1, 1, NULL, 1,
   NULL, 'RET', 'C', 'P', 0),
  (507, 1, 507, 65301, '0', 'VOITER COBRANÇA', 'S', '653010', '653010', '65301', 'S', 'SM', 1, 1, NULL, 1, NULL,
   'RET', 'C', 'P', 0),
  (508, 1, 508, 64301, '0', 'PINE COBRANÇA', 'S', '643010001', '643010001', '64301', 'S', 'SM', 1, 1, NULL, 1, NULL,
   'RET', 'C', 'P', 0),
  (509, 1, 509, 22901, '0', 'CRUZEIRO DO SUL COBRANÇA', 'S', '229012', '229012', '22901', 'S', 'SM', 1, 1, NULL, 1,
   NULL, 'RET', 'C', 'P', 0),
  (510, 1, 510, 20801, '0', 'UBS PACTUAL COBRANÇA', 'S', '208010001234', '208010001234', '20801', 'S', 'SM', 1, 1,
   NULL, 1, NULL, 'RET', 'C', 'P', 0),
  (511, 1, 511, 23700, '0', 'FACTORING NA', 'S', NULL, NULL, '23700', 'S', 'SM', 1, 1,
   'ex_importa_retorno_cobranca_factoring_na', 1, NULL, 'RET', 'C', 'P', 0);

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto) VALUES
  (501, 'COBRANÇA SIMPLES - OUTROS BANCOS', 0, 1, '01', '01', 0);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira) VALUES
  (501, 'UNIBANCO - COBRANÇA SIMPLES', 'CO', 409, 501),
  (502, 'RURAL - COBRANÇA SIMPLES', 'CO', 453, 501),
  (503, 'HSBC - COBRANÇA SIMPLES', 'CO', 399, 501),
  (504, 'SAFRA - COBRANÇA SIMPLES', 'CO', 422, 501),
  (506, 'CITIBANK - COBRANÇA SIMPLES', 'CO', 745, 501),
  (507, 'VOITER - COBRANÇA SIMPLES', 'CO', 653, 501),
  (508, 'PINE - COBRANÇA SIMPLES', 'CO', 643, 501),
  (509, 'CRUZEIRO DO SUL - COBRANÇA SIMPLES', 'CO', 229, 501),
  (510, 'UBS PACTUAL - COBRANÇA SIMPLES', 'CO', 208, 501),
  (511, 'FACTORING NA - COBRANÇA', 'CO', 237, 501);

-- Entry confirmed (02), rejected (03) and liquidation (06, settles) at each bank.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 500 + row_number() OVER (ORDER BY b.codigo_banco, o.instrucao), o.cobranca, b.codigo_banco, o.instrucao,
       o.liquida
  FROM (VALUES (409), (453), (399), (422), (745), (653), (643), (229), (208)) AS b(codigo_banco)
 CROSS JOIN (VALUES (20, 2, 0), (21, 3, 0), (22, 6, 1)) AS o(cobranca, instrucao, liquida);
-- Factoring NA returns in Bradesco's layout with occurrences of its own: 36 liquidation, 39
-- instruction rejected.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo) VALUES
  (531, 22, 237, 36, 1), (532, 25, 237, 39, 0);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco) VALUES
  (50011, 1, 1, '6001', 1, 1, '2025-12-10', '2026-01-10', '2026-01-10', 1500.00, 0.50, 2, 0, NULL, 'D', 501, 409, 501, '0000040911'),
  (50012, 1, 1, '6002', 1, 2, '2025-12-10', '2026-02-10', '2026-02-10',  700.00, 0.20, 2, 0, NULL, 'D', 501, 409, 501, '0000040922'),
  (50021, 1, 1, '6011', 1, 3, '2025-12-11', '2026-01-11', '2026-01-11',  980.00, 0.30, 2, 0, NULL, 'D', 502, 453, 502, '4531001'),
  (50022, 1, 1, '6012', 1, 1, '2025-12-11', '2026-02-11', '2026-02-11',  410.00, 0.10, 2, 0, NULL, 'D', 502, 453, 502, '4532002'),
  (50031, 1, 1, '6021', 1, 2, '2025-12-12', '2026-01-12', '2026-01-12',  320.00, 0.10, 2, 0, NULL, 'D', 503, 399, 503, '39910000001'),
  (50032, 1, 1, '6022', 1, 3, '2025-12-12', '2026-02-12', '2026-02-12',  150.00, 0.05, 2, 0, NULL, 'D', 503, 399, 503, '39920000002'),
  (50041, 1, 1, '6031', 1, 1, '2025-12-13', '2026-01-13', '2026-01-13',  450.00, 0.15, 2, 0, NULL, 'D', 504, 422, 504, '42210001'),
  (50042, 1, 1, '6032', 1, 2, '2025-12-13', '2026-02-13', '2026-02-13',  275.00, 0.10, 2, 0, NULL, 'D', 504, 422, 504, '42220002'),
  (50051, 1, 1, '6041', 1, 3, '2025-12-14', '2026-01-14', '2026-01-14',  390.00, 0.12, 2, 0, NULL, 'D', 504, 422, 505, '42510001'),
  (50052, 1, 1, '6042', 1, 1, '2025-12-14', '2026-02-14', '2026-02-14',  220.00, 0.08, 2, 0, NULL, 'D', 504, 422, 505, '42520002'),
  (50061, 1, 1, '6051', 1, 2, '2025-12-15', '2026-01-15', '2026-01-15',  610.00, 0.20, 2, 0, NULL, 'D', 506, 745, 506, '745100000001'),
  (50062, 1, 1, '6052', 1, 3, '2025-12-15', '2026-02-15', '2026-02-15',  330.00, 0.10, 2, 0, NULL, 'D', 506, 745, 506, '745200000002'),
  (50069, 2, 2, '6059', 1, 1, '2025-12-15', '2026-01-15', '2026-01-15',   99.00, 0.05, 2, 0, NULL, 'D', 506, 745, 506, '745900000009'),
  (50071, 1, 1, '6061', 1, 1, '2025-12-16', '2026-01-16', '2026-01-16',  100.00, 0.05, 2, 0, NULL, 'D', 507, 653, 507, '65310001'),
  (50072, 1, 1, '6062', 1, 2, '2025-12-16', '2026-02-16', '2026-02-16',  180.00, 0.06, 2, 0, NULL, 'D', 507, 653, 507, '65320002'),
  (50081, 1, 1, '6071', 1, 3, '2025-12-17', '2026-01-17', '2026-01-17',  720.00, 0.25, 2, 0, NULL, 'D', 508, 643, 508, '64310000000001'),
  (50082, 1, 1, '6072', 1, 1, '2025-12-17', '2026-02-17', '2026-02-17',  505.00, 0.15, 2, 0, NULL, 'D', 508, 643, 508, '64320000000002'),
  (50091, 1, 1, '6081', 1, 2, '2025-12-18', '2026-01-18', '2026-01-18',  275.00, 0.10, 2, 0, NULL, 'D', 509, 229, 509, '229100000001'),
  (50092, 1, 1, '6082', 1, 3, '2025-12-18', '2026-02-18', '2026-02-18',  190.00, 0.06, 2, 0, NULL, 'D', 509, 229, 509, '229200000002'),
  (50101, 1, 1, '6091', 1, 1, '2025-12-19', '2026-01-19', '2026-01-19',  540.00, 0.18, 2, 0, NULL, 'D', 510, 208, 510, '20810001'),
  (50102, 1, 1, '6092', 1, 2, '2025-12-19', '2026-02-19', '2026-02-19',  260.00, 0.09, 2, 0, NULL, 'D', 510, 208, 510, '20820002'),
  (50111, 1, 1, '6101', 1, 3, '2025-12-20', '2026-01-20', '2026-01-20',  860.00, 0.30, 2, 0, NULL, 'D', 511, 237, 511, '23710000000000001'),
  (50112, 1, 1, '6102', 1, 1, '2025-12-20', '2026-02-20', '2026-02-20',  345.00, 0.11, 2, 0, NULL, 'D', 511, 237, 511, '23720000000000002');

SELECT setval('praxo_fin.sq_agencia', greatest((SELECT last_value FROM praxo_fin.sq_agencia), 600)),
       setval('praxo_fin.sq_conta_corrente', greatest((SELECT last_value FROM praxo_fin.sq_conta_corrente), 600)),
       setval('praxo_fin.sq_carteira', greatest((SELECT last_value FROM praxo_fin.sq_carteira), 600)),
       setval('praxo_fin.sq_especie_cobranca', greatest((SELECT last_value FROM praxo_fin.sq_especie_cobranca), 600)),
       setval('praxo_fin.sq_instrucao_banco', greatest((SELECT last_value FROM praxo_fin.sq_instrucao_banco), 600)),
       setval('praxo_fin.sq_titulo_receber', greatest((SELECT last_value FROM praxo_fin.sq_titulo_receber), 60000));
