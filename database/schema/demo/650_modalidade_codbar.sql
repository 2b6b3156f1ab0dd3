-- Barcode types of Banco do Brasil, Bradesco and Itaú, each its bank's default, with the
-- field tables that cut their barcodes (tipo 0) and typeable lines (tipo 1); INSS payment
-- codes of the GPS pages; a reader row for the demo workstation.
INSERT INTO praxo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES
  (6501, 1,   'BOLETO PADRÃO FEBRABAN', 1),
  (6502, 237, 'BOLETO PADRÃO FEBRABAN', 1),
  (6503, 341, 'BOLETO ITAÚ CARTEIRA E NOSSO NÚMERO', 1);

-- The FEBRABAN fields every boleto has: bank, currency, general digit, factor, amount and
-- the free field (in the line, joined from its three pieces in ORDEM order).
INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, descricao, nome_campo,
                                     posicao, tamanho, tipo)
SELECT 6500 + row_number() OVER (ORDER BY t.id, f.tipo, f.ordem), t.id, NULL, f.ordem, f.descricao, f.nome_campo,
       f.posicao, f.tamanho, f.tipo
  FROM (VALUES (6501), (6502)) AS t(id)
 CROSS JOIN (VALUES
   (0, 1, 'Banco', 'CODIGO_BANCO', 1, 3),
   (0, 2, 'Moeda', 'MOEDA', 4, 1),
   (0, 3, 'Dígito do Código de Barras', 'DIGITO_CODIGO_BARRA', 5, 1),
   (0, 4, 'Fator de Vencimento', 'FATOR_VENCIMENTO', 6, 4),
   (0, 5, 'Valor do Documento', 'VALOR_DOCUMENTO', 10, 10),
   (0, 6, 'Campo Livre', 'CAMPO_LIVRE', 20, 25),
   (1, 1, 'Banco', 'CODIGO_BANCO', 1, 3),
   (1, 2, 'Moeda', 'MOEDA', 4, 1),
   (1, 3, 'Campo Livre', 'CAMPO_LIVRE', 5, 5),
   (1, 4, 'Campo Livre', 'CAMPO_LIVRE', 11, 10),
   (1, 5, 'Campo Livre', 'CAMPO_LIVRE', 22, 10),
   (1, 6, 'Dígito do Código de Barras', 'DIGITO_CODIGO_BARRA', 33, 1),
   (1, 7, 'Fator de Vencimento', 'FATOR_VENCIMENTO', 34, 4),
   (1, 8, 'Valor do Documento', 'VALOR_DOCUMENTO', 38, 10)
 ) AS f(tipo, ordem, descricao, nome_campo, posicao, tamanho);

-- Itaú: portfolio and nosso número from the free field (carteira 3, nosso número 8).
INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, descricao, nome_campo,
                                     posicao, tamanho, tipo) VALUES
  (6551, 6503, NULL, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0),
  (6552, 6503, NULL, 2, 'Fator de Vencimento', 'FATOR_VENCIMENTO', 6, 4, 0),
  (6553, 6503, NULL, 3, 'Valor do Documento', 'VALOR_DOCUMENTO', 10, 10, 0),
  (6554, 6503, NULL, 4, 'Carteira', 'CARTEIRA', 20, 3, 0),
  (6555, 6503, NULL, 5, 'Nosso Número', 'NOSSO_NUMERO', 23, 8, 0),
  (6556, 6503, NULL, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 1),
  (6557, 6503, NULL, 2, 'Carteira', 'CARTEIRA', 5, 3, 1),
  (6558, 6503, NULL, 3, 'Nosso Número', 'NOSSO_NUMERO', 8, 2, 1),
  (6559, 6503, NULL, 4, 'Nosso Número', 'NOSSO_NUMERO', 11, 6, 1),
  (6560, 6503, NULL, 5, 'Fator de Vencimento', 'FATOR_VENCIMENTO', 34, 4, 1),
  (6561, 6503, NULL, 6, 'Valor do Documento', 'VALOR_DOCUMENTO', 38, 10, 1);

SELECT setval('praxo_fin.sq_tipo_codbar', 6600);
SELECT setval('praxo_fin.sq_config_boleto', 6600);

INSERT INTO praxo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) VALUES
  (6501, 1007, 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP'),
  (6502, 2100, 'Empresas em Geral CNPJ'),
  (6503, 2208, 'Empresas em Geral CEI'),
  (6504, 2631, 'Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ');

-- A reader row for the demo workstation "ESTACAO-DEMO".
INSERT INTO praxo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, bits_dados_leitor,
                                         bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) VALUES
  (1, 'ESTACAO-DEMO', '/dev/ttyS1', 9600, 8, 1, 'Nenhum', 'Nenhum');
