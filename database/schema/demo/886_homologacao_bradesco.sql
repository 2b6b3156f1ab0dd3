-- The main Bradesco account's collection kind is being homologated: its boletos are issued
-- (the first one stamps the settings the bank is to approve), so the title list's "&Boleto"
-- issues the demo's Bradesco titles. The Banco do Brasil account and the boleto account of
-- titles 8201 and 8202 stay without homologation, and the batch refuses their titles with
-- the message in each title's log.
INSERT INTO praxo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca, homologado)
VALUES (5, 1, '0');
