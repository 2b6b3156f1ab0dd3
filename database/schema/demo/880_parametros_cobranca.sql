-- Collection parameters of the two demo collection accounts (Bradesco 5 and Banco do
-- Brasil 8), each taken from its registers so that row and registers agree (an account
-- without writer or reader names of its own uses its bank's), and company 1's defaults of
-- the homologation test titles.

-- The collection kinds of the two accounts name their title kind, accounting item and
-- registration instruction, which a parameter row requires.
UPDATE praxo_fin.especie_cobranca
   SET sequencial_especie_titulo = 7001, codigo_empenho = '3101', codigo_instrucao_cobranca = 1
 WHERE id_especie_cobranca IN (1, 2);

INSERT INTO praxo_fin.parametros_cobranca (
  sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente, codigo_carteira, id_especie_cobranca,
  tipo_cobranca_conta, layout_remessa, descricao, tipo_cobranca_carteira, imprime_boleto, impressao_vencimento_fat,
  nao_emite_boleto_faturamento, carteira_impressao, carteira_remessa, instrucao_1, instrucao_2, dias_protesto,
  dias_devolucao, dias_receb_apos_vencimento, variacao, especie_boleto, prefixo_boleto_carteira,
  identificacao_empresa_cobranca, identificacao_empresa, codigo_empresa_banco, especie_cobranca, codigo_empenho,
  percentual_mora_diaria, multa, codigo_instrucao_cobranca, numero_documento_boleto, posto_agencia, aceite_cobranca,
  uso_banco_cobranca, prefixo_boleto_conta, cip, local_pagamento, linha_digitavel_recib_pagador, codigo_operacao,
  nosso_numero_ini, nosso_numero_fim, numero_boleto, quantidade_resta_msg, flag_mensagem, nosso_numero_regra_padrao,
  codigo_cedente, digito_cedente, nome_beneficiario, imprime_endereco_cedente, endereco, numero, bairro, cidade, uf, cep,
  imprime_sacador_avalista, sacador_avalista, tipo_pessoa_avalista, cpf_cnpj_avalista, boleto_responsabilidade,
  observacao_boleto, utiliza_observacao_boleto, tipo_remessa, tipo_cnpj_remessa, numeracao_remessa_anual,
  remessa_cobranca_eletronica, prefixo_remessa, extensao_remessa, ignorar_prefixo_remessa, ignorar_extensao_remessa,
  versao_leiaute_arquivo, versao_leiaute_lote, densidade_gravacao, gerar_remessa_xml_nfe, id_auto_texto,
  email_notificacao, seq_conta_credito, retorno_data_baixa_titulo, valor_liquidar_retorno, retorno_cobranca_eletronica,
  valida_prefixo_ext_retorno, prefixo_retorno, extensao_retorno, cobranca_caucionada, tipo_cobranca_caucionada,
  dias_credito_caucionada, homologada)
SELECT 8800 + c.sequencial_conta_corrente, c.codigo_empresa, c.sequencial_conta_corrente, k.codigo_carteira,
       e.id_especie_cobranca, c.tipo_cobranca, c.layout_remessa, e.descricao, k.tipo_cobranca, k.imprime_boleto,
       e.impressao_vencimento_fat, e.nao_emite_boleto_faturamento, k.carteira_impressao, k.carteira_remessa,
       k.instrucao_1, k.instrucao_2, k.dias_protesto, k.dias_devolucao, c.dias_receb_apos_vencimento, k.variacao,
       k.especie_boleto, k.prefixo_boleto, c.identificacao_empresa_cobranca, c.identificacao_empresa,
       c.codigo_empresa_banco, e.sequencial_especie_titulo, e.codigo_empenho, e.percentual_mora_diaria, e.multa,
       e.codigo_instrucao_cobranca, b.numero_documento_boleto, c.posto_agencia, c.aceite_cobranca, c.uso_banco_cobranca,
       c.prefixo_boleto, c.cip, b.local_pagamento, c.linha_digitavel_recib_pagador, c.codigo_operacao, c.nosso_numero_ini,
       c.nosso_numero_fim, c.numero_boleto, c.quantidade_resta_msg, c.flag_mensagem, c.nosso_numero_regra_padrao,
       c.codigo_cedente, c.digito_cedente, c.nome_beneficiario, c.imprime_endereco_cedente, c.endereco, c.numero, c.bairro,
       c.cidade, c.uf, c.cep, c.imprime_sacador_avalista, c.sacador_avalista, c.tipo_pessoa_avalista, c.cpf_cnpj_avalista,
       c.boleto_responsabilidade, c.observacao_boleto, c.utiliza_observacao_boleto, c.tipo_remessa, c.tipo_cnpj_remessa,
       c.numeracao_remessa_anual, COALESCE(c.remessa_cobranca_eletronica, b.remessa_cobranca_eletronica), c.prefixo_remessa, c.extensao_remessa,
       c.ignorar_prefixo_remessa, c.ignorar_extensao_remessa, b.versao_leiaute_arquivo, b.versao_leiaute_lote,
       b.densidade_gravacao, c.gerar_remessa_xml_nfe, c.id_auto_texto, c.email_notificacao, c.seq_conta_credito,
       c.retorno_data_baixa_titulo, c.valor_liquidar_retorno,
       COALESCE(c.retorno_cobranca_eletronica, b.retorno_cobranca_eletronica), c.valida_prefixo_ext_retorno,
       c.prefixo_retorno, c.extensao_retorno, c.cobranca_caucionada, c.tipo_cobranca_caucionada, c.dias_credito_caucionada, 0
  FROM praxo_fin.conta_corrente c
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco
  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = CASE c.sequencial_conta_corrente WHEN 5 THEN 1 ELSE 2 END
  JOIN praxo_fin.carteira k ON k.codigo_carteira = e.codigo_carteira
 WHERE c.sequencial_conta_corrente IN (5, 8);

INSERT INTO praxo_fin.carteira_banco (id_carteira_banco, codigo_banco, codigo_carteira) VALUES (8801, 237, 1), (8802, 1, 2);
INSERT INTO praxo_fin.conta_corrente_especie (id_conta_corrente_especie, codigo_empresa, id_especie_cobranca,
                                              sequencial_conta_corrente) VALUES (8801, 1, 1, 5), (8802, 1, 2, 8);
SELECT setval('praxo_fin.sq_parametros_cobranca', 8810), setval('praxo_fin.sq_carteira_banco', 8810),
       setval('praxo_fin.sq_conta_corrente_especie', 8810);

-- The homologation test titles of company 1: three titles "HML" of the first client and agent in reais.
UPDATE praxo_fin.parametros
   SET n_prefixo_homolog = 'HML', qt_titulos_homolog = 3, codigo_cliente_homolog = 1, codigo_agente_homolog = 7001,
       codigo_moeda_homolog = 1, conta_contabil_homolog = '8401'
 WHERE codigo_empresa = 1;
