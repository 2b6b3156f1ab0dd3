-- Demo payable titles of company 1, so that
--   praxo-host --gui abrir PraxoTituloPagar
-- lists titles of each origin (other expenses, entry invoice, forecast, advance), one of
-- them approved and one paid partly in reais and partly in dollars; a new title finds the
-- species DUP and TIT granted to the demo login, an active supplier and a blocked one.

INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (7201, 'DUP', 'DUPLICATA'), (7202, 'TIT', 'TÍTULO');
INSERT INTO praxo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario) VALUES
  (7201, 'PRAXO_APP'), (7202, 'PRAXO_APP');

INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES
  (7201, 'DISTRIBUIDORA ARAÚJO LTDA', 1), (7202, 'TRANSPORTES BLOQUEADO LTDA', 1);
INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc, cidade, uf,
                                  situacao, id_entidade) VALUES
  (7201, 'DISTRIBUIDORA ARAÚJO LTDA', 'ARAÚJO', 'J', '11.444.777/0001-61', 'CAMPINAS', 'SP', 'A', 7201),
  (7202, 'TRANSPORTES BLOQUEADO LTDA', 'BLOQUEADO', 'J', '22.333.444/0001-05', 'SANTOS', 'SP', 'B', 7202);

INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES ('OC-ADM', 'ADMINISTRAÇÃO', 1);

UPDATE praxo_fin.parametros SET codigo_empresa_local_tit_pagar = 1, dias_vencimento_futuro_pagar = 30
 WHERE codigo_empresa = 1;
UPDATE praxo_rh.funcionario SET visualizar_titulo_pagar = 1, alterar_distribuicao = 1, permite_excluir_distrib_fin = 1
 WHERE username = 'praxo_app';

INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, numero_nota, serie,
                                    data_emissao, valor_total) VALUES
  (7201, 1, 7201, '7201', '1', current_date - 15, 1800.00);

INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
    numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, situacao_aprovacao,
    data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, sequencial_nota_entrada,
    tipo_desconto, numero_titulo_banco, observacao) VALUES
  (7201, 1, 1, 7201, 'D-7201', 7201, 'D', 1, 'praxo_app', 'N', current_date - 10, current_date + 20,
   current_date + 20, 1250.00, 25.00, 0.40, NULL, 'P', '.', 'Aluguel do depósito'),
  (7202, 1, 1, 7201, 'NF7201-1', 7201, 'M', 1, 'praxo_app', 'N', current_date - 15, current_date + 15,
   current_date + 15, 1800.00, 0, 0, 7201, 'P', '.', NULL),
  (7203, 1, 1, 7201, 'P-7203', 7202, 'P', 1, 'praxo_app', 'N', current_date, current_date + 45,
   current_date + 45, 600.00, 0, 0, NULL, 'P', '.', 'Previsão de frete'),
  (7204, 1, 1, 7201, 'A-7204', 7202, 'A', 1, 'praxo_app', 'N', current_date - 5, current_date - 2,
   current_date - 2, 300.00, 0, 0, NULL, 'P', '.', NULL),
  (7205, 1, 1, 7201, 'D-7205', 7201, 'D', 1, 'praxo_app', 'A', current_date - 20, current_date + 5,
   current_date + 5, 950.00, 0, 0, NULL, 'P', '.', NULL),
  (7206, 1, 1, 7201, 'D-7206', 7202, 'D', 2, 'praxo_app', 'A', current_date - 40, current_date - 10,
   current_date - 10, 1000.00, 0, 0, NULL, 'P', '.', 'Importação paga em duas moedas');
UPDATE praxo_fin.titulo_pagar SET data_baixa = current_date - 8 WHERE sequencial_titulo_pagar = 7206;
INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, valor_pago, sequencial_nota_entrada)
VALUES (7202, 1, 0, 7201);
-- The sales orders the invoice bills: the list finds title 7202 by their numbers.
INSERT INTO praxo_ven.ordem_venda VALUES (7201, 'OV-7201', 'FRIG-88', 'CLI-4410'), (7202, 'OV-7202', 'FRIG-89', NULL);
INSERT INTO praxo_ven.invoice VALUES (7201, 'INV-1', 7201), (7202, 'INV-2', 7202), (7203, 'INV-3', 7201);
INSERT INTO praxo_mat.nota_entrada_invoice VALUES (7201, 7201), (7201, 7202), (7201, 7203);
-- The employee may charge the administration cost object on the company's budget items.
INSERT INTO praxo_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario)
SELECT 'OC-ADM', f.id_funcionario FROM praxo_rh.funcionario f WHERE f.username = 'praxo_app';
INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC-ADM'), (1, '4101', '0');
INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor) VALUES
  (7201, 7201, '4101', 'OC-ADM', 1250.00), (7202, 7202, '4101', NULL, 1800.00);
INSERT INTO praxo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (7201, 7205, 'V', 'PRAXO_APP', LOCALTIMESTAMP(0) - interval '2 days'),
       (7202, 7205, 'A', 'PRAXO_APP', LOCALTIMESTAMP(0) - interval '1 day'),
       (7203, 7206, 'A', 'PRAXO_APP', LOCALTIMESTAMP(0) - interval '30 days');

INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
    origem, codigo_especie_movimento, documento, data, valor, observacao) VALUES
  (7201, 5, 1, 'M', 'TED', '7201', current_date - 9, 2706.15, 'Pagamento D-7206 em reais'),
  (7202, 5, 1, 'M', 'TED', '7202', current_date - 8, 500.00, 'Pagamento D-7206 em dólares');
INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar,
    sequencial_movimento_bancario, data_pagamento, valor, codigo_indice, valor_moeda) VALUES
  (7201, 7206, 7201, current_date - 9, 500.00, 1, 2706.15),
  (7202, 7206, 7202, current_date - 8, 500.00, 2, 500.00);

SELECT setval('praxo_fin.sq_titulo_pagar', greatest(7300, (SELECT max(sequencial_titulo_pagar) FROM praxo_fin.titulo_pagar)));
SELECT setval('praxo_fin.sq_custo_titulo_pagar', 7300), setval('praxo_fin.sq_titulo_pagar_aprovacao', 7300),
       setval('praxo_fin.sq_pagamento_titulo', 7300), setval('praxo_fin.sq_movimento_bancario', greatest(7300,
       (SELECT max(sequencial_movimento_bancario) FROM praxo_fin.movimento_bancario)));

-- The titles of the demo payments show in the payable list, as the company's duplicates.
UPDATE praxo_fin.titulo_pagar SET sequencial_especie_titulo = 7201 WHERE sequencial_especie_titulo IS NULL;
UPDATE praxo_fin.titulo_pagar SET codigo_empresa_local = codigo_empresa WHERE codigo_empresa_local IS NULL;
