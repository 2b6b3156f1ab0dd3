-- Demo accounts of company 1 at Daycoval (one per writer version), Banestes, Banco Paulista,
-- Fibra, Sofisa, Cruzeiro do Sul, Votorantim, Itaú (January-2000 layout), UBS Pactual,
-- Industrial do Brasil, Santander and Bocom BBM, each with two open titles registered in an
-- open remittance, so that for example
--   praxo-host remessa --conta 4105 --remessa 1 --saida paulista.rem
-- writes that bank's file from the database. Account 41NN names its writer itself, so banks
-- that other demo files bring keep their own writers. The first Banco Paulista title has a
-- boleto message of three lines, which goes in its record 2.

CREATE TEMPORARY TABLE demo_banco_410 (n integer, codigo integer, nome text, gerador text, carteira text, dias integer)
;
INSERT INTO demo_banco_410 VALUES
  (1, 707, 'BANCO DAYCOVAL S.A.', 'ex_gera_remessa_cobranca_daycoval', '4', 0),
  (2, 707, 'BANCO DAYCOVAL S.A.', 'ex_gera_remessa_cobranca_daycoval_102018', '1', 0),
  (3, 707, 'BANCO DAYCOVAL S.A.', 'ex_gera_remessa_cobranca_daycovalv2', '1', 0),
  (4, 21, 'BANESTES S.A. BANCO DO ESTADO DO ESPÍRITO SANTO', 'ex_gera_remessa_cobranca_banestes', '1', 0),
  (5, 611, 'BANCO PAULISTA S.A.', 'ex_gera_remessa_cobranca_paulista', '1', 0),
  (6, 224, 'BANCO FIBRA S.A.', 'ex_gera_remessa_cobranca_fibra', '1', 0),
  (7, 637, 'BANCO SOFISA S.A.', 'ex_gera_remessa_cobranca_sofisa', '1', 0),
  (8, 229, 'BANCO CRUZEIRO DO SUL S.A.', 'ex_gera_remessa_cobranca_cruzeirodosul', '1', 0),
  (9, 655, 'BANCO VOTORANTIM S.A.', 'ex_gera_remessa_cobranca_votorantim', '1', 5),
  (10, 341, 'ITAÚ UNIBANCO S.A.', 'ex_gera_remessa_cobranca_itau_jan00', '109', 0),
  (11, 208, 'BANCO UBS PACTUAL S.A.', 'ex_gera_remessa_cobranca_ubspactual', '112', 0),
  (12, 604, 'BANCO INDUSTRIAL DO BRASIL S.A.', 'ex_gera_remessa_cobranca_industrial_brasil', '1', 0),
  (13, 33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_gera_remessa_cobranca_santander', '1', 0),
  (14, 107, 'BANCO BOCOM BBM S.A.', 'ex_gera_remessa_cobranca_bocombbm', '9', 0);

-- Other demo files bring some of these banks: they keep what they set.
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica, extensao_retorno, numero_documento_boleto,
                             local_pagamento)
SELECT DISTINCT ON (codigo) codigo, nome, gerador, 'RET', 'T', 'PAGÁVEL EM QUALQUER BANCO'
  FROM demo_banco_410 ORDER BY codigo, n
ON CONFLICT (codigo_banco) DO UPDATE
  SET remessa_cobranca_eletronica = COALESCE(praxo_fin.banco.remessa_cobranca_eletronica,
                                             EXCLUDED.remessa_cobranca_eletronica),
      extensao_retorno = COALESCE(praxo_fin.banco.extensao_retorno, EXCLUDED.extensao_retorno),
      numero_documento_boleto = COALESCE(praxo_fin.banco.numero_documento_boleto, EXCLUDED.numero_documento_boleto),
      local_pagamento = COALESCE(praxo_fin.banco.local_pagamento, EXCLUDED.local_pagamento);

INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome, cidade, uf)
SELECT 4100 + n, codigo, lpad((4100 + n)::text, 4, '0'), '1', 'AGÊNCIA CENTRO', 'SÃO PAULO', 'SP' FROM demo_banco_410;

-- Santander's account has nine characters with its digit, so its detail carries the
-- account complement; Bocom BBM's prints the company as drawer.
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, codigo_cedente, tipo_cobranca,
    tipo_remessa, layout_remessa, layout_retorno, valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno,
    retorno_data_baixa_titulo, valor_liquidar_retorno, cobranca_caucionada, aceite_cobranca,
    dias_receb_apos_vencimento, imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista,
    remessa_cobranca_eletronica, uso_banco_cobranca)
SELECT 4100 + d.n, 1, 4100 + d.n, CASE WHEN d.n = 13 THEN 41000013 ELSE 4100 + d.n END, (d.n % 10)::text,
       'COBRANÇA ' || d.nome, 'S', lpad((98760 + d.n)::text, 9, '0'), (7654300 + d.n)::text,
       (7654300 + d.n)::text, 'S', 'SM', 1, 1, 1, NULL, 'RET', 'C', 'P', 0, CASE WHEN d.n % 2 = 0 THEN 'S' ELSE 'N' END,
       30, CASE WHEN d.n = 14 THEN 1 ELSE 0 END, CASE WHEN d.n = 14 THEN 'PRAXO DEMONSTRAÇÃO LTDA' END,
       CASE WHEN d.n = 14 THEN '47381629000192' END, d.gerador, '01'
  FROM demo_banco_410 d;

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
                                carteira_remessa, dias_protesto, especie_boleto, variacao, instrucao_1, instrucao_2)
SELECT 4100 + n, 'CARTEIRA ' || carteira || ' ' || nome, 0, 0, carteira, NULL, dias, 'DM', '019', '00', '00'
  FROM demo_banco_410;
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira)
SELECT 4100 + n, left(nome, 30) || ' - COBRANÇA SIMPLES', 'CO', codigo, 4100 + n FROM demo_banco_410;

-- Registration and write-off as each bank codes them, for the banks that have no codes yet.
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao,
                                       liquida_titulo)
SELECT 4100 + 2 * b.n + i.instrucao, i.instrucao, b.codigo, i.instrucao, 0
  FROM (SELECT DISTINCT ON (codigo) n, codigo FROM demo_banco_410 ORDER BY codigo, n) b
  CROSS JOIN (VALUES (1), (2)) AS i(instrucao)
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco ib
                    WHERE ib.codigo_banco = b.codigo AND ib.codigo_instrucao_cobranca = i.instrucao);

-- Two titles per account: a firm's with a fine and a person's with a discount.
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, mora_diaria, multa,
    desconto, data_desconto, origem, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
SELECT 41000 + 10 * d.n + t.j, 1, 1, (8000 + 10 * d.n + t.j)::text, 1, t.cliente, date '2025-12-15',
       date '2026-01-15' + t.j, date '2026-01-15' + t.j, t.valor, t.mora, t.multa, t.desconto, t.data_desconto, 'D',
       4100 + d.n, d.codigo, 4100 + d.n, lpad((100 * d.n + t.j)::text, 7, '0')
  FROM demo_banco_410 d
  CROSS JOIN (VALUES (1, 2, 1850.00, 0.60, 2, 0, NULL::date), (2, 3, 420.50, 0.15, 0, 5, date '2026-01-10'))
       AS t(j, cliente, valor, mora, multa, desconto, data_desconto);

INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, data_criacao,
    linha_instrucao_1, linha_instrucao_2, linha_instrucao_3, mensagem_completa)
VALUES (nextval('praxo_fin.sq_titulo_receber_boleto'), 41051, '2026-01-05 08:00:00', 'NÃO RECEBER APÓS 30 DIAS', NULL,
        NULL, 'NÃO RECEBER APÓS 30 DIAS'),
       (nextval('praxo_fin.sq_titulo_receber_boleto'), 41051, '2026-01-06 08:00:00', 'NÃO RECEBER APÓS 30 DIAS',
        'JUROS DE 1% AO MÊS', 'PROTESTAR EM 10 DIAS ÚTEIS',
        E'NÃO RECEBER APÓS 30 DIAS\r\nJUROS DE 1% AO MÊS\r\nPROTESTAR EM 10 DIAS ÚTEIS');

INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
                               numero_remessa, data_remessa)
SELECT 4100 + n, 1, codigo, 4100 + n, 1, timestamp '2026-01-07 10:00:00' + n * interval '1 minute' FROM demo_banco_410;

INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao,
    usuario_aprovacao, data_aprovacao)
SELECT nextval('praxo_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1, '2026-01-07 09:00:00', NULL,
       'REGISTRO', r.sequencial_remessa, 'A', 'praxo', '2026-01-07 09:10:00'
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE r.sequencial_remessa BETWEEN 4101 AND 4114
 ORDER BY t.sequencial_titulo_receber;

DROP TABLE demo_banco_410;
