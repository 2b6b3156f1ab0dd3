-- A merchandise return of company 1, so that
--   praxo-host --gui devolucao --pedido 7801 [--tipo K]
-- carries order 7801 (invoiced, three products, shipped boxes) through the return wizard:
-- reasons, category, price table and payment condition of its customer and agent, an open
-- order 7802 with an unsettled title for a rebate, and a composite product; the boxes shipped
-- on order 7802 can be moved to the open order 7803 with the box transfer.

INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa, codigo_entidade, fantasia) VALUES
  (7801, 'SUPERMERCADO PRAÇA NOVA LTDA', 1, 7801, 'PRAÇA NOVA'), (7802, 'ANA VENDAS LTDA', 1, 7802, 'ANA VENDAS');
INSERT INTO praxo_fin.situacao_cliente VALUES (7801, 'NORMAL');
INSERT INTO praxo_fin.regiao_venda VALUES (7801, 'CAPITAL');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, nome_fantasia, tipo_pessoa, cgc, id_entidade,
                               sequencial_regiao_venda, sequencial_situacao_cliente)
VALUES (7801, 'SUPERMERCADO PRAÇA NOVA LTDA', 'PRAÇA NOVA', 'J', '11444777000161', 7801, 7801, 7801);
-- The agent may grant a promotional discount: the order entry shows its "Descontos" page.
INSERT INTO praxo_fin.representante (codigo_representante, razao_social, id_entidade, venda_padrao, desconto_promocional)
VALUES (7801, 'ANA VENDAS LTDA', 7802, 'NORMAL', 1);
INSERT INTO praxo_fin.cliente_representante VALUES (7801, 7801);
INSERT INTO praxo_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7801, 1);
INSERT INTO praxo_ven.condicao_pagamento VALUES (7801, 30, '30 DIAS');
INSERT INTO praxo_fin.condicao_situacao VALUES (7801, 7801);
INSERT INTO praxo_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
VALUES (7801, 781, 'TABELA CAPITAL', 1);
INSERT INTO praxo_ven.tabela_preco_representante VALUES (7801, 7801);
INSERT INTO praxo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
  (7801, 'VENDA', 'V'), (7802, 'BONIFICAÇÃO', 'B');
INSERT INTO praxo_ven.categoria_pedido_representante VALUES (7801, 7801), (7802, 7801);
INSERT INTO praxo_ven.parametros (codigo_empresa, filtro_categoria_pedido, codigo_instrucao_parcial,
  codigo_instrucao_integral, codigo_bonificacao, classificacao_sem_envio, devolucao_outra_venda_s_envio)
VALUES (1, 0, 2, 2, 2, 2, 2);
UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_E' WHERE id = 1;
UPDATE praxo_rh.funcionario SET visualizar_pedidos = 1 WHERE username = 'praxo_app';
-- Orders are keyed per sales region: the agent works the region, the demo user sees it.
UPDATE praxo_ven.parametros SET filtro_digitacao_pedido = 'R' WHERE codigo_empresa = 1;
INSERT INTO praxo_fin.regiao_representante VALUES (7801, 7801);
INSERT INTO praxo_fin.regiao_usuario VALUES (7801, 'praxo_app');

INSERT INTO praxo_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, peso_bruto) VALUES
  (7801, 7801, 'LINGUIÇA TOSCANA KG', 1, 1.05), (7802, 7802, 'SALSICHA HOT DOG 3KG', 3, 3.1),
  (7803, 7803, 'PRESUNTO COZIDO KG', 1, 1.02), (7804, 7804, 'KIT CHURRASCO', 5, 5.2);
INSERT INTO praxo_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) VALUES
  (7804, 7801, 2), (7804, 7802, 1);
INSERT INTO praxo_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco_minimo) VALUES
  (7801, 7801, 18.90), (7801, 7802, 42.50), (7801, 7803, 27.30), (7801, 7804, 110.00);

INSERT INTO praxo_ven.setor_ocorrencia_devolucao VALUES (7801, 'COMERCIAL'), (7802, 'LOGÍSTICA');
INSERT INTO praxo_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
                                              id_setor_ocorrencia_devolucao, ativo) VALUES
  (7801, 'PRODUTO AVARIADO', 0, 1, 7802, 1), (7802, 'QUEBRA DE PESO', 1, 1, 7802, 1),
  (7803, 'PEDIDO EM DUPLICIDADE', 0, 0, 7801, 1), (7804, 'PRAZO VENCIDO (ANTIGO)', 0, 0, 7801, 0);
SELECT setval('praxo_ven.sq_motivo_devolucao_venda', 7810);

INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, data_emissao,
  sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, codigo_representante,
  id_especie_cobranca, sequencial_regiao_venda, situacao)
VALUES (7801, 1, 7801, 7801, current_date - 12, 7801, 7801, 7801, 7801, 1, 7801, 'F'),
       (7802, 1, 7802, 7801, current_date - 5, 7801, 7801, 7801, 7801, 1, 7801, 'A'),
       (7803, 1, 7803, 7801, current_date - 2, 7801, 7801, 7801, 7801, 1, 7801, 'A');
INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida) VALUES
  (7801, 7801, 7801, 40, 19.50, 'P'), (7802, 7801, 7802, 6, 44.00, 'U'), (7803, 7801, 7803, 12, 28.00, 'P'),
  (7804, 7802, 7801, 10, 19.50, 'P'), (7805, 7803, 7801, 20, 19.50, 'P');
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, serie, data_emissao, valor_total,
                                  sequencial_pedido)
VALUES (7801, 1, 78001, '1', current_date - 11, 1380.00, 7801);
INSERT INTO praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
                                        peso, quantidade, data_producao) VALUES
  (7801, 7801, 780101, 7801, 20, 1, current_date - 14), (7802, 7801, 780102, 7801, 20, 1, current_date - 14),
  (7803, 7802, 780201, 7802, 18, 6, current_date - 13), (7804, 7803, 780301, 7803, 12, 1, current_date - 13),
  (7805, 7804, 780401, 7801, 5, 1, current_date - 6), (7806, 7804, 780402, 7801, 5, 1, current_date - 6);
SELECT setval('praxo_ven.sq_pedido', 7900), setval('praxo_ven.sq_item_pedido', 7900),
       setval('praxo_ven.sq_item_pedido_lote', 7900);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
  codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor)
VALUES (7801, 1, 1, 'D-7801', 7801, current_date - 11, current_date + 19, current_date + 19, 1380.00),
       (7802, 1, 1, 'D-7802', 7801, current_date - 4, current_date + 26, current_date + 26, 195.00);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
  sequencial_nota_saida, sequencial_pedido)
VALUES (7801, 7801, 7801, 7801), (7802, 7802, NULL, 7802);
