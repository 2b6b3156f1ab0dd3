-- A pending supplier payment at Unibanco (bank 409, account 6251) with one title of each
-- modality its file knows: a DOC/TED credit at another bank, a credit, an OCT and a payment
-- order at Unibanco, a DARF Simples, a DARF and a GPS, a bill of Unibanco itself and one of
-- another bank. Suppliers 6001-6003 come from 600_pagamentos.sql; the file goes to
-- .praxo/out/pagamentos/ (praxo-host pagamento --pagamento 6251).

INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES
  (409, 'UNIBANCO - UNIÃO DE BANCOS BRASILEIROS S.A.', 'ex_gera_pagamento_eletronico_unibanco', 'CNAB 320')
ON CONFLICT (codigo_banco) DO UPDATE SET
  remessa_pagamento_eletronico = COALESCE(praxo_fin.banco.remessa_pagamento_eletronico, EXCLUDED.remessa_pagamento_eletronico),
  leiaute_pagfor = COALESCE(praxo_fin.banco.leiaute_pagfor, EXCLUDED.leiaute_pagfor);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (6251, 409, '0123', '4', 'PAGAMENTOS UNIBANCO', 'SÃO PAULO', 'SP');

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome) VALUES
  (6251, 1, 6251, 62510, '7', 'UNIBANCO PAGAMENTOS');

INSERT INTO praxo_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
    diretorio_arquivo_retorno) VALUES
  (6251, '.praxo/out/pagamentos', '.praxo/in/pagamentos');

INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
    numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor) VALUES
  (625101, 1, 6001, '8101', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 1000.00),
  (625102, 1, 6001, '8102', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 500.00),
  (625103, 1, 6001, '8103', '0045-1234', '2026-12-01', '2026-12-21', '2026-12-21', 320.00),
  (625104, 1, 6002, '8104', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 150.00),
  (625105, 1, 6003, '8105', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 450.00),
  (625106, 1, 6003, '8106', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 1234.56),
  (625107, 1, 6003, '8107', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 150.00),
  (625108, 1, 6001, '8108', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 780.40),
  (625109, 1, 6001, '8109', NULL, '2026-12-01', '2026-12-21', '2026-12-21', 1234.56);

-- Credits and orders: the payee's account; the clearing digit 5 (DOC) or 7 (TED).
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, finalidade_doc, codigo_compensacao,
    codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta, valor) VALUES
  (625101, 625101, 409, '01', 'Crédito em Conta Corrente de Outros Bancos (DOC / TED)', '1', '7', 341, '4321', '0',
   '98765', '4', 'CC', 1000.00),
  (625102, 625102, 409, '02', 'Crédito em Conta Corrente do Unibanco', '3', '5', 409, '0123', '4', '55501', '2', 'CC',
   500.00),
  (625103, 625103, 409, '03', 'OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial', '1', '5', 409, '0123',
   '4', '55501', '2', 'CC', 320.00),
  (625104, 625104, 409, '04', 'Ordem Pagamento/Cheque Administrativo', '1', '5', 409, '0123', NULL, NULL, NULL, NULL,
   150.00);

-- The payee of the account credits, as the modality form fills it from the title's supplier.
UPDATE praxo_fin.titulo_pagar_modalidade m
   SET razao_social_favorecido = f.razao_social, tipo_pessoa_favorecido = f.tipo_pessoa, cnpj_cpf_favorecido = f.cgc
  FROM praxo_fin.titulo_pagar t JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
 WHERE t.sequencial_titulo_pagar = m.sequencial_titulo_pagar AND m.razao_social_favorecido IS NULL
   AND m.id_titulo_pagar_modalidade IN (625101, 625102);

-- Taxes: a DARF Simples on 10,000.00 of revenue, a DARF with its reference, a GPS.
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, finalidade_doc, codigo_compensacao, valor,
    tipo_documento, nome_contribuinte, codigo_receita_tributo, tipo_contribuinte, id_contribuinte, exercicio,
    numero_referencia_tributo, valor_receita_bruta_acumulada) VALUES
  (625105, 625105, 409, '05', 'Tributo - DARF Simples', '1', '5', 450.00, '01', 'PRAXO DEMONSTRAÇÃO LTDA', '6106', '1',
   '47.381.629/0001-92', '30112026', NULL, 10000.00),
  (625106, 625106, 409, '06', 'Tributo - DARF Normal', '1', '9', 1234.56, '01', 'PRAXO DEMONSTRAÇÃO LTDA', '5952', '1',
   '47.381.629/0001-92', '30112026', '98765432109876543', 0),
  (625107, 625107, 409, '07', 'Tributo - GPS (Guia da Previdência Social)', '1', '5', 150.00, '1',
   'PRAXO DEMONSTRAÇÃO LTDA', '2100', NULL, '47.381.629/0001-92', '112026', NULL, 0);

-- Bills: one of Unibanco itself, one of Itaú by its barcode's parts.
INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
    codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, finalidade_doc, codigo_compensacao,
    codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor, valor, valor_documento, digito_codigo_barra, fator_vencimento,
    campo_livre, nosso_numero) VALUES
  (625108, 625108, 409, '30', 'Liquidação de Títulos do Próprio Banco', '1', '5', 409, '0123', '55501', 780.40, 780.40,
   '3', '9876', '1091234567890123456789012', '12345678901'),
  (625109, 625109, 409, '31', 'Pagamento de Títulos de Outros Bancos', '1', '5', 341, '4321', '98765', 1234.56,
   1234.56, '7', '9999', '1751234567890123456789012', '00000000000000012345');

INSERT INTO praxo_fin.pagamento_eletronico (sequencial_pagamento, codigo_empresa, numero_pagamento, data_pagamento,
    sequencial_conta_corrente, tipo, situacao) VALUES
  (6251, 1, 251, '2026-12-21', 6251, 'E', 'A');

INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
    sequencial_titulo_pagar, id_titulo_pagar_modalidade)
SELECT t, 6251, t, t
  FROM generate_series(625101, 625109) AS t;
