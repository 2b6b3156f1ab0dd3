-- Demo settlement of receivable titles: the six settlement kinds, the additions and discounts
-- of company 1 with their ledger accounts, a movement species, the promissory-note species
-- "NPR", open titles of two clients (overdue, with an early-payment discount, with a rebate),
-- and the demo login allowed to cancel settlements, so that
--   praxo-host --gui abrir TF_Recebimento_Titulo
-- settles them "A Vista", by bank movement, by cheque or by conversion into promissory notes.
-- Kind codes have three digits at most: the settlement lines keep the kind in numeric(3).

INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (8401, 'NPR', 'NOTA PROMISSÓRIA (CONVERSÃO)'), (8402, 'CHQ', 'CHEQUE PRÉ-DATADO');

INSERT INTO praxo_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) VALUES
  ('CR', 'CRÉDITO EM CONTA', 'C'), ('DEP', 'DEPÓSITO', 'C');
UPDATE praxo_fin.historico_bancario SET permite_alterar_especie = 1 WHERE codigo_historico_bancario = 10;
UPDATE praxo_fis.empresa SET codigo_historico_recebimento = 10 WHERE codigo_empresa IN (1, 2);

INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,
                                  permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico) VALUES
  (841, 'RECEBIMENTO A VISTA', 'D', 1, NULL, 0, NULL, 0),
  (842, 'DESCONTO EM FOLHA', 'F', 1, NULL, 0, NULL, 0),
  (843, 'CANCELAMENTO DE TÍTULO', 'N', 1, NULL, 0, NULL, 0),
  (844, 'RECEBIMENTO EM BANCO', 'B', 1, 5, 1, 10, 1),
  (845, 'CHEQUE PRÉ-DATADO', 'C', 1, 5, 1, NULL, 0),
  (846, 'CONVERSÃO EM NOTA PROMISSÓRIA', 'V', 1, NULL, 0, NULL, 0);

INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) VALUES
  (8401, 1, '3.1.01', 'JUROS E MULTAS RECEBIDOS'), (8402, 1, '3.1.02', 'MULTAS RECEBIDAS'),
  (8403, 1, '4.1.01', 'DESCONTOS CONCEDIDOS'), (8404, 1, '4.1.02', 'ABATIMENTOS CONCEDIDOS');

UPDATE praxo_fin.parametros
   SET rec_acrescimo1 = 8401, rec_acrescimo2 = 8402, rec_desconto1 = 8403, rec_desconto2 = 8404,
       rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1, rec_desconto1_desconto_ate = 1, rec_desconto2_abatimento = 1,
       sequencial_especie_cheque = 8402
 WHERE codigo_empresa = 1;

UPDATE praxo.config_praxo SET gera_doc_sequencial_bancario = 1, utiliza_leitor_cheque = 0 WHERE id = 1;
UPDATE praxo_rh.funcionario SET cancelar_liquidacao = 1 WHERE username = 'praxo_app';
UPDATE praxo_fin.cliente SET inscricao_estadual = '123456789' WHERE codigo_cliente = 1;

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, multa, mora_diaria, desconto, data_desconto, abatimento, origem, manual, codigo_indice, observacao) VALUES
  (8401, 1, 1, 'L-8401', 7001, 1, '3101', current_date - 45, current_date - 15, current_date - 15,
   1000.00, 2, 0.50, 0, NULL, 0, 'D', 1, 1, 'Vencido: multa e juros'),
  (8402, 1, 1, 'L-8402', 7001, 1, '3101', current_date - 10, current_date + 20, current_date + 20,
   333.33, 0, 0, 1.5, current_date + 5, 0, 'D', 1, 1, 'Desconto de 1,5 % até cinco dias antes'),
  (8403, 1, 1, 'L-8403', 7001, 1, '3101', current_date - 10, current_date + 30, current_date + 30,
   100.00, 0, 0, 0, NULL, 0, 'D', 1, 1, NULL),
  (8404, 1, 1, 'L-8404', 7001, 1, '3101', current_date - 10, current_date + 30, current_date + 30,
   50.00, 0, 0, 0, NULL, 0, 'D', 1, 1, NULL),
  (8405, 1, 1, 'L-8405', 7001, 1, '3101', current_date - 10, current_date + 30, current_date + 30,
   25.50, 0, 0, 0, NULL, 0, 'D', 1, 1, NULL),
  (8406, 1, 1, 'L-8406', 7002, 2, '3102', current_date - 20, current_date + 10, current_date + 10,
   1234.56, 2, 0.40, 0, NULL, 34.56, 'D', 1, 1, 'Com abatimento'),
  (8407, 1, 1, 'L-8407', 7002, 2, '3102', current_date - 50, current_date - 3, current_date - 3,
   780.00, 2, 0.26, 0, NULL, 0, 'D', 1, 1, NULL);
