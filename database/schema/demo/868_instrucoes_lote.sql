-- Demo data of the collection-instruction screen, company 1 (praxo-host --gui abrir
-- TF_Instrucao_Titulo): a kind change to Banco do Brasil with interest and fine (account 8,
-- number 12345, local company 1), the return instruction codes a merchandise return uses,
-- and order 7801's loading list closed, so "Todos os Títulos de Pastas Fechadas" lists
-- its open duplicata.
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao, complemento,
    tipo_complemento, visivel_titulo_receber) VALUES
  (8681, 'ABATIMENTO EM DEPÓSITO (DEMO)', 0, 'A', 1, 'N', 1),
  (8682, 'CLASSIFICAÇÃO DE DEVOLUÇÃO (DEMO)', 0, NULL, 1, 'C', 1);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,
    percentual_mora_diaria, multa, cobranca_eletronica) VALUES
  (8681, 'BANCO DO BRASIL - JUROS E MULTA (DEMO)', 'CO', 1, 2, 2, 2, 1),
  (8682, 'CARTEIRA EM DEPÓSITO (DEMO)', 'CA', NULL, NULL, 0, 0, 0);
UPDATE praxo_fin.parametros SET codigo_instrucao_parcial = 8602, codigo_instrucao_integral = 8602,
       instrucao_parcial_deposito = 8681, instrucao_integral_deposito = 8681, classificacao_sem_envio = 8682,
       classificacao_com_envio = 8682, devolucao_outra_venda_c_envio = 8602, devolucao_outra_venda_s_envio = 8681
 WHERE codigo_empresa = 1;

UPDATE praxo_fin.especie_titulo SET remessa_bancaria = 1 WHERE sequencial_especie_titulo = 7001;
UPDATE praxo_fin.titulo_receber SET sequencial_especie_titulo = 7001, id_especie_cobranca = 1
 WHERE sequencial_titulo_receber = 7801 AND sequencial_especie_titulo IS NULL;
INSERT INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida, data_baixa)
VALUES (8681, 1, current_date - 10, current_date - 9);
INSERT INTO praxo_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) VALUES (8681, 7801);
