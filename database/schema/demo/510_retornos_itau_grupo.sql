-- Demo collection accounts of company 1 at Itaú (with the factoring companies Kobold and
-- Credit Partners, which collect through it), Votorantim, ABC Brasil, Daycoval, Fibra,
-- Sofisa, Rendimento, Indusval and a correspondent bank of AutBank, each with two open
-- titles that the sample files in tests/data/returns speak of, so that for instance
--   praxo-host retorno --conta 34101 --banco 341 --arquivo tests/data/returns/itau-400-payment-and-unknown-title.ret
-- reads a return. Accounts at one bank that read with different layouts name their own
-- reader; the others take their bank's.

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno,
                             numero_documento_boleto, local_pagamento)
VALUES
  (341, 'BANCO ITAÚ S.A.', 'ex_importa_retorno_cobranca_itau_jan00', NULL, 'RET', 'T', 'ATÉ O VENCIMENTO PAGÁVEL EM QUALQUER BANCO'),
  (655, 'BANCO VOTORANTIM S.A.', 'ex_importa_retorno_cobranca_votorantim', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (246, 'BANCO ABC BRASIL S.A.', 'ex_importa_retorno_cobranca_abc_brasil', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (707, 'BANCO DAYCOVAL S.A.', 'ex_importa_retorno_cobranca_daycoval', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (224, 'BANCO FIBRA S.A.', 'ex_importa_retorno_cobranca_fibrav3', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (637, 'BANCO SOFISA S.A.', 'ex_importa_retorno_cobranca_sofisa', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (633, 'BANCO RENDIMENTO S.A.', 'ex_importa_retorno_cobranca_rendimento', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (653, 'BANCO INDUSVAL S.A.', 'ex_importa_retorno_cobranca_indusval', NULL, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'),
  (654, 'BANCO CORRESPONDENTE AUTBANK', 'ex_importa_retorno_cobranca_correspondente_autbank', NULL, 'RET', 'T',
   'PAGÁVEL EM QUALQUER BANCO')
-- A bank another demo file brought keeps its own reader; one without a reader gets this one.
ON CONFLICT (codigo_banco) DO UPDATE
  SET retorno_cobranca_eletronica = COALESCE(praxo_fin.banco.retorno_cobranca_eletronica, EXCLUDED.retorno_cobranca_eletronica);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf) VALUES
  (5101, 341, '0501', '1', 'ITAÚ FARIA LIMA', 'SÃO PAULO', 'SP'),
  (5104, 655, '0001', '0', 'VOTORANTIM MATRIZ', 'SÃO PAULO', 'SP'),
  (5105, 246, '0001', '9', 'ABC BRASIL MATRIZ', 'SÃO PAULO', 'SP'),
  (5106, 707, '0001', '9', 'DAYCOVAL MATRIZ', 'SÃO PAULO', 'SP'),
  (5108, 224, '0001', '0', 'FIBRA MATRIZ', 'SÃO PAULO', 'SP'),
  (5111, 637, '0001', '0', 'SOFISA MATRIZ', 'SÃO PAULO', 'SP'),
  (5113, 633, '0001', '0', 'RENDIMENTO MATRIZ', 'SÃO PAULO', 'SP'),
  (5114, 653, '0001', '0', 'INDUSVAL MATRIZ', 'SÃO PAULO', 'SP'),
  (5115, 654, '0001', '0', 'CORRESPONDENTE', 'SÃO PAULO', 'SP');

-- Every account checks the file's extension (RET); Credit Partners' files are named as
-- Bradesco's (prefix CB).
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, retorno_cobranca_eletronica)
VALUES
  (5101, 1, 5101, 34101, '1', 'ITAÚ COBRANÇA', 'S', NULL, '5101000', '5101000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5102, 1, 5101, 34102, '2', 'KOBOLD FACTORING', 'S', NULL, '5102000', '5102000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_kobold'),
  (5103, 1, 5101, 34103, '3', 'CREDIT PARTNERS', 'S', NULL, '5103000', '5103000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_creditpartners'),
  (5104, 1, 5104, 65501, '1', 'VOTORANTIM COBRANÇA', 'S', NULL, '5104000', '5104000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5105, 1, 5105, 24601, '1', 'ABC BRASIL COBRANÇA', 'S', NULL, '5105000', '5105000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5106, 1, 5106, 70701, '1', 'DAYCOVAL COBRANÇA', 'S', NULL, '5106000', '5106000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5107, 1, 5106, 70702, '2', 'DAYCOVAL COBRANÇA 2018', 'S', NULL, '5107000', '5107000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_daycoval_102018'),
  (5108, 1, 5108, 22401, '1', 'FIBRA COBRANÇA', 'S', NULL, '5108000', '5108000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_fibra'),
  (5109, 1, 5108, 22402, '2', 'FIBRA COBRANÇA V3', 'S', NULL, '5109000', '5109000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5110, 1, 5108, 22403, '3', 'FIBRA COBRANÇA V4', 'S', NULL, '5110000', '5110000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_fibrav4'),
  (5111, 1, 5111, 63701, '1', 'SOFISA COBRANÇA', 'S', NULL, '5111000', '5111000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5112, 1, 5111, 63702, '2', 'SOFISA COBRANÇA V2', 'S', NULL, '5112000', '5112000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_sofisa_v2'),
  (5113, 1, 5113, 63301, '1', 'RENDIMENTO COBRANÇA', 'S', NULL, '5113000', '5113000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, NULL),
  (5114, 1, 5114, 65302, '2', 'INDUSVAL COBRANÇA', 'S', NULL, '5114000', '5114000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   'ex_importa_retorno_cobranca_indusval'),
  (5115, 1, 5115, 65401, '1', 'CORRESPONDENTE COBRANÇA', 'S', NULL, '5115000', '5115000', 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0,
   NULL);
UPDATE praxo_fin.conta_corrente SET prefixo_retorno = 'CB' WHERE sequencial_conta_corrente = 5103;

-- What the occurrences mean at these banks: 02 entry, 03 entry rejected, 05 and 06
-- settle, 09 write-off, 16 and 39 instruction rejected.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 5100 + row_number() OVER (ORDER BY b.banco, o.ocorrencia), o.instrucao, b.banco, o.ocorrencia, o.liquida
  FROM (VALUES (341), (655), (246), (707), (224), (637), (633), (653), (654)) AS b(banco)
 CROSS JOIN (VALUES (2, 20, 0), (3, 21, 0), (5, 22, 1), (6, 22, 1), (9, 23, 0), (16, 25, 0), (39, 25, 0), (25, 25, 0))
       AS o(ocorrencia, instrucao, liquida);

-- One simple-collection portfolio, and its species at each of these banks.
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto) VALUES
  (51, 'COBRANÇA SIMPLES', 0, 1, '1', '1', 0);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 5100 + b.banco, 'COBRANÇA SIMPLES - ' || b.banco, 'CO', b.banco, 51
  FROM (VALUES (341), (655), (246), (707), (224), (637), (633), (653), (654)) AS b(banco);

-- Two open titles per account: keys account*10 + 1 and + 2, the bank's number made of the
-- key, Credit Partners' first title with its identifier at the factoring company.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco)
SELECT c.sequencial_conta_corrente * 10 + p.n, 1, 1, 'NF' || (c.sequencial_conta_corrente * 10 + p.n), 1,
       1 + p.n, '2025-12-15', '2026-01-10', '2026-01-10', 1000.00, 0.30, 2, 0, NULL, 'D', 5100 + a.codigo_banco,
       a.codigo_banco,
       c.sequencial_conta_corrente, (c.sequencial_conta_corrente * 10 + p.n)::text || '001'
  FROM praxo_fin.conta_corrente c
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
 CROSS JOIN (VALUES (1), (2)) AS p(n)
 WHERE c.sequencial_conta_corrente BETWEEN 5101 AND 5115;
UPDATE praxo_fin.titulo_receber SET identificador_titulo_banco = 510310001 WHERE sequencial_titulo_receber = 51031;
