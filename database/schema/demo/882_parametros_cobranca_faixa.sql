-- The demonstration parameter rows and their accounts carry a nosso número range, which a
-- save of the row requires, and each row's portfolio has the row's description, so that an
-- opened row agrees with its registers and can be saved as it is.
UPDATE praxo_fin.parametros_cobranca SET nosso_numero_ini = 1, nosso_numero_fim = 9999999
 WHERE sequencial_conta_corrente IN (5, 8);
UPDATE praxo_fin.conta_corrente SET nosso_numero_ini = 1, nosso_numero_fim = 9999999
 WHERE sequencial_conta_corrente IN (5, 8);
UPDATE praxo_fin.carteira k SET descricao = p.descricao
  FROM praxo_fin.parametros_cobranca p
 WHERE p.codigo_carteira = k.codigo_carteira AND p.sequencial_conta_corrente IN (5, 8);
