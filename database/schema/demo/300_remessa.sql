-- Demo remittances: one open remittance per demo collection account (Bradesco and Banco do
-- Brasil) with an approved registration for each of the account's open titles, so that
--   praxo-host remessa --conta 5 --remessa 1 --saida bradesco.rem
-- writes a file. A pending instruction shows what stays out until it is approved.

-- Fines are percentages of the title's value; daily interest is an amount.
UPDATE praxo.config_praxo SET calculo_multa = 'METODO_A', calculo_mora = 'METODO_B' WHERE id = 1;

-- The accounts' collection settings and the portfolios' standing instructions.
UPDATE praxo_fin.conta_corrente
   SET aceite_cobranca = 'N', dias_receb_apos_vencimento = 30, imprime_sacador_avalista = 0
 WHERE sequencial_conta_corrente IN (5, 8);
UPDATE praxo_fin.carteira SET especie_boleto = 'DM', variacao = '019', instrucao_1 = '00', instrucao_2 = '00'
 WHERE codigo_carteira IN (1, 2);
UPDATE praxo_fin.agencia SET cnpj = '60746948000112' WHERE sequencial_agencia = 1;
UPDATE praxo_fin.agencia SET cnpj = '00000000000191' WHERE sequencial_agencia = 2;

-- The company as an entity, with the address a drawer record would carry.
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa, cpf_cnpj, endereco, numero, bairro, cep, cidade, uf)
VALUES (1, 'PRAXO DEMONSTRAÇÃO LTDA', 1, '47381629000192', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', '01310100',
        'SÃO PAULO', 'SP');

-- An invoice behind one of the Bradesco titles.
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, serie, data_emissao, valor_total,
                                  chave_acesso_nfe)
VALUES (1, 1, 4521, '1', '2025-12-10', 1500.00, '35251247381629000192550010000045211000045210');
SELECT setval('praxo_ven.sq_nota_saida', 10);
UPDATE praxo_fin.titulo_receber SET sequencial_nota_saida = 1 WHERE sequencial_titulo_receber = 1001;
UPDATE praxo_fin.cliente SET fone = '(11) 3255-1500' WHERE codigo_cliente = 1;

-- Due-date change and rebate instructions the accounts' banks take.
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao,
                                          tipo_complemento)
SELECT v.codigo, v.descricao, 1, v.campo, v.tipo
  FROM (VALUES (4, 'CONCESSÃO DE ABATIMENTO', 'A', 'N'), (6, 'ALTERAÇÃO DE VENCIMENTO', 'V', 'D'))
       AS v(codigo, descricao, campo, tipo)
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_cobranca ic WHERE ic.codigo_instrucao_cobranca = v.codigo);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao)
SELECT 100 + row_number() OVER (ORDER BY v.banco, v.instrucao), v.instrucao, v.banco, v.codigo
  FROM (VALUES (4, 237, 4), (6, 237, 6), (4, 1, 4), (6, 1, 6)) AS v(instrucao, banco, codigo)
 WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco ib
                    WHERE ib.codigo_instrucao_cobranca = v.instrucao AND ib.codigo_banco = v.banco);

-- One open remittance per account.
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
                               numero_remessa, data_remessa)
VALUES (1, 1, 237, 5, 1, '2026-01-05 09:30:00'),
       (2, 1, 1, 8, 1, '2026-01-05 09:35:00');
SELECT setval('praxo_fin.sq_remessa', 10);

-- A registration for every open title of each account, approved; on one Bradesco title a
-- rebate waits for approval and stays out of the file.
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao,
    usuario_aprovacao, data_aprovacao)
SELECT nextval('praxo_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1, '2026-01-05 09:00:00', NULL,
       'REGISTRO', r.sequencial_remessa, 'A', 'praxo', '2026-01-05 09:10:00'
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE t.data_baixa IS NULL AND r.sequencial_remessa IN (1, 2)
 ORDER BY t.sequencial_titulo_receber;
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
    codigo_instrucao_cobranca, data, complemento, observacao, sequencial_remessa, situacao_aprovacao)
VALUES (nextval('praxo_fin.sq_instrucao_titulo'), 1003, 4, '2026-01-05 09:05:00', '40.00', 'ABATIMENTO', 1, 'P');
