-- The older per-title datasets of the host's remittance form, read by the Banco Real writer
-- (Q_ArquivoReal) and the Itaú writer (Q_ArquivoItau): one row per instruction of the
-- remittance not already sent, every value delivered at the width its field takes (the
-- writers write these columns as they come and stop the file on a value that does not fit).
--   SELECT * FROM praxo_fin.vw_arquivo_real WHERE sequencial_remessa = :SEQUENCIAL_REMESSA ORDER BY ordem_linha

CREATE VIEW praxo_fin.vw_remessa_titulo_antiga AS
WITH linha AS (
  SELECT it.sequencial_instrucao_receber, it.sequencial_remessa, r.codigo_banco AS banco_remessa, r.data_remessa,
         it.codigo_instrucao_cobranca AS instrucao,
         t.sequencial_titulo_receber AS titulo, t.numero_titulo, t.valor, t.mora_diaria, cfg.calculo_mora,
         t.desconto, t.data_desconto,
         t.data_emissao, t.numero_titulo_banco,
         CASE WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)
              ELSE t.data_vencimento END AS vencimento,
         cc.numero_conta, cc.digito AS digito_conta, ag.codigo_agencia,
         emp.razao_social AS razao_empresa, emp.cnpj AS cnpj_empresa,
         ca.carteira_impressao,
         c.razao_social, c.tipo_pessoa, c.cgc,
         CASE WHEN nullif(btrim(c.endereco_cobranca), '') IS NOT NULL THEN true ELSE false END AS cobranca,
         c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cep,
         c.endereco_cobranca, c.numero_cobranca, c.bairro_cobranca, c.cidade_cobranca, c.uf_cobranca, c.cep_cobranca
    FROM praxo_fin.instrucao_titulo it
    JOIN praxo_fin.remessa r ON r.sequencial_remessa = it.sequencial_remessa
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber
    JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
    JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
    LEFT JOIN praxo_fis.empresa emp ON emp.codigo_empresa = cc.codigo_empresa
    LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
    LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
    LEFT JOIN praxo_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira
    LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
   WHERE praxo_fin.possue_instrucao_remessa(it.sequencial_instrucao_receber, it.sequencial_remessa) <> 1
)
SELECT l.*,
       row_number() OVER w AS ordem_linha,
       count(*) OVER (PARTITION BY l.sequencial_remessa) AS linhas,
       sum(l.valor) OVER (PARTITION BY l.sequencial_remessa) AS valor_total_remessa,
       -- The title's daily interest: value x daily rate / 100, the rate being MORA_DIARIA itself
       -- when it is kept as a percentage (METODO_C) and the daily amount's share of the value
       -- otherwise, which gives back that amount.
       round(CASE WHEN l.calculo_mora = 'METODO_C' THEN l.valor * coalesce(l.mora_diaria, 0) / 100
                  ELSE coalesce(l.mora_diaria, 0) END, 2) AS mora_valor,
       lpad(right(coalesce(praxo.so_numero(l.codigo_agencia), ''), 4), 4, '0') AS agencia4,
       replace(translate(l.cnpj_empresa, '.-/ ', ''), 'CPF', '') AS cnpj_empresa_digitos,
       lpad(pkg_instrucao_cobranca.troca_instrucao_cobranca(l.banco_remessa, l.instrucao, 'REM')::text, 2, '0')
         AS instrucao_banco,
       CASE WHEN l.tipo_pessoa = 'J' THEN '02' ELSE '01' END AS tipo_inscricao,
       praxo.so_numero(l.cgc) || CASE WHEN l.tipo_pessoa = 'J' THEN '' ELSE '000' END AS cnpj_cliente,
       left(CASE WHEN l.cobranca THEN btrim(l.endereco_cobranca || coalesce(' ' || l.numero_cobranca, ''))
                 ELSE btrim(l.endereco || coalesce(' ' || l.numero, '')) END, 40) AS endereco_titulo,
       left(CASE WHEN l.cobranca THEN l.bairro_cobranca ELSE l.bairro END, 12) AS bairro_titulo,
       left(CASE WHEN l.cobranca THEN l.cidade_cobranca ELSE l.cidade END, 15) AS cidade_titulo,
       left(CASE WHEN l.cobranca THEN l.uf_cobranca ELSE l.uf END, 2) AS uf_titulo,
       left(replace(CASE WHEN l.cobranca THEN l.cep_cobranca ELSE l.cep END, '-', ''), 8) AS cep_titulo,
       -- The columns both datasets deliver alike.
       btrim(l.numero_conta::text) AS conta,
       left(l.razao_empresa, 30) AS nome_empresa,
       to_char(l.data_remessa, 'DDMMYY') AS data_remessa_texto,
       'S' || l.titulo AS sequencial_titulo_receber,
       to_char(l.vencimento, 'DDMMYY') AS data_vencimento,
       to_char(l.data_emissao, 'DDMMYY') AS data_emissao_texto,
       pkg_remessa.digitos(l.valor, 2, 13) AS valor_texto,
       coalesce(to_char(l.data_desconto, 'DDMMYY'), '000000') AS data_desconto_texto,
       pkg_remessa.digitos(l.valor * coalesce(l.desconto, 0) / 100, 2, 13) AS desconto_texto,
       left(l.razao_social, 40) AS razao_social_titulo
  FROM linha l
WINDOW w AS (PARTITION BY l.sequencial_remessa ORDER BY l.titulo, l.sequencial_instrucao_receber);

COMMENT ON VIEW praxo_fin.vw_remessa_titulo_antiga IS 'The rows of the older remittance datasets (Banco Real, Itaú)';

CREATE VIEW praxo_fin.vw_arquivo_real AS
SELECT a.sequencial_remessa,
       a.ordem_linha,
       a.agencia4 AS agencia,
       a.conta,
       a.nome_empresa,
       a.data_remessa_texto AS data_remessa,
       a.cnpj_empresa_digitos AS cnpj_empresa,
       a.sequencial_titulo_receber,
       lpad(coalesce(btrim(a.numero_titulo_banco), ''), 7, ' ') AS numero_titulo_banco,
       left(coalesce(nullif(btrim(a.carteira_impressao), ''), '0'), 1) AS carteira,
       a.instrucao_banco AS codigo_instrucao_cobranca,
       left(a.numero_titulo, 10) AS numero_titulo,
       a.data_vencimento,
       a.data_emissao_texto AS data_emissao,
       a.valor_texto AS valor,
       pkg_remessa.digitos(a.mora_valor, 2, 12) AS mora_diaria,
       a.data_desconto_texto AS data_desconto,
       a.desconto_texto AS desconto,
       pkg_remessa.digitos(praxo_fin.valor_abatimento_remessa(a.sequencial_instrucao_receber), 2, 13) AS abatimento,
       a.tipo_inscricao,
       a.cnpj_cliente AS cnpj,
       a.razao_social_titulo AS razao_social,
       a.endereco_titulo AS endereco,
       a.bairro_titulo AS bairro,
       a.cidade_titulo AS cidade,
       a.uf_titulo AS uf,
       a.cep_titulo AS cep,
       E'\r\n8' AS quebra,
       CASE WHEN a.mora_valor = 0 THEN ' '
            ELSE 'JUROS POR UM DIA: *  R$ ' || to_char(a.mora_valor, 'FM999999999990.00') END AS mensagem1,
       'PROTESTO NO 03. DIA APOS VENCIMENTO'::text AS mensagem2,
       pkg_remessa.contador(((a.ordem_linha + 1) * 2 - 2), 6) AS sequencial_linha,
       pkg_remessa.contador(((a.ordem_linha + 1) * 2 - 1), 6) AS sequencial_linha2,
       pkg_remessa.contador(a.linhas, 6) AS quantidade_titulos,
       pkg_remessa.digitos(a.valor_total_remessa, 2, 13) AS valor_total,
       pkg_remessa.contador(((a.linhas + 2) * 2 - 2), 6) AS total_linhas
  FROM praxo_fin.vw_remessa_titulo_antiga a;

COMMENT ON VIEW praxo_fin.vw_arquivo_real IS 'Q_ArquivoReal: the Banco Real writer''s dataset';

CREATE VIEW praxo_fin.vw_arquivo_itau AS
SELECT a.sequencial_remessa,
       a.ordem_linha,
       a.conta,
       left(coalesce(a.digito_conta, '0'), 1) AS digito_conta_corrente,
       a.nome_empresa,
       a.data_remessa_texto AS data_remessa,
       a.cnpj_empresa_digitos AS inscricao,
       a.agencia4 AS prefixo_agencia,
       a.sequencial_titulo_receber,
       coalesce(btrim(a.numero_titulo_banco), '') AS numero_titulo_banco,
       lpad(left(coalesce(nullif(btrim(a.carteira_impressao), ''), '0'), 3), 3, '0') AS carteira,
       CASE WHEN a.carteira_impressao = '358' THEN 'D' ELSE 'I' END AS tipo_carteira,
       a.instrucao_banco AS codigo_instrucao_cobranca,
       rpad(left(a.numero_titulo, 10), 10) AS numero_titulo,
       a.data_vencimento,
       a.data_emissao_texto AS data_emissao,
       a.valor_texto AS valor,
       a.data_desconto_texto AS data_desconto,
       a.desconto_texto AS desconto,
       a.tipo_inscricao,
       a.cnpj_cliente AS cnpj,
       a.razao_social_titulo AS razao_social,
       a.endereco_titulo AS endereco,
       a.bairro_titulo AS bairro,
       a.cidade_titulo AS cidade,
       a.uf_titulo AS uf,
       a.cep_titulo AS cep,
       pkg_remessa.contador((a.ordem_linha + 1), 6) AS sequencial_linha,
       pkg_remessa.contador((a.linhas + 2), 6) AS total_linhas
  FROM praxo_fin.vw_remessa_titulo_antiga a;

COMMENT ON VIEW praxo_fin.vw_arquivo_itau IS 'Q_ArquivoItau: the Itaú writer''s dataset';
