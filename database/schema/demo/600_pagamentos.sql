-- Supplier payments: one pending payment at Bradesco (PAGFOR), one at Banco do Brasil and
-- one at Banrisul (generic CNAB 240), each with a credit, a boleto and a transfer; the two
-- CNAB 240 payments also carry a DARF and an FGTS payment. Files go to the database's own
-- payment folder, which scripts/db.sh create --demo makes under the cluster's root.

-- The banks' payment generators; rows other features made keep their own values.
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor,
                             versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES
  (237, 'BANCO BRADESCO S.A.', 'ex_gera_pagamento_eletronico_bradesco', 'CNAB 500', NULL, NULL),
  (1, 'BANCO DO BRASIL S.A.', 'ex_gera_pagamento_eletronico_brasil', 'CNAB 240', '030', '00000'),
  (41, 'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.', 'ex_gera_pagamento_eletronico_cnab240', 'CNAB 240', '089', '01600'),
  (341, 'ITAÚ UNIBANCO S.A.', NULL, NULL, NULL, NULL)
ON CONFLICT (codigo_banco) DO UPDATE SET
  remessa_pagamento_eletronico = COALESCE(praxo_fin.banco.remessa_pagamento_eletronico, EXCLUDED.remessa_pagamento_eletronico),
  leiaute_pagfor = COALESCE(praxo_fin.banco.leiaute_pagfor, EXCLUDED.leiaute_pagfor),
  versao_leiaute_arquivo_pagfor = COALESCE(praxo_fin.banco.versao_leiaute_arquivo_pagfor, EXCLUDED.versao_leiaute_arquivo_pagfor),
  densidade_gravacao_pagfor = COALESCE(praxo_fin.banco.densidade_gravacao_pagfor, EXCLUDED.densidade_gravacao_pagfor);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (601, 237, '01234', '0', 'PAGAMENTOS PAULISTA', 'SÃO PAULO', 'SP'),
  (602, 1, '0123', '4', 'PAGAMENTOS CONSOLAÇÃO', 'SÃO PAULO', 'SP'),
  (603, 41, '0100', '7', 'PAGAMENTOS PORTO ALEGRE', 'PORTO ALEGRE', 'RS');

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, identificacao_empresa, codigo_convenio_pagfor, conta_complementar) VALUES
  (60001, 1, 601, 60001, '7', 'BRADESCO PAGAMENTOS', '123456', '123456', '0000000'),
  (60002, 1, 602, 60002, '5X', 'BB PAGAMENTOS', '000123', '000123456', NULL),
  (60003, 1, 603, 60003, '1', 'BANRISUL PAGAMENTOS', NULL, '000987654', NULL);

INSERT INTO praxo_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
    diretorio_arquivo_retorno, sequencial_paga_eletronico) VALUES
  (60001, '.praxo/out/pagamentos', '.praxo/in/pagamentos', NULL),
  (60002, '.praxo/out/pagamentos', '.praxo/in/pagamentos', 4),
  (60003, '.praxo/out/pagamentos', '.praxo/in/pagamentos', NULL);

INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, bairro, cidade,
                                  cep, uf, email, fone) VALUES
  (6001, 'PAPELARIA CONCEIÇÃO LTDA', 'J', '11.222.333/0001-81', 'RUA DAS FLORES, 120', 'CENTRO', 'CAMPINAS',
   '13010-050', 'SP', 'financeiro@papelaria.example', '1932345678'),
  (6002, 'JOSÉ DA SILVA', 'F', '529.982.247-25', 'AV. BRASIL, 45', 'JARDIM', 'SÃO PAULO', '01430-001', 'SP', NULL, NULL),
  (6003, 'RECEITA FEDERAL', 'J', '00.394.460/0058-87', 'ESPLANADA DOS MINISTÉRIOS', 'ZONA CÍVICO', 'BRASÍLIA',
   '70048-900', 'DF', NULL, NULL);

INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
    data_emissao, data_vencimento, data_vencimento_original, valor) VALUES
  (60101, 1, 6001, '4411', '2026-12-01', '2026-12-21', '2026-12-21', 1500.00),
  (60102, 1, 6001, '4412', '2026-12-02', '2026-12-21', '2026-12-21', 780.40),
  (60103, 1, 6002, '4413', '2026-12-03', '2026-12-21', '2026-12-21', 320.00),
  (60201, 1, 6001, '5501', '2026-12-01', '2026-12-21', '2026-12-21', 2500.00),
  (60202, 1, 6001, '5502', '2026-12-02', '2026-12-21', '2026-12-21', 640.10),
  (60203, 1, 6002, '5503', '2026-12-03', '2026-12-21', '2026-12-21', 7200.00),
  (60204, 1, 6003, '5504', '2026-12-04', '2026-12-21', '2026-12-21', 1234.56),
  (60205, 1, 6003, '5505', '2026-12-04', '2026-12-21', '2026-12-21', 845.00),
  (60301, 1, 6001, '6601', '2026-12-01', '2026-12-21', '2026-12-21', 1999.99),
  (60302, 1, 6001, '6602', '2026-12-02', '2026-12-21', '2026-12-21', 150.00),
  (60303, 1, 6002, '6603', '2026-12-03', '2026-12-21', '2026-12-21', 410.00),
  (60304, 1, 6003, '6604', '2026-12-04', '2026-12-21', '2026-12-21', 987.65),
  (60305, 1, 6003, '6605', '2026-12-04', '2026-12-21', '2026-12-21', 300.00);

-- Credits (01), boletos (31), transfers (03), a DARF (16) and an FGTS payment (11).
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, finalidade_doc, tipo_conta_titulo_pagar, comp_tipo_servico,
    codigo_compensacao, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta,
    valor, valor_documento, tipo_documento, digito_codigo_barra, codigo_indice, fator_vencimento, campo_livre,
    carteira, nosso_numero, codigo_barra_boleto, data_vencimento_boleto, data_pagamento_boleto,
    razao_social_pagador, tipo_pessoa_pagador, cnpj_cpf_pagador, nome_contribuinte, codigo_receita_tributo,
    tipo_contribuinte, id_contribuinte, exercicio, numero_referencia_tributo, pagamento_fgts, id_fgts,
    numero_lacre_conect_social, digito_lacre_conect_social) VALUES
  (60101, 60101, 237, '01', '20', '01', NULL, NULL, 237, '02345', '6', '0012345', '8', 'CC',
   1500.00, 0, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60102, 60102, 237, '31', '98', NULL, NULL, NULL, 341, NULL, NULL, NULL, NULL, NULL,
   780.40, 780.40, '04', '5', 9, '9876', '1091234567890123456789012', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60103, 60103, 237, '03', '20', '01', NULL, '018', 341, '4321', '0', '98765', '4', 'CC',
   320.00, 0, '01', NULL, NULL, NULL, 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60201, 60201, 1, '01', '20', '01', NULL, '000', 1, '0456', '7', '0033333', '9', 'CC',
   2500.00, 0, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60202, 60202, 1, '31', '98', NULL, NULL, NULL, 341, NULL, NULL, NULL, NULL, NULL,
   640.10, 640.10, '04', '7', 9, '9876', '1091234567890123456789012', NULL, '000000000000123', NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', 'J', '47381629000192', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60203, 60203, 1, '03', '20', '01', NULL, '018', 341, '4321', '0', '98765', '4', 'CC',
   7200.00, 0, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60204, 60204, 1, '16', '22', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   1234.56, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', '5952', '01', '47381629000192', '30112026', '12345678901234567', 0, NULL, NULL, NULL),
  (60205, 60205, 1, '11', '22', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   845.00, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   '85810000008450000050112345678901234567890123', '2026-12-21', '2026-12-21', NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', '0181', '01', '47381629000192', NULL, NULL, 1, '1234567890123456', '123456789', '12'),
  (60301, 60301, 41, '01', '20', '01', '01', '000', 41, '0100', '7', '0044444', '2', 'CC',
   1999.99, 0, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60302, 60302, 41, '31', '98', NULL, NULL, NULL, 341, NULL, NULL, NULL, NULL, NULL,
   150.00, 150.00, '04', '3', 9, '9876', '1091234567890123456789012', NULL, NULL, NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', 'J', '47381629000192', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60303, 60303, 41, '03', '20', '01', '01', '018', 341, '4321', '0', '98765', '4', 'CC',
   410.00, 0, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL),
  (60304, 60304, 41, '16', '22', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   987.65, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', '5952', '01', '47381629000192', '30112026', '98765432109876543', 0, NULL, NULL, NULL),
  (60305, 60305, 41, '11', '22', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   300.00, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   '85810000003000000050112345678901234567890123', '2026-12-21', '2026-12-21', NULL, NULL, NULL,
   'PRAXO DEMONSTRAÇÃO LTDA', '0181', '01', '47381629000192', NULL, NULL, 1, '6543210987654321', '987654321', '34');

-- The payee of the account credits, as the modality form fills it from the title's supplier.
UPDATE praxo_fin.titulo_pagar_modalidade m
   SET razao_social_favorecido = f.razao_social, tipo_pessoa_favorecido = f.tipo_pessoa, cnpj_cpf_favorecido = f.cgc
  FROM praxo_fin.titulo_pagar t JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
 WHERE t.sequencial_titulo_pagar = m.sequencial_titulo_pagar AND m.razao_social_favorecido IS NULL
   AND m.id_titulo_pagar_modalidade IN (60301, 60303);

INSERT INTO praxo_fin.pagamento_eletronico (sequencial_pagamento, codigo_empresa, numero_pagamento, data_pagamento,
    sequencial_conta_corrente, tipo, situacao) VALUES
  (60001, 1, 101, '2026-12-21', 60001, 'E', 'A'),
  (60002, 1, 102, '2026-12-21', 60002, 'E', 'A'),
  (60003, 1, 103, '2026-12-21', 60003, 'E', 'A');

INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
    sequencial_titulo_pagar, id_titulo_pagar_modalidade) VALUES
  (61001, 60001, 60101, 60101), (61002, 60001, 60102, 60102), (61003, 60001, 60103, 60103),
  (62001, 60002, 60201, 60201), (62002, 60002, 60202, 60202), (62003, 60002, 60203, 60203),
  (62004, 60002, 60204, 60204), (62005, 60002, 60205, 60205),
  (63001, 60003, 60301, 60301), (63002, 60003, 60302, 60302), (63003, 60003, 60303, 60303),
  (63004, 60003, 60304, 60304), (63005, 60003, 60305, 60305);
