-- Supplier payments of the further layouts: one pending payment at Itaú, HSBC, Safra
-- ("CNAB 400"), Citibank, Banco Real and Santander, each through its bank's generator, and one
-- at Bradesco sent in its CNAB 240 layout (praxo-host pagamento --gerador ... --leiaute
-- "CNAB 240") from an account whose bank writes PAGFOR. Suppliers 6001-6003 come from
-- 600_pagamentos.sql. Files go to .praxo/out/pagamentos/.

INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES
  (341, 'ITAÚ UNIBANCO S.A.', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240'),
  (399, 'HSBC BANK BRASIL S.A.', 'ex_gera_pagamento_eletronico_hsbc', 'CNAB 240'),
  (422, 'BANCO SAFRA S.A.', 'ex_gera_pagamento_eletronico_safra', 'CNAB 400'),
  (745, 'BANCO CITIBANK S.A.', 'ex_gera_pagamento_eletronico_citibank', 'CNAB 600'),
  (356, 'BANCO REAL S.A.', 'ex_gera_pagamento_eletronico_real', 'CNAB 240'),
  (33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_gera_pagamento_eletronico_santander', 'CNAB 240')
ON CONFLICT (codigo_banco) DO UPDATE SET
  remessa_pagamento_eletronico = COALESCE(praxo_fin.banco.remessa_pagamento_eletronico, EXCLUDED.remessa_pagamento_eletronico),
  leiaute_pagfor = COALESCE(praxo_fin.banco.leiaute_pagfor, EXCLUDED.leiaute_pagfor);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (6201, 341, '0123', '4', 'PAGAMENTOS ITAÚ', 'SÃO PAULO', 'SP'),
  (6202, 399, '0456', '1', 'PAGAMENTOS HSBC', 'SÃO PAULO', 'SP'),
  (6203, 422, '0011', '0', 'PAGAMENTOS SAFRA', 'SÃO PAULO', 'SP'),
  (6204, 745, '0001', '0', 'PAGAMENTOS CITIBANK', 'SÃO PAULO', 'SP'),
  (6205, 237, '03456', '7', 'PAGAMENTOS BRADESCO 240', 'SÃO PAULO', 'SP'),
  (6206, 356, '0789', '2', 'PAGAMENTOS REAL', 'SÃO PAULO', 'SP'),
  (6207, 33, '0321', '5', 'PAGAMENTOS SANTANDER', 'SÃO PAULO', 'SP');

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, identificacao_empresa, codigo_convenio_pagfor) VALUES
  (6201, 1, 6201, 62010, '3', 'ITAÚ PAGAMENTOS', NULL, NULL),
  (6202, 1, 6202, 620206, '54', 'HSBC PAGAMENTOS', '123456', NULL),
  (6203, 1, 6203, 62030, '1', 'SAFRA PAGAMENTOS', '00123456', NULL),
  (6204, 1, 6204, 62040, '0', 'CITIBANK PAGAMENTOS', NULL, NULL),
  (6205, 1, 6205, 62050, '8', 'BRADESCO CNAB 240 PAGAMENTOS', NULL, '000654321'),
  (6206, 1, 6206, 62060, '6', 'REAL PAGAMENTOS', NULL, NULL),
  (6207, 1, 6207, 62070, '9', 'SANTANDER PAGAMENTOS', '123456', NULL);

INSERT INTO praxo_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
    diretorio_arquivo_retorno) VALUES
  (6201, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6202, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6203, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6204, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6205, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6206, '.praxo/out/pagamentos', '.praxo/in/pagamentos'),
  (6207, '.praxo/out/pagamentos', '.praxo/in/pagamentos');

-- Three titles per payment: 6201xx at Itaú, 6202xx at HSBC, and so on.
INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
    data_emissao, data_vencimento, data_vencimento_original, valor, codigo_filial) VALUES
  (620101, 1, 6001, '7101', '2026-12-01', '2026-12-21', '2026-12-21', 1200.00, NULL),
  (620102, 1, 6001, '7102', '2026-12-01', '2026-12-21', '2026-12-21', 250.50, NULL),
  (620103, 1, 6003, '7103', '2026-12-01', '2026-12-21', '2026-12-21', 1234.56, NULL),
  (620201, 1, 6001, '7201', '2026-12-01', '2026-12-21', '2026-12-21', 990.00, NULL),
  (620202, 1, 6003, '7202', '2026-12-01', '2026-12-21', '2026-12-21', 300.00, NULL),
  (620203, 1, 6001, '7203', '2026-12-01', '2026-12-21', '2026-12-21', 780.40, NULL),
  (620301, 1, 6001, '7301', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620302, 1, 6001, '7302', '2026-12-01', '2026-12-21', '2026-12-21', 780.40, NULL),
  (620303, 1, 6002, '7303', '2026-12-01', '2026-12-21', '2026-12-21', 320.00, NULL),
  (620401, 1, 6001, '7401', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620402, 1, 6001, '7402', '2026-12-01', '2026-12-21', '2026-12-21', 200.00, 12),
  (620403, 1, 6002, '7403', '2026-12-01', '2026-12-21', '2026-12-21', 50.00, 7),
  (620501, 1, 6001, '7501', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620502, 1, 6001, '7502', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620503, 1, 6001, '7503', '2026-12-01', '2026-12-21', '2026-12-21', 200.00, NULL),
  (620601, 1, 6001, '7601', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620602, 1, 6001, '7602', '2026-12-01', '2026-12-21', '2026-12-21', 200.00, NULL),
  (620603, 1, 6003, '7603', '2026-12-01', '2026-12-21', '2026-12-21', 300.00, NULL),
  (620701, 1, 6001, '7701', '2026-12-01', '2026-12-21', '2026-12-21', 1000.00, NULL),
  (620702, 1, 6001, '7702', '2026-12-01', '2026-12-21', '2026-12-21', 500.00, NULL),
  (620703, 1, 6001, '7703', '2026-12-01', '2026-12-21', '2026-12-21', 1050.00, NULL);

-- Credits and transfers: the payee's account.
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, finalidade_doc, tipo_conta_titulo_pagar, codigo_compensacao,
    codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta, valor, tipo_documento,
    codigo_parametro_pag_inss, desconto, data_desconto, tipo_desconto) VALUES
  (620101, 620101, 341, '01', '20', '01', '000', 341, '4321', '0', '98765', '4', 'CC', 1200.00, '01', NULL, 0, NULL, NULL),
  (620201, 620201, 399, '01', '20', '01', '018', 399, '4321', '0', '98765', '64', 'CC', 990.00, '01', NULL, 0, NULL, NULL),
  (620202, 620202, 399, '34', '20', NULL, '018', 341, NULL, NULL, NULL, NULL, NULL, 300.00, '01', 2100, 0, NULL, NULL),
  (620301, 620301, 422, 'TED', '20', '01', '018', 341, '4321', '0', '98765', '4', 'CC', 1000.00, '01', NULL, 0, NULL, NULL),
  (620303, 620303, 422, 'CHQ', '20', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 320.00, '01', NULL, 0, NULL, NULL),
  (620401, 620401, 745, '071', '20', '01', '018', 341, '4321', '0', '98765', '4', 'CC', 1000.00, '01', NULL, 0, NULL, NULL),
  (620402, 620402, 745, '071', '20', '01', '018', 745, '0001', '0', '12345', '6', 'CC', 200.00, '01', NULL, 0, NULL, NULL),
  (620403, 620403, 745, '073', '20', NULL, '000', NULL, NULL, NULL, NULL, NULL, NULL, 50.00, '01', NULL, 0, NULL, NULL),
  (620501, 620501, 237, '01', '20', '01', NULL, 341, '4321', '0', '98765', '4', 'CC', 1000.00, '01', NULL, 0, NULL, NULL),
  (620502, 620502, 237, '41', '20', '12', NULL, 341, '4321', '0', '98765', '4', 'PP', 1000.00, '01', NULL, 0, NULL, NULL),
  (620601, 620601, 356, '01', '20', '01', '018', 341, '4321', '0', '98765', '4', 'CC', 1000.00, '01', NULL, 0, NULL, NULL),
  (620701, 620701, 33, '01', '20', '01', '018', 341, '4321', '0', '98765', '4', 'CC', 1000.00, '01', NULL, 0, NULL, NULL),
  (620702, 620702, 33, '35', '20', '01', '018', 341, '4321', '0', '98765', '4', 'CC', 500.00, '01', NULL, 0, NULL, NULL);

-- The payee of the account credits, as the modality form fills it from the title's supplier.
UPDATE praxo_fin.titulo_pagar_modalidade m
   SET razao_social_favorecido = f.razao_social, tipo_pessoa_favorecido = f.tipo_pessoa, cnpj_cpf_favorecido = f.cgc
  FROM praxo_fin.titulo_pagar t JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
 WHERE t.sequencial_titulo_pagar = m.sequencial_titulo_pagar AND m.razao_social_favorecido IS NULL
   AND m.id_titulo_pagar_modalidade IN (620501, 620502, 620601, 620701);

-- Citibank's destination branches of its transfer and its administrative cheque.
UPDATE praxo_fin.titulo_pagar_modalidade SET codigo_filial = '012' WHERE id_titulo_pagar_modalidade = 620402;
UPDATE praxo_fin.titulo_pagar_modalidade SET codigo_filial = '007' WHERE id_titulo_pagar_modalidade = 620403;

-- A PIX transfer by key at Itaú.
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, finalidade_doc, codigo_banco_fornecedor, valor, tipo_chave, chave_pix) VALUES
  (620102, 620102, 341, '45', '20', 237, 250.50, '03', 'financeiro@papelaria.example');

-- Boletos of other banks (the barcode's parts), one with 10 per cent off at Banco Real and
-- Bradesco, one paid three days late at Santander (its full barcode).
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, finalidade_doc, codigo_banco_fornecedor, valor, valor_documento, tipo_documento,
    digito_codigo_barra, codigo_indice, fator_vencimento, campo_livre, nosso_numero, codigo_barra_boleto,
    razao_social_pagador, tipo_pessoa_pagador, cnpj_cpf_pagador, desconto, data_desconto, tipo_desconto, multa,
    mora_diaria) VALUES
  (620203, 620203, 399, '31', '20', 237, 780.40, 780.40, '04', '5', 9, '9876', '1091234567890123456789012', NULL, NULL,
   NULL, NULL, NULL, 0, NULL, NULL, 0, 0),
  (620302, 620302, 422, 'COB', '20', 237, 780.40, 780.40, '04', '5', 9, '9876', '1091234567890123456789012',
   '00000000000000012345', '23795987600000780401091234567890123456789012', NULL, NULL, NULL, 0, NULL, NULL, 0, 0),
  (620503, 620503, 237, '31', '20', 341, 200.00, 200.00, '04', '5', 9, '9876', '1091234567890123456789012', NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', 'J', '47381629000192', 10, '2026-12-21', 'P', 0, 0),
  (620602, 620602, 356, '31', '20', 237, 200.00, 200.00, '04', '5', 9, '9876', '1091234567890123456789012',
   '000000000000123', NULL, NULL, NULL, NULL, 10, '2026-12-21', 'P', 0, 0),
  (620703, 620703, 33, '31', '20', 237, 1050.00, 1050.00, '04', '5', 9, '9876', '1091234567890123456789012', NULL,
   '23795987600010500001091234567890123456789012', 'PRAXO DEMONSTRAÇÃO LTDA', 'J', '47381629000192', 0, NULL, NULL,
   20, 10);

-- Taxes: a DARF at Itaú, an IPVA with a lettered plate at Banco Real.
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, finalidade_doc, valor, nome_contribuinte, codigo_receita_tributo,
    tipo_contribuinte, id_contribuinte, exercicio, numero_referencia_tributo, renavam, unidade_federativa,
    codigo_municipio, placa, numero_parcela_notificacao) VALUES
  (620103, 620103, 341, '16', '20', 1234.56, 'PRAXO DEMONSTRAÇÃO LTDA', '5952', '2', '47381629000192', '30112026',
   '12345678901234567', NULL, NULL, NULL, NULL, NULL),
  (620603, 620603, 356, '25', '20', 300.00, 'PRAXO DEMONSTRAÇÃO LTDA', '0001', '01', '47381629000192', '2026', NULL,
   '123456789', 'SP', '35503', 'ABC1D23', '1');

INSERT INTO praxo_fin.pagamento_eletronico (sequencial_pagamento, codigo_empresa, numero_pagamento, data_pagamento,
    sequencial_conta_corrente, tipo, situacao) VALUES
  (6201, 1, 201, '2026-12-21', 6201, 'E', 'A'),
  (6202, 1, 202, '2026-12-21', 6202, 'E', 'A'),
  (6203, 1, 203, '2026-12-21', 6203, 'E', 'A'),
  (6204, 1, 204, '2026-12-21', 6204, 'E', 'A'),
  (6205, 1, 205, '2026-12-21', 6205, 'E', 'A'),
  (6206, 1, 206, '2026-12-21', 6206, 'E', 'A'),
  (6207, 1, 207, '2026-12-21', 6207, 'E', 'A');

INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
    sequencial_titulo_pagar, id_titulo_pagar_modalidade)
SELECT t, t / 100, t, t
  FROM unnest(ARRAY[620101, 620102, 620103, 620201, 620202, 620203, 620301, 620302, 620303, 620401, 620402, 620403,
                    620501, 620502, 620503, 620601, 620602, 620603, 620701, 620702, 620703]) AS t;
