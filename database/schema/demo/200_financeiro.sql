-- Demo finance registers: company 1 collects through Bradesco (237) and Banco do Brasil (1);
-- customers with open receivable titles whose bank numbers the sample return files in
-- tests/data/returns speak of, so that
--   praxo-host retorno --conta 12345 --banco 237 --arquivo tests/data/returns/bradesco-400-two-titles.ret
-- has something to find.

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, remessa_cobranca_eletronica,
                             prefixo_retorno, extensao_retorno, numero_documento_boleto, local_pagamento)
VALUES
  (237, 'BANCO BRADESCO S.A.', 'ex_importa_retorno_cobranca_bradesco', 'ex_gera_remessa_cobranca_bradesco',
   'CB', 'RET', 'T', 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO'),
  (1, 'BANCO DO BRASIL S.A.', 'ex_importa_retorno_cobranca_brasil', 'ex_gera_remessa_cobranca_brasil',
   'IEDI', 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO');

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (1, 237, '01234', '0', 'AV. PAULISTA', 'SÃO PAULO', 'SP'),
  (2, 1, '0123', '4', 'CONSOLAÇÃO', 'SÃO PAULO', 'SP');

-- The accounts accept any file name with the extension RET (no prefix of their own).
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada)
VALUES
  (5, 1, 1, 12345, '6', 'BRADESCO COBRANÇA', 'S', '00090123400123456', '4781234', '4781234', 'S', 'SM', 1, 1,
   1, NULL, 'RET', 'C', 'P', 0),
  (8, 1, 2, 12345, '6', 'BB COBRANÇA', 'S', '1234567', '1234567', '1234567', 'S', 'SM', 1, 1,
   1, NULL, 'RET', 'C', 'P', 0);
SELECT setval('praxo_fin.sq_agencia', 10), setval('praxo_fin.sq_conta_corrente', 10);

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto) VALUES
  (1, 'BRADESCO CARTEIRA 09', 0, 1, '09', '009', 0),
  (2, 'BB CARTEIRA 17', 0, 1, '17', '17', 0);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira) VALUES
  (1, 'BRADESCO - COBRANÇA SIMPLES', 'CO', 237, 1),
  (2, 'BANCO DO BRASIL - COBRANÇA SIMPLES', 'CO', 1, 2);
SELECT setval('praxo_fin.sq_carteira', 10), setval('praxo_fin.sq_especie_cobranca', 10);

INSERT INTO praxo_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento) VALUES
  (10, 'RECEBIMENTO DE TÍTULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES
  (1, 'RECEBIMENTO BANCÁRIO', NULL), (2, 'NEGOCIAÇÃO', 'N');
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, banco_padrao, rec_acrescimo1,
    rec_desconto1, tipo_acrescimo_cobranca, tipo_desconto_cobranca, diretorio_retorno) VALUES
  (1, 10, 1, 237, 310101, 410101, 'A', 'D', NULL),
  (2, 10, 1, 237, 310101, 410101, 'A', 'D', NULL);

-- What the banks' occurrences mean: a return event (gera_remessa 0) per bank code.
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao) VALUES
  (1, 'REGISTRO DE TÍTULO', 1, NULL),
  (2, 'PEDIDO DE BAIXA', 1, NULL),
  (20, 'ENTRADA CONFIRMADA', 0, NULL),
  (21, 'ENTRADA REJEITADA', 0, NULL),
  (22, 'LIQUIDAÇÃO', 0, NULL),
  (23, 'BAIXA', 0, NULL),
  (24, 'TARIFAS E CUSTAS', 0, NULL),
  (25, 'INSTRUÇÃO REJEITADA', 0, NULL);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo) VALUES
  (1, 1, 237, 1, 0), (2, 2, 237, 2, 0),
  (3, 20, 237, 2, 0), (4, 21, 237, 3, 0), (5, 22, 237, 6, 1), (6, 22, 237, 15, 1), (7, 22, 237, 17, 1),
  (8, 23, 237, 9, 0), (9, 23, 237, 10, 0), (10, 24, 237, 28, 0), (11, 25, 237, 32, 0),
  (12, 1, 1, 1, 0), (13, 2, 1, 2, 0),
  (14, 20, 1, 2, 0), (15, 21, 1, 3, 0), (16, 22, 1, 5, 1), (17, 22, 1, 6, 1), (18, 22, 1, 7, 1),
  (19, 22, 1, 8, 1), (20, 22, 1, 15, 1), (21, 23, 1, 9, 0), (22, 23, 1, 10, 0);
SELECT setval('praxo_fin.sq_instrucao_banco', 100);

INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, nome_fantasia, tipo_pessoa, cgc, endereco, numero,
                               bairro, cidade, uf, cep, email) VALUES
  (1, 'MERCADO BOA VISTA LTDA', 'BOA VISTA', 'J', '12345678000195', 'RUA AUGUSTA', '1500', 'CONSOLAÇÃO',
   'SÃO PAULO', 'SP', '01304001', 'financeiro@boavista.example'),
  (2, 'FERRAGENS SANTOS & FILHOS LTDA', 'FERRAGENS SANTOS', 'J', '98765432000110', 'AV. RANGEL PESTANA', '220',
   'BRÁS', 'SÃO PAULO', 'SP', '03001000', 'contas@ferragenssantos.example'),
  (3, 'JOÃO DA SILVA', NULL, 'F', '52998224725', 'RUA DAS FLORES', '45', 'CENTRO', 'CAMPINAS', 'SP', '13010000',
   NULL);
SELECT setval('praxo_fin.sq_cliente', 10);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco) VALUES
  (1001, 1, 1, '4521', 1, 1, '2025-12-10', '2026-01-10', '2026-01-10', 1500.00, 0.50, 2, 0, NULL, 'D', 1, 237, 5,
   '00000012345'),
  (1002, 1, 1, '4522', 1, 2, '2025-12-12', '2026-01-12', '2026-01-12', 800.00, 0.30, 2, 0, NULL, 'D', 1, 237, 5,
   '00000054321'),
  (1003, 1, 1, '4522', 2, 2, '2025-12-12', '2026-02-12', '2026-02-12', 800.00, 0.30, 2, 5, '2026-02-05', 'D', 1,
   237, 5, '00000054322'),
  (3001, 1, 1, '9810', 1, 3, '2025-12-20', '2026-01-19', '2026-01-19', 250.00, 0.10, 2, 0, NULL, 'D', 2, 1, 8,
   '12345670000000011'),
  (3002, 1, 1, '9811', 1, 1, '2025-12-20', '2026-02-19', '2026-02-19', 1200.00, 0.40, 2, 0, NULL, 'D', 2, 1, 8,
   '12345670000000022');
SELECT setval('praxo_fin.sq_titulo_receber', 10000);
