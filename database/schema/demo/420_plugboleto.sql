-- Demo of the boleto web service (PlugBoleto): a Bradesco account of company 1 that
-- registers its boletos at the service (remittance kind 'PM'), three open titles on it, and
-- the service's movement codes of the instructions its returns name (2 entry confirmed,
-- 6 settlement). A remittance batch needs a remittance row of its own (--remessa).
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,
    digito, nome, ativa, tipo_cobranca, tipo_remessa, tipo_impressao_plugboleto)
VALUES (4200, 1, 1, 42001, '7', 'BRADESCO PLUGBOLETO', 'S', 'P', 'PM', 0);

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, multa, origem,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco) VALUES
  (4201, 1, 1, '7001', 1, 1, '2026-01-05', '2026-02-10', '2026-02-10', 1250.00, 2, 'D', 1, 237, 4200, '00000042001'),
  (4202, 1, 1, '7002', 1, 2, '2026-01-05', '2026-02-15', '2026-02-15',  640.40, 2, 'D', 1, 237, 4200, '00000042002'),
  (4203, 1, 1, '7003', 1, 3, '2026-01-06', '2026-03-01', '2026-03-01',   99.90, 0, 'D', 1, 237, 4200, '00000042003');

UPDATE praxo_fin.instrucao_cobranca SET ocorrencia_plugboleto = 2 WHERE codigo_instrucao_cobranca = 20;
UPDATE praxo_fin.instrucao_cobranca SET ocorrencia_plugboleto = 6 WHERE codigo_instrucao_cobranca = 22;
