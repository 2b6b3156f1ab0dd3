-- Demo accounts of company 1 for Banco do Brasil's CBR641 writers (own agreement and FIDCS
-- EXODUS), the generic CNAB 240 writer, Sicoob (CNAB 240 and CNAB 400), Caixa (both
-- versions) and Sicredi (both versions), each with two open titles registered in an open
-- remittance, so that for example
--   praxo-host remessa --conta 4306 --banco 104 --remessa 1 --saida caixa.rem
-- writes that bank's file from the database. Account 43NN names its writer and its layout
-- itself. Caixa's and Sicredi's bank rows carry a boleto message template, whose placeholders
-- the titles' invoice, order, customer and agent fill in the message records.

CREATE TEMPORARY TABLE demo_banco_430 (n integer, codigo integer, nome text, gerador text, layout integer,
                                       carteira text, especie text, empresa_banco text, cedente text)
;
INSERT INTO demo_banco_430 VALUES
  (1, 1, 'BANCO DO BRASIL S.A.', 'ex_gera_remessa_cobranca_brasil_cbr641_7pos', 1, '17', 'DM', '1234567', '1234567'),
  (2, 1, 'BANCO DO BRASIL S.A.', 'ex_gera_remessa_cobranca_fidcs_exodus', 1, '17', 'DM', '2345678', '2345678'),
  (3, 1, 'BANCO DO BRASIL S.A.', 'ex_gera_remessa_cobranca_cnab240', 0, '17', 'DM', '3456789', '3456789'),
  (4, 756, 'BANCO COOPERATIVO DO BRASIL S.A. - BANCOOB', 'ex_gera_remessa_cobranca_sicoob', 0, '1', 'DM', '430400',
   '430400'),
  (5, 756, 'BANCO COOPERATIVO DO BRASIL S.A. - BANCOOB', 'ex_gera_remessa_cobranca_sicoob', 1, '1', 'DM', '430500',
   '430500'),
  (6, 104, 'CAIXA ECONÔMICA FEDERAL', 'ex_gera_remessa_cobranca_caixa', 1, '1', 'DM', '430600', '430600'),
  (7, 104, 'CAIXA ECONÔMICA FEDERAL', 'ex_gera_remessa_cobranca_caixav2', 1, '1', 'DM', '4307000', '4307000'),
  (8, 748, 'BANCO COOPERATIVO SICREDI S.A.', 'ex_gera_remessa_cobranca_sicredi', 1, '1', 'A', '43080', '43080'),
  (9, 748, 'BANCO COOPERATIVO SICREDI S.A.', 'ex_gera_remessa_cobranca_sicrediv1', 1, '1', 'A', '43090', '43090');

-- Other demo files bring some of these banks: they keep what they set.
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica, extensao_retorno, numero_documento_boleto,
                             local_pagamento, versao_leiaute_arquivo, versao_leiaute_lote, densidade_gravacao,
                             observacao_boleto)
SELECT DISTINCT ON (codigo) codigo, nome, gerador, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO',
       CASE codigo WHEN 1 THEN '083' WHEN 756 THEN '081' END, CASE codigo WHEN 1 THEN '042' WHEN 756 THEN '040' END,
       CASE WHEN codigo IN (1, 756) THEN '01600' END,
       CASE codigo
         WHEN 104 THEN 'NF <numero nota> - PEDIDO <numero pedido> - CLIENTE <codigo cliente>.<valor abatimento>'
         WHEN 748 THEN E'Referente à nota fiscal <numero nota> e ao pedido <numero pedido>.\r\n'
                       'Cliente <codigo cliente>, representante <codigo agente>.<valor abatimento>'
       END
  FROM demo_banco_430 ORDER BY codigo, n
ON CONFLICT (codigo_banco) DO UPDATE
  SET remessa_cobranca_eletronica = COALESCE(praxo_fin.banco.remessa_cobranca_eletronica,
                                             EXCLUDED.remessa_cobranca_eletronica),
      extensao_retorno = COALESCE(praxo_fin.banco.extensao_retorno, EXCLUDED.extensao_retorno),
      numero_documento_boleto = COALESCE(praxo_fin.banco.numero_documento_boleto, EXCLUDED.numero_documento_boleto),
      local_pagamento = COALESCE(praxo_fin.banco.local_pagamento, EXCLUDED.local_pagamento),
      versao_leiaute_arquivo = COALESCE(praxo_fin.banco.versao_leiaute_arquivo, EXCLUDED.versao_leiaute_arquivo),
      versao_leiaute_lote = COALESCE(praxo_fin.banco.versao_leiaute_lote, EXCLUDED.versao_leiaute_lote),
      densidade_gravacao = COALESCE(praxo_fin.banco.densidade_gravacao, EXCLUDED.densidade_gravacao),
      observacao_boleto = COALESCE(praxo_fin.banco.observacao_boleto, EXCLUDED.observacao_boleto);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf)
SELECT 4300 + n, codigo, lpad((4300 + n)::text, 4, '0'), '1', 'AGÊNCIA CENTRO', 'SÃO PAULO', 'SP' FROM demo_banco_430;

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, digito_cedente,
    tipo_cobranca, tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno,
    extensao_retorno, retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, aceite_cobranca,
    dias_receb_apos_vencimento, imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista,
    remessa_cobranca_eletronica, uso_banco_cobranca)
SELECT 4300 + d.n, 1, 4300 + d.n, 4300 + d.n, (d.n % 10)::text, 'COBRANÇA ' || d.nome, 'S',
       lpad((98760 + d.n)::text, 9, '0'), d.empresa_banco, d.cedente, '1', 'S', 'SM', d.layout, 1, 1, NULL, 'RET', 'C',
       'P', 0, 'S', 30, 0, NULL, NULL, d.gerador, '01'
  FROM demo_banco_430 d;

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto, especie_boleto, variacao, instrucao_1, instrucao_2)
SELECT 4300 + n, 'CARTEIRA ' || carteira || ' ' || left(nome, 20), 0, 0, carteira, NULL, 0, especie, '019', '00', '00'
  FROM demo_banco_430;
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 4300 + n, left(nome, 30) || ' - COBRANÇA SIMPLES', 'CO', codigo, 4300 + n FROM demo_banco_430;

-- Registration and write-off as each bank codes them, for the banks that have no codes yet.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 4300 + 2 * b.n + i.instrucao, i.instrucao, b.codigo, i.instrucao, 0
  FROM (SELECT DISTINCT ON (codigo) n, codigo FROM demo_banco_430 ORDER BY codigo, n) b
  CROSS JOIN (VALUES (1), (2)) AS i(instrucao)
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco ib
                    WHERE ib.codigo_banco = b.codigo AND ib.codigo_instrucao_cobranca = i.instrucao);

-- Two titles per account: a firm's with a fine and a person's with a discount and an agent.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, codigo_representante, data_emissao, data_vencimento_original, data_vencimento, valor,
    mora_diaria, multa, desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
SELECT 43000 + 10 * d.n + t.j, 1, 1, (9000 + 10 * d.n + t.j)::text, 1, t.cliente, t.agente, date '2025-12-15',
       date '2026-01-15' + t.j, date '2026-01-15' + t.j, t.valor, t.mora, t.multa, t.desconto, t.data_desconto, 'D',
       4300 + d.n, d.codigo, 4300 + d.n, lpad((100 * d.n + t.j)::text, 7, '0')
  FROM demo_banco_430 d
  CROSS JOIN (VALUES (1, 2, NULL::bigint, 1850.00, 0.60, 2, 0, NULL::date),
                     (2, 3, 17, 420.50, 0.15, 0, 5, date '2026-01-10'))
       AS t(j, cliente, agente, valor, mora, multa, desconto, data_desconto);

-- The Caixa and Sicredi titles come from an invoice and an order.
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, serie, data_emissao, valor_total)
SELECT 43000 + 10 * n + 1, 1, 43000 + n, '1', date '2025-12-15', 1850.00 FROM demo_banco_430 WHERE n >= 6;
INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, data_pedido)
SELECT 43000 + 10 * n + 1, 1, 7000 + n, 2, date '2025-12-10' FROM demo_banco_430 WHERE n >= 6;
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
                                                     sequencial_nota_saida, sequencial_pedido)
SELECT 43000 + 10 * n + 1, 43000 + 10 * n + 1, 43000 + 10 * n + 1, 43000 + 10 * n + 1
  FROM demo_banco_430 WHERE n >= 6;

INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
                               numero_remessa, data_remessa)
SELECT 4300 + n, 1, codigo, 4300 + n, 1, timestamp '2026-01-07 11:00:00' + n * interval '1 minute' FROM demo_banco_430;

INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao,
    usuario_aprovacao, data_aprovacao)
SELECT nextval('praxo_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1, '2026-01-07 09:00:00', NULL,
       'REGISTRO', r.sequencial_remessa, 'A', 'praxo', '2026-01-07 09:10:00'
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE r.sequencial_remessa BETWEEN 4301 AND 4309
 ORDER BY t.sequencial_titulo_receber;

DROP TABLE demo_banco_430;
