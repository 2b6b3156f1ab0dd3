-- Demo registers of the receivable-title screens and manual titles of company 1, so that
--   praxo-host --gui titulos
-- lists open, overdue and settled titles, and a new title finds species, commitments,
-- agents and currencies to choose.

INSERT INTO praxo_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES
  (1, 'REAL', ',0.00', 'R$'), (2, 'DÓLAR AMERICANO', ',0.00', 'US$');
INSERT INTO praxo_fin.indice_cotacao (codigo_indice, data, valor) VALUES (2, DATE '2026-01-02', 5.4123);
UPDATE praxo.config_praxo SET moeda_nacional = 1, moeda_estrangeira1 = 2 WHERE id = 1;

INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (7001, 'DM', 'DUPLICATA MERCANTIL'), (7002, 'DS', 'DUPLICATA DE SERVIÇO'), (7003, 'NP', 'NOTA PROMISSÓRIA');
SELECT setval('praxo_fin.sq_especie_titulo', 7010);

INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES
  (7001, 'MERCADO BOA VISTA LTDA', 1), (7002, 'FERRAGENS SANTOS & FILHOS LTDA', 1), (7003, 'JOÃO DA SILVA', 1),
  (7004, 'CARLOS REPRESENTAÇÕES LTDA', 1);
UPDATE praxo_fin.cliente SET id_entidade = 7000 + codigo_cliente WHERE codigo_cliente IN (1, 2, 3);
INSERT INTO praxo_fin.representante (codigo_representante, razao_social, id_entidade) VALUES
  (7001, 'CARLOS REPRESENTAÇÕES LTDA', 7004);

INSERT INTO praxo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
  (7001, 'RECEITAS DE VENDAS', 'R'), (7002, 'RECEITAS NÃO OPERACIONAIS', 'I'), (7003, 'DESPESAS', 'D');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) VALUES
  ('3101', 'VENDA DE MERCADORIAS', 7001, 1, 1), ('3102', 'PRESTAÇÃO DE SERVIÇOS', 7001, 1, 1),
  ('3901', 'ALUGUÉIS RECEBIDOS', 7002, 1, 1), ('4101', 'MATERIAL DE ESCRITÓRIO', 7003, 1, 1);

UPDATE praxo_fin.parametros SET codigo_especie_cobranca = 1 WHERE codigo_empresa IN (1, 2);
UPDATE praxo_fin.especie_cobranca SET percentual_mora_diaria = 0.033, multa = 2 WHERE id_especie_cobranca = 1;
INSERT INTO praxo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 3);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_cedente, codigo_representante, codigo_empenho, data_emissao,
    data_vencimento_original, data_vencimento, valor, mora_diaria, multa, origem, manual, codigo_indice,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_baixa, valor_recebido, codigo_tipo_baixa,
    situacao_aprovacao, observacao) VALUES
  (7001, 1, 1, 'A-7001', 7001, 1, 1, 7001, '3101', current_date - 20, current_date + 10, current_date + 10,
   2500.00, 0.83, 2, 'D', 1, 1, 1, 237, 5, NULL, 0, NULL, NULL, 'Venda balcão'),
  (7002, 1, 1, 'A-7002', 7002, 2, 2, NULL, '3102', current_date - 40, current_date - 5, current_date - 5,
   1200.00, 0.40, 2, 'D', 1, 1, 1, 237, 5, NULL, 0, NULL, NULL, NULL),
  (7003, 1, 1, 'A-7003', 7003, 3, 3, NULL, '3901', current_date - 60, current_date - 30, current_date - 30,
   900.00, 0, 0, 'P', 0, 1, NULL, NULL, NULL, current_date - 28, 900.00, 1, NULL, NULL);

-- The demo login sees every title and may change titles of any origin.
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo)
VALUES (7001, 'praxo_app', 1, '1');
