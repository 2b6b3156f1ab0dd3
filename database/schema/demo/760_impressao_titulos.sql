-- Demo titles for the dot-matrix printouts of company 1:
--   praxo-host --yes imprime boletos --modelo brasil --titulos 7601,7602,7603 --primeiro 1500 --pdf boletos.pdf
--   praxo-host --yes imprime duplicatas --modelo dolmacor --notas 7601,7602 --pdf dup.pdf
--   praxo-host --yes imprime duplicatas --modelo dolmacor --notas 0 --romaneio 7601 (no invoice chosen)
--   praxo-host --yes imprime duplicatas --modelo vantreza --titulos 7604,7605 --pdf vantreza.pdf
-- Titles 7601-7603 have invoices 7601-7603 (loading list 7601 holds the first two), 7604
-- carries an abatement agreement and three observation lines, 7605 was sold at a rural property.

INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf,
                               cep, inscricao_estadual, endereco_cobranca, numero_cobranca, cidade_cobranca,
                               uf_cobranca, cep_cobranca) VALUES
  (7601, 'COMÉRCIO DE GRÃOS DOLMACOR LTDA', 'J', '11222333000181', 'RUA DAS PALMEIRAS', '120', 'CENTRO',
   'LONDRINA', 'PR', '86010000', '9012345678', 'CAIXA POSTAL', '77', 'LONDRINA', 'PR', '86000-000'),
  (7602, 'JOSÉ APARECIDO PRODUTOR', 'F', '12345678909', 'SÍTIO SÃO JOÃO', 'S/N', NULL,
   'ROLÂNDIA', 'PR', '86600000', NULL, NULL, NULL, NULL, NULL, NULL);

UPDATE praxo.config_praxo SET codigo_cooperativa = 0 WHERE id = 1;

INSERT INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida) VALUES (7601, 1, DATE '2026-03-03');
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, serie, data_emissao,
                                  data_saida, valor_total, sequencial_romaneio) VALUES
  (7601, 1, 123, '1', DATE '2026-03-02', DATE '2026-03-03', 1234.50, 7601),
  (7602, 1, 124, '1', DATE '2026-03-02', DATE '2026-03-03', 250.00, 7601),
  (7603, 1, 125, '1', DATE '2026-03-05', DATE '2026-03-05', 980.00, NULL);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      parcela, codigo_cliente, codigo_representante, id_especie_cobranca,
                                      codigo_banco, data_emissao, data_vencimento_original, data_vencimento, valor,
                                      mora_diaria, desconto, data_desconto, abatimento, situacao_duplicata) VALUES
  (7601, 1, 1, '000123-1', 1, 7601, 7001, 2, 1, DATE '2026-03-02', DATE '2026-04-01', DATE '2026-04-01', 1234.50,
   1, 0, NULL, 0, 'G'),
  (7602, 1, 1, '000124-1', 1, 7601, 7001, 2, 1, DATE '2026-03-02', DATE '2026-04-01', DATE '2026-04-01', 250.00,
   1, 2, DATE '2026-03-20', 0, 'G'),
  (7603, 1, 1, '000125-1', 1, 7601, NULL, 1, 237, DATE '2026-03-05', DATE '2026-04-04', DATE '2026-04-04', 980.00,
   1, 0, NULL, 0, 'I'),
  (7604, 1, 1, '000126-1', 1, 7601, 7001, 1, 237, DATE '2026-03-05', DATE '2026-03-05', DATE '2026-03-05', 450.00,
   1, 3, DATE '2026-03-10', 12.50, 'G'),
  (7605, 1, 1, '000127-1', 1, 7602, NULL, 1, 237, DATE '2026-03-06', DATE '2026-04-06', DATE '2026-04-06', 3210.75,
   1, 0, NULL, 0, 'G');

INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
                                                     sequencial_nota_saida) VALUES
  (7601, 7601, 7601), (7602, 7602, 7602), (7603, 7603, 7603), (7604, 7604, 7603);

-- 7604: an abatement instruction and an order item with a contractual discount.
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao)
SELECT 7601, 'CONCESSÃO DE ABATIMENTO (DEMONSTRAÇÃO)', 'A';
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                        codigo_instrucao_cobranca, data) VALUES (7601, 7604, 7601, TIMESTAMP '2026-03-05 10:00');
INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, data_pedido)
  VALUES (7601, 1, 7601, 7601, DATE '2026-03-01');
INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario,
                                   desconto_contratual) VALUES (7601, 7601, 10, 45, 2);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
                                                     sequencial_pedido) VALUES (7605, 7604, 7601);
INSERT INTO praxo_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber,
                                                 observacao1, observacao2, observacao3, observacao4) VALUES
  (7601, 7604, 'A', '125', 'PARCELA', 150.00),
  (7602, 7604, 'B', '126', 'PARCELA', 150.50),
  (7603, 7604, 'C', '127', 'SALDO', 149.50);
SELECT setval('praxo_fin.sq_titulo_receber_observacao', 7610);

-- 7605: sold at the producer's rural property.
INSERT INTO praxo_coop.propriedade_rural (id_propriedade_rural, descricao, inscricao_produtor, endereco, cidade, cep, uf)
  VALUES (7601, 'SÍTIO SÃO JOÃO', 'PR-123.456-7', 'ESTRADA DO CAFÉ KM 5', 'ARAPONGAS', '86700000', 'PR');
INSERT INTO praxo_fin.venda_pdv (id_venda_pdv, data_venda, id_propriedade_rural) VALUES (7601, DATE '2026-03-06', 7601);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, id_venda_pdv)
  VALUES (7606, 7605, 7601);
