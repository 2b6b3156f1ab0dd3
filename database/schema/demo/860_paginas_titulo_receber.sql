-- Demo data of the title editor's pages, company 1, so that the title list's editor shows
-- instructions (one remitted, two that change the title), comments, observation lines,
-- boletos, a receipt history, titles in every approval state, a title of a web-service
-- ("PA") account without nosso número, and a title ready for a complementary boleto.

UPDATE praxo.config_praxo SET codigo_cooperativa = 1, calculo_faturamento = 'METODO_A' WHERE id = 1;
UPDATE praxo_fin.parametros SET obrig_aprov_receber_manuais = 1, enviar_email_boleto = 1 WHERE codigo_empresa = 1;
UPDATE praxo_ven.parametros SET bo_permite_usuario_excluir = 1, bo_permite_outros_excluir = 1,
       codigo_instrucao_cancelamento = 8609 WHERE codigo_empresa = 1;
INSERT INTO praxo_ven.parametros_usuario_cobranca (codigo_empresa, usuario) VALUES (1, 'PRAXO_APP');
UPDATE praxo_rh.funcionario SET permite_excluir_instrucoes = 1 WHERE upper(username) = 'PRAXO_APP';

INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao, complemento,
    tipo_complemento, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao) VALUES
  (8601, 'PROTESTAR (DEMO)', 1, NULL, 0, NULL, 1, 0, 0),
  (8602, 'CONCEDER ABATIMENTO (DEMO)', 1, 'A', 1, 'N', 1, 1, 1),
  (8603, 'ALTERAR VENCIMENTO (DEMO)', 1, 'V', 1, 'D', 1, 1, 0),
  (8604, 'ALTERAR ESPÉCIE DE COBRANÇA (DEMO)', 1, 'I', 0, NULL, 1, 0, 0),
  (8609, 'PEDIDO DE BAIXA (DEMO)', 1, NULL, 0, NULL, 1, 0, 0);
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (861, 'CONVERSÃO DE BOLETO (DEMO)', 'V');

-- A web-service account of the demo's Bradesco agency.
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, numero_boleto, tipo_remessa)
SELECT 8601, 1, c.sequencial_agencia, 86011, '0', 'COBRANÇA VIA SERVIÇO (DEMO)', 100, 'PA'
  FROM praxo_fin.conta_corrente c WHERE c.sequencial_conta_corrente = 5;

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, origem, manual, codigo_indice, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, situacao_aprovacao,
    numero_titulo_banco) VALUES
  (8601, 1, 1, 'P-8601', 7001, 1, '3101', current_date - 3, current_date + 30, current_date + 30, 950.00, 'D', 1, 1, 1, 237, 5, 'P', NULL),
  (8602, 1, 1, 'P-8602', 7001, 1, '3101', current_date - 3, current_date + 30, current_date + 30, 410.00, 'D', 1, 1, 1, 237, 5, 'N', NULL),
  (8603, 1, 1, 'P-8603', 7001, 2, '3101', current_date - 3, current_date + 30, current_date + 30, 780.00, 'D', 1, 1, 1, 237, 5, 'A', NULL),
  (8604, 1, 1, 'P-8604', 7001, 2, '3101', current_date - 3, current_date + 30, current_date + 30, 120.00, 'D', 1, 1, 1, 237, 5, 'R', NULL),
  (8605, 1, 1, 'S-8605', 7001, 1, '3101', current_date - 3, current_date + 15, current_date + 15, 300.00, 'D', 0, 1, 1, 237, 8601, 'A', NULL),
  (8606, 1, 1, 'C-8606', 7001, 3, '3101', current_date - 60, current_date - 30, current_date - 30, 1000.00, 'D', 0, 1, 1, 237, 5, 'A', '8606');
SELECT setval('praxo_fin.sq_titulo_receber', greatest(8700, (SELECT last_value FROM praxo_fin.sq_titulo_receber)));

-- A remittance already sent: the instruction it carried can no longer be deleted.
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa,
    data_envio)
VALUES (8601, 1, 237, 5, 8601, current_date - 2);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data,
    data_criacao, complemento, observacao, sequencial_remessa) VALUES
  (8601, 8601, 8601, localtimestamp(0) - interval '2 days', localtimestamp(0) - interval '2 days', '.', 'Enviar ao cartório', 8601),
  (8602, 8601, 8602, localtimestamp(0) - interval '1 day', localtimestamp(0) - interval '1 day', '50,00', NULL, NULL),
  (8603, 8601, 8603, localtimestamp(0) - interval '1 hour', localtimestamp(0) - interval '1 hour', '10/01/2027', NULL, NULL),
  (8609, 8606, 8609, localtimestamp(0) - interval '5 days', localtimestamp(0) - interval '5 days', '.', NULL, NULL);
SELECT setval('praxo_fin.sq_instrucao_titulo', greatest(8700, (SELECT last_value FROM praxo_fin.sq_instrucao_titulo)));

INSERT INTO praxo_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, data_ocorrencia,
    data_prox_ocorrencia, comentario, usuario) VALUES
  (8601, 8601, localtimestamp(0) - interval '1 day', current_date + 3, 'Cliente pediu nova data para o pagamento.', 'praxo_app'),
  (8602, 8601, localtimestamp(0) - interval '3 days', NULL, 'Boleto enviado por e-mail ao financeiro do cliente.', 'COBRADOR');
SELECT setval('praxo_fin.sq_comentario_titulo_receber', 8700);

INSERT INTO praxo_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao1,
    observacao2, observacao3, observacao4) VALUES (8601, 8601, '05', '123456', '1', 950.00);
SELECT setval('praxo_fin.sq_titulo_receber_observacao', greatest(8700, (SELECT last_value FROM praxo_fin.sq_titulo_receber_observacao)));

INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem, valor_boleto,
    usuario_criacao, justificativa) VALUES (8601, 8606, 'M', 1000.00, 'praxo_app', 'Primeira via (demo)');
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto,
    valor_liquido) VALUES (8601, 8606, current_date - 10, 400.00, 400.00);
