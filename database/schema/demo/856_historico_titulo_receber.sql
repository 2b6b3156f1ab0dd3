-- Demo of the title editor's history pages, company 1: a title sold to a factoring company
-- in a bordereau (page "Negociação"), a settlement undone on another (page "Hist.
-- Cancelamento Baixa"), and a closed Serasa PEFIN batch gathering that other title (page
-- "Serasa/PEFIN").

INSERT INTO praxo_fin.factoring (codigo_factoring, razao_social) VALUES (8561, 'FOMENTO MERCANTIL (DEMO)');
INSERT INTO praxo_fin.bordero (sequencial_bordero, codigo_empresa, codigo_factoring, data, taxa, custo_registro,
    valor_bruto, valor_juros, valor_tarifa, recompra, outras_taxas, valor_liquido)
VALUES (8561, 1, 8561, current_date - 5, 2.5, 3.50, 1200.00, 30.00, 5.00, 0, 0, 1161.50);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, origem, codigo_indice, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, sequencial_bordero) VALUES
  (8561, 1, 1, 'B-8561', 7001, 1, '3101', current_date - 10, current_date + 25, current_date + 25, 1200.00, 'D', 1, 1, 237, 5, 8561),
  (8562, 1, 1, 'B-8562', 7001, 2, '3101', current_date - 10, current_date + 25, current_date + 25, 640.00, 'D', 1, 1, 237, 5, NULL);

-- A settlement by invoice of the second title, undone the same day.
INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, valor_bruto,
    valor_liquido) VALUES (8561, 8562, current_date - 1, 640.00, 640.00);
DELETE FROM praxo_fin.recebimento_fatura WHERE sequencial_recebimento_fatura = 8561;

-- A closed Serasa PEFIN batch whose boleto item gathers the second title (page "Serasa/PEFIN").
INSERT INTO praxo_fin.serasa_pefin (id_serasa_pefin, codigo_empresa, numero_remessa, data_fechamento, usuario_fechamento)
VALUES (8561, 1, 12, localtimestamp, 'PRAXO_APP');
INSERT INTO praxo_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, codigo_empresa, codigo_cliente, data_emissao,
    data_vencimento, data_base, valor_boleto, id_especie_cobranca, sequencial_conta_corrente, numero_titulo)
VALUES (8561, 8561, 1, 2, current_date, current_date + 10, current_date, 652.80, 1, 5, 'PEFIN-8561');
INSERT INTO praxo_fin.serasa_pefin_item_documento (id_serasa_pefin_item, sequencial_titulo_receber) VALUES (8561, 8562);
