-- The items of an electronic payment as the payment files read them: one row per payable-title
-- item (TIPO 'D') and per transfer item (TIPO 'T'), with every column the generators name.
-- The host's item query selects a payment's rows from it and adds VALOR_MORA, QTD_PAGAMENTOS
-- and VALOR_TOTAL.

-- A tax number in the 15 characters the layouts take: its digits but the last two padded
-- with '0' to 13, then the last two.
CREATE FUNCTION praxo_fin.cpf_arquivo_pagamento(numero text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN d = '' THEN NULL
              ELSE rpad(substr(d, 1, greatest(length(d) - 2, 0)), 13, '0') || right(d, 2) END
    FROM (SELECT regexp_replace(coalesce(numero, ''), '[^0-9]', '', 'g') AS d) x
$$;

-- Days from the original due date to the payment date; a due date on a weekend counts from
-- the next Monday when the payment falls on a Monday.
CREATE FUNCTION praxo_fin.dias_atraso_pagamento(pagamento date, vencimento date) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pagamento IS NULL OR vencimento IS NULL THEN 0
              WHEN extract(isodow FROM pagamento) = 1 AND extract(isodow FROM vencimento) IN (6, 7)
                THEN pagamento - (vencimento + (8 - extract(isodow FROM vencimento))::integer)
              ELSE pagamento - vencimento END
$$;

CREATE VIEW praxo_fin.v_item_pagamento_arquivo AS
SELECT 'D'::varchar(1) AS tipo,
       t.codigo_empresa,
       i.sequencial_item_pagamento,
       t.sequencial_titulo_pagar,
       e.razao_social AS razao_social_empresa,
       e.cnpj AS cgc_empresa,
       e.inscricao_estadual AS inscricao_empresa,
       t.numero_titulo::varchar(40) AS numero_titulo,
       t.numero_titulo_banco,
       t.data_emissao AS data_emissao_sem_formato,
       to_char(t.data_emissao, 'YYYYMMDD') AS data_emissao,
       t.data_vencimento AS data_vencimento_sem_formato,
       CASE WHEN m.codigo_banco_modalidade = 399 THEN to_char(t.data_vencimento, 'DDMMYYYY')
            ELSE to_char(t.data_vencimento, 'YYYYMMDD') END AS data_vencimento,
       to_char(m.data_desconto, 'YYYYMMDD') AS data_desconto,
       m.data_desconto AS data_desconto1,
       t.data_vencimento_original,
       m.tipo_desconto::varchar(1) AS tipo_desconto,
       m.desconto, m.desconto_diario, m.despesas, m.abatimento, m.multa, m.mora_diaria,
       m.tipo_documento,
       m.digito_codigo_barra,
       m.data_vencimento_boleto,
       m.data_pagamento_boleto,
       CASE WHEN m.codigo_indice = 1 THEN 9 ELSE m.codigo_indice END AS codigo_indice,
       m.codigo_moeda,
       m.valor_documento,
       praxo_fin.dias_atraso_pagamento(p.data_pagamento, t.data_vencimento_original) AS dias_atraso,
       m.carteira, m.nosso_numero, m.fator_vencimento,
       m.modalidade_pagamento::varchar(3) AS modalidade_pagamento,
       m.descricao_modalidade,
       m.campo_livre::varchar(50) AS campo_livre,
       m.instrucao,
       m.finalidade_doc::varchar(5) AS finalidade_doc,
       m.tipo_conta_titulo_pagar::varchar(2) AS tipo_conta_titulo_pagar,
       f.tipo_pessoa::varchar(1) AS tipo_pessoa,
       f.codigo_fornecedor,
       f.razao_social::varchar(100) AS razao_social_fornecedor,
       f.endereco::varchar(100) AS endereco_fornecedor,
       f.bairro::varchar(60) AS bairro_fornecedor,
       f.cidade::varchar(60) AS cidade_fornecedor,
       f.cep::varchar(9) AS cep_fornecedor,
       f.cgc::varchar(18) AS cgc_fornecedor,
       f.uf::varchar(2) AS uf_fornecedor,
       praxo_fin.cpf_arquivo_pagamento(f.cgc) AS cpf_fornecedor,
       (CASE WHEN m.codigo_banco_modalidade = 33 THEN m.tipo_conta
             WHEN m.tipo_conta = 'CC' THEN '1' WHEN m.tipo_conta = 'PP' THEN '2'
             ELSE m.tipo_conta END)::varchar(2) AS tipo_conta,
       m.codigo_banco_fornecedor::varchar(5) AS codigo_banco_fornecedor,
       m.codigo_agencia_fornecedor::varchar(10) AS codigo_agencia_fornecedor,
       m.digito_agencia_fornecedor::varchar(2) AS digito_agencia_fornecedor,
       m.conta_corrente_fornecedor::varchar(20) AS conta_corrente,
       (m.conta_corrente_fornecedor ||
        CASE WHEN length(m.digito_conta_fornecedor) > 1
             THEN left(m.digito_conta_fornecedor, length(m.digito_conta_fornecedor) - 1)
             ELSE '' END)::varchar(25) AS conta_corrente_hsbc,
       m.digito_conta_fornecedor::varchar(3) AS digito_conta_corrente,
       right(m.digito_conta_fornecedor, 1)::varchar(1) AS digito_conta_corrente_hsbc,
       (CASE WHEN m.codigo_banco_modalidade IN (399, 341, 1)
             THEN coalesce(m.razao_social_favorecido, f.razao_social)
             ELSE m.razao_social_favorecido END)::varchar(100) AS razao_social_favorecido,
       (CASE WHEN m.codigo_banco_modalidade IN (399, 341, 1)
             THEN coalesce(m.tipo_pessoa_favorecido, f.tipo_pessoa)
             ELSE m.tipo_pessoa_favorecido END)::varchar(1) AS tipo_pessoa_favorecido,
       (CASE WHEN m.codigo_banco_modalidade IN (399, 341, 1)
             THEN coalesce(m.cnpj_cpf_favorecido, f.cgc)
             ELSE m.cnpj_cpf_favorecido END)::varchar(18) AS cnpj_favorecido,
       praxo_fin.cpf_arquivo_pagamento(coalesce(m.cnpj_cpf_favorecido, f.cgc)) AS cpf_favorecido,
       to_char(m.hora_consulta_saldo, 'HH24MI') AS hora_consulta_saldo,
       m.valor AS valor_bruto,
       m.codigo_compensacao::varchar(3) AS codigo_compensacao,
       m.codigo_parametro_pag_inss,
       m.tipo_contribuinte, m.id_contribuinte, m.nome_contribuinte, m.codigo_receita_tributo,
       m.numero_referencia_tributo, m.codigo_divida_ativa, m.inscricao_estadual AS inscricao_estadual_tributo,
       m.numero_parcela_notificacao, m.exercicio, m.renavam, m.novo_renavam, m.unidade_federativa,
       m.codigo_municipio, m.placa, m.valor_receita_bruta_acumulada, m.pagamento_fgts, m.id_fgts,
       m.numero_lacre_conect_social, m.digito_lacre_conect_social,
       bf.nome AS nome_banco_fornecedor,
       m.codigo_filial,
       f.email AS email_fornecedor,
       f.fone AS fone_fornecedor,
       m.linha_digitavel_boleto, m.codigo_barra_boleto,
       m.valor_honorario, m.taxa_boleto, m.valor_nominal_titulo, m.valor_outras_entidades,
       'D'::varchar(1) AS origem,
       m.codigo_rastreamento, m.codigo_motivo_alegacao, m.reconhecimento_divida, m.moeda,
       m.razao_social_pagador, m.tipo_pessoa_pagador, m.cnpj_cpf_pagador,
       m.razao_social_sacador, m.tipo_pessoa_sacador, m.cnpj_cpf_sacador,
       m.tipo_chave, m.chave_pix, m.pix_qrcode,
       bf.codigo_ispb,
       CASE WHEN m.modalidade_pagamento IN ('45', '47') THEN 1 ELSE 0 END AS remessa_pix,
       (lpad(regexp_replace(coalesce(m.cnpj_cpf_favorecido, f.cgc, ''), '[^0-9]', '', 'g'), 14, '0') ||
        coalesce(bf.codigo_ispb, '') || coalesce(m.tipo_conta, ''))::varchar(40) AS informacao_pix,
       m.comp_tipo_servico::varchar(2) AS comp_tipo_servico,
       p.data_pagamento AS data_pagamento_sem_formato,
       t.observacao_pagfor,
       m.indicativo_forma_pagamento::varchar(2) AS indicativo_forma_pagamento,
       i.sequencial_pagamento
  FROM praxo_fin.item_pagamento_eletronico i
  JOIN praxo_fin.pagamento_eletronico p ON p.sequencial_pagamento = i.sequencial_pagamento
  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = i.sequencial_titulo_pagar
  JOIN praxo_fin.titulo_pagar_modalidade m ON m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade
  JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
  JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
  LEFT JOIN praxo_fin.banco bf ON bf.codigo_banco = m.codigo_banco_fornecedor
UNION ALL
SELECT 'T'::varchar(1),
       p.codigo_empresa,
       x.id_item_pagamento_transf,
       0::bigint,
       e.razao_social, e.cnpj, e.inscricao_estadual,
       left(coalesce(x.documento, '') || '/' || coalesce(x.complemento, ''), 35)::varchar(40),
       NULL::varchar(40),
       NULL::date, '00000000', p.data_pagamento,
       to_char(p.data_pagamento, CASE WHEN ad.codigo_banco = 399 THEN 'DDMMYYYY' ELSE 'YYYYMMDD' END),
       '00000000', NULL::date, p.data_pagamento,
       NULL::varchar(1), 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
       '01'::varchar(2), NULL::varchar(1), NULL::date, NULL::date, 9, 9, x.valor, 0,
       NULL::varchar(3), NULL::varchar(20), NULL::varchar(4),
       x.modalidade_pagamento::varchar(3), NULL::varchar(60), x.tipo_doc::varchar(50), NULL::varchar(100),
       x.finalidade_doc::varchar(5), x.tipo_conta::varchar(2),
       ed.tipo_pessoa::varchar(1), ed.codigo_empresa::bigint, ed.razao_social::varchar(100),
       (ed.endereco || coalesce(' ' || ed.numero, ''))::varchar(100), ed.bairro::varchar(60),
       ed.cidade::varchar(60), ed.cep::varchar(9), ed.cnpj::varchar(18), ed.uf::varchar(2),
       praxo_fin.cpf_arquivo_pagamento(ed.cnpj),
       '1'::varchar(2),
       ad.codigo_banco::varchar(5), ad.codigo_agencia::varchar(10), ad.digito::varchar(2),
       cd.numero_conta::varchar(20),
       (cd.numero_conta || CASE WHEN length(cd.digito) > 1 THEN left(cd.digito, length(cd.digito) - 1) ELSE '' END)::varchar(25),
       cd.digito::varchar(3), right(cd.digito, 1)::varchar(1),
       ed.razao_social::varchar(100), ed.tipo_pessoa::varchar(1), ed.cnpj::varchar(18),
       praxo_fin.cpf_arquivo_pagamento(ed.cnpj),
       NULL::text, x.valor, NULL::varchar(3),
       NULL::integer, NULL::varchar(2), NULL::varchar(20), NULL::varchar(100), NULL::varchar(6),
       NULL::varchar(20), NULL::varchar(20), NULL::varchar(20), NULL::varchar(20), NULL::varchar(8),
       NULL::varchar(20), NULL::varchar(20), NULL::char(2), NULL::varchar(10), NULL::varchar(10),
       0::numeric, 0::smallint, NULL::varchar(16), NULL::varchar(9), NULL::varchar(2),
       bd.nome, NULL::varchar(3), NULL::varchar(100), NULL::varchar(20),
       NULL::varchar(60), NULL::varchar(60),
       0::numeric, 0::numeric, x.valor, 0::numeric,
       'X'::varchar(1),
       NULL::varchar(30), NULL::varchar(4), NULL::varchar(2), NULL::varchar(1),
       NULL::varchar(100), NULL::char(1), NULL::varchar(18), NULL::varchar(100), NULL::char(1), NULL::varchar(18),
       NULL::varchar(2), NULL::varchar(100), NULL::varchar(500),
       bd.codigo_ispb,
       p.remessa_pix::integer,
       (lpad(regexp_replace(coalesce(ed.cnpj, ''), '[^0-9]', '', 'g'), 14, '0') || coalesce(bd.codigo_ispb, '') ||
        coalesce(x.tipo_conta, ''))::varchar(40),
       NULL::varchar(2),
       p.data_pagamento,
       NULL::varchar(100),
       '1'::varchar(2),
       x.sequencial_pagamento
  FROM praxo_fin.item_pagamento_transferencia x
  JOIN praxo_fin.pagamento_eletronico p ON p.sequencial_pagamento = x.sequencial_pagamento
  JOIN praxo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa
  JOIN praxo_fin.conta_corrente cd ON cd.sequencial_conta_corrente = x.sequencial_conta_destino
  JOIN praxo_fin.agencia ad ON ad.sequencial_agencia = cd.sequencial_agencia
  JOIN praxo_fin.banco bd ON bd.codigo_banco = ad.codigo_banco
  JOIN praxo_fis.empresa ed ON ed.codigo_empresa = cd.codigo_empresa;
