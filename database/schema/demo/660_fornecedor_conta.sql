-- The demo suppliers' bank accounts: Papelaria Conceição's own account in the register
-- (the default payee account of its instructions) and José da Silva's through his entity's
-- active account only.
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (6601, 'JOSÉ DA SILVA', 1);

UPDATE praxo_mat.fornecedor
   SET codigo_banco = 341, codigo_agencia = 1234, digito_agencia = '5',
       conta_corrente_fornecedor = 98765, digito_conta_corrente = '4',
       tipo_chave = '02', chave_pix = 'FINANCEIRO@PAPELARIA.EXAMPLE'
 WHERE codigo_fornecedor = 6001;

UPDATE praxo_mat.fornecedor SET id_entidade = 6601 WHERE codigo_fornecedor = 6002;

INSERT INTO praxo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, codigo_agencia,
                                               digito_agencia, conta_corrente, digito_conta, ativa) VALUES
  (6601, 6601, 1,   3456, '7', 112233, '0', 0),
  (6602, 6601, 237, 4321, '0', 445566, '1', 1);

SELECT setval('praxo_fin.sq_conta_corrente_entidade', 6700);
