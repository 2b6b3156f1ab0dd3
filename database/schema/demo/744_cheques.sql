-- Demo cheques of Bradesco (237), account 12345 of agency 01234: a form of three cheques
-- side by side, one cheque already numbered 120 and four 'CHE' movements waiting for
-- their numbers (three titles of one supplier on one cheque, one title, a commitment that
-- pays no title, and a fourth cheque that starts a second form), so that
--   praxo-host cheques --banco 237 --agencia 01234 --conta 12345 --verso --copias 1 --relacao --recibos --pdf cheques.pdf
-- prints and numbers them from 121.

UPDATE praxo_fin.banco SET quantidade_linhas = 18, largura = 80, quantidade_cheques = 3, impressao_oitavos = 0,
       linha_valor = 2, coluna_valor = 60, linha_extenso1 = 4, coluna_extenso1 = 12,
       linha_extenso2 = 5, coluna_extenso2 = 3, linha_nominal = 7, coluna_nominal = 5,
       linha_data = 9, coluna_data = 35, linha_ano = 9, coluna_ano = 68, seq_conta_corrente_default = 5
 WHERE codigo_banco = 237;

UPDATE praxo_fin.parametros SET imprimir_valor_extenso = 0 WHERE codigo_empresa = 1;
UPDATE praxo_mat.fornecedor SET endereco = 'RUA DAS PALMEIRAS', numero = '1200', codigo_conta_contabil = 21101
 WHERE codigo_fornecedor = 7201;

INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem, data_emissao, data_vencimento_original,
    data_vencimento, valor, codigo_banco) VALUES
  (7441, 1, 1, 7201, 'CH-7441', '.', 7201, 'D', current_date - 30, current_date - 2, current_date - 2, 400.00, 237),
  (7442, 1, 1, 7201, 'CH-7442', '.', 7201, 'D', current_date - 30, current_date - 2, current_date - 2, 350.00, 237),
  (7443, 1, 1, 7201, 'CH-7443', '00099887', 7201, 'D', current_date - 30, current_date - 2, current_date - 2, 500.00, 237),
  (7444, 1, 1, 7202, 'CH-7444', '-', 7202, 'D', current_date - 20, current_date - 1, current_date - 1, 470.00, 237),
  (7445, 1, 1, 7201, 'CH-7445', '.', 7201, 'D', current_date - 10, current_date, current_date, 2345.67, 237);

INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
    origem, codigo_especie_movimento, documento, nominal, data, valor, imprime_recibo, codigo_empenho) VALUES
  (7441, 5, 1, 'M', 'CHE', '120', 'DISTRIBUIDORA ARAÚJO LTDA', current_date - 40, 300.00, 0, NULL),
  (7442, 5, 1, 'M', 'CHE', '-', 'DISTRIBUIDORA ARAÚJO LTDA', current_date - 1, 1250.00, 1, NULL),
  (7443, 5, 1, 'M', 'CHE', '-', 'TRANSPORTES BLOQUEADO LTDA', current_date - 1, 480.75, 1, NULL),
  (7444, 5, 1, 'M', 'CHE', '-', 'CONDOMÍNIO EDIFÍCIO CENTRAL', current_date - 1, 150.00, 1, '4101'),
  (7445, 5, 1, 'M', 'CHE', '-', 'DISTRIBUIDORA ARAÚJO LTDA', current_date, 2345.67, 0, NULL);

INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar,
    sequencial_movimento_bancario, data_pagamento, valor, codigo_indice, valor_moeda, valor_bruto, acrescimo1,
    acrescimo2, desconto1, desconto2, valor_liquido) VALUES
  (7441, 7441, 7442, current_date - 1, 400.00, 1, 400.00, 400.00, 0, 0, 0, 0, 400.00),
  (7442, 7442, 7442, current_date - 1, 350.00, 1, 350.00, 350.00, 0, 0, 0, 0, 350.00),
  (7443, 7443, 7442, current_date - 1, 500.00, 1, 500.00, 500.00, 0, 0, 0, 0, 500.00),
  (7444, 7444, 7443, current_date - 1, 470.00, 1, 470.00, 470.00, 15.75, 0, 5.00, 0, 480.75),
  (7445, 7445, 7445, current_date, 2345.67, 1, 2345.67, 2345.67, 0, 0, 0, 0, 2345.67);

SELECT setval('praxo_fin.sq_movimento_bancario', greatest(7500, (SELECT max(sequencial_movimento_bancario)
                                                                    FROM praxo_fin.movimento_bancario))),
       setval('praxo_fin.sq_pagamento_titulo', greatest(7500, (SELECT max(sequencial_pagamento_titulo)
                                                                  FROM praxo_fin.pagamento_titulo))),
       setval('praxo_fin.sq_titulo_pagar', greatest(7500, (SELECT max(sequencial_titulo_pagar)
                                                              FROM praxo_fin.titulo_pagar)));
