-- Demo titles whose boletos the issuing form renders from the database:
--   praxo-host boletos --titulos 8201,8202
-- A Bradesco account with its own payee code, address, observation text (with the fine and
-- protest placeholders) and nosso-número range, on a portfolio that protests after 5 days.

INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, codigo_cedente, digito_cedente, codigo_empresa_banco, identificacao_empresa_cobranca, aceite_cobranca,
    numero_boleto, nosso_numero_ini, nosso_numero_fim, quantidade_resta_msg, flag_mensagem,
    imprime_endereco_cedente, endereco, numero, bairro, cidade, uf, cep,
    utiliza_observacao_boleto, gerar_obs_padrao_variaveis, observacao_boleto) VALUES
  (8201, 1, 1, 82010, '3', 'PRAXO DEMONSTRAÇÃO LTDA', '0082013', '4', '0082013', '00090123400082013', 'N',
   8200, 8201, 99999, 100, 1,
   1, 'AVENIDA PAULISTA', '1000', 'BELA VISTA', 'SÃO PAULO', 'SP', '01310100',
   1, 1, 'Após o vencimento cobrar multa de <multa>%. <dias protesto>. Não receber após 30 dias do vencimento.');

-- Numbered per account, so the account's range applies.
UPDATE praxo_fin.banco SET tipo_numeracao_boleto = 'C' WHERE codigo_banco = 237;

INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao,
    especie_boleto, dias_protesto) VALUES (8201, 'BRADESCO 09 - EMISSÃO PELA EMPRESA', 0, 1, '09', 'DM', 5);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,
    percentual_mora_diaria, multa, impressao_vencimento_fat) VALUES
  (8201, 'BRADESCO 09 - BOLETO PELA EMPRESA', 'CO', 237, 8201, 0.033, 2, 'V');

INSERT INTO praxo_ven.parametros (codigo_empresa, desconto_abatimento_boleto) VALUES (1, 1)
  ON CONFLICT (codigo_empresa) DO UPDATE SET desconto_abatimento_boleto = 1;

INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, situacao_aprovacao, numero_titulo_banco) VALUES
  (8201, 1, 1, '8201', 1, 1, current_date, current_date + 30, current_date + 30, 1500.00, 2, 0.50, 8201, 237, 8201, 'A', NULL),
  (8202, 1, 1, '8202', 2, 2, current_date, current_date + 60, current_date + 60, 820.50, 2, 0.27, 8201, 237, 8201, 'A', NULL);
