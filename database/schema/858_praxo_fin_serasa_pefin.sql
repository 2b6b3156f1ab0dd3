-- Serasa PEFIN (credit-bureau) batches: a batch groups items, an item of kind 'B' (boleto)
-- gathers documents (receivable titles) of one client under a single boleto. The boleto is
-- issued through a temporary title the package makes for the item; the rendered file and
-- its lines are kept on the item.

CREATE SEQUENCE praxo_fin.sq_serasa_pefin;
CREATE TABLE praxo_fin.serasa_pefin (
  id_serasa_pefin     bigint PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  numero_remessa      integer,
  data_fechamento     timestamp,
  usuario_fechamento  varchar(60)
);

CREATE SEQUENCE praxo_fin.sq_serasa_pefin_item;
CREATE TABLE praxo_fin.serasa_pefin_item (
  id_serasa_pefin_item       bigint PRIMARY KEY,
  id_serasa_pefin            bigint NOT NULL REFERENCES praxo_fin.serasa_pefin,
  indicador_tipo_comunicado  char(1) NOT NULL DEFAULT 'B',
  codigo_empresa             integer NOT NULL,
  codigo_cliente             bigint REFERENCES praxo_fin.cliente,
  data_emissao               date,
  data_vencimento            date,
  data_base                  date,
  valor_boleto               numeric(15,2),
  id_especie_cobranca        bigint REFERENCES praxo_fin.especie_cobranca,
  sequencial_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente,
  numero_titulo              varchar(30),
  numero_titulo_banco        varchar(30),
  sequencial_titulo_gerado   bigint,
  boleto_impresso            bytea,
  nome_arquivo               varchar(200),
  linha_digitavel            varchar(60),
  linha_instrucao_1          varchar(100),
  linha_instrucao_2          varchar(100),
  linha_instrucao_3          varchar(100),
  linha_instrucao_4          varchar(100),
  linha_instrucao_5          varchar(100),
  linha_instrucao_6          varchar(100),
  linha_instrucao_7          varchar(100),
  linha_instrucao_8          varchar(100),
  local_pagamento            varchar(70)
);
CREATE INDEX serasa_pefin_item_lote ON praxo_fin.serasa_pefin_item (id_serasa_pefin);

CREATE TABLE praxo_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item       bigint NOT NULL REFERENCES praxo_fin.serasa_pefin_item,
  sequencial_titulo_receber  bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  PRIMARY KEY (id_serasa_pefin_item, sequencial_titulo_receber)
);
CREATE INDEX serasa_pefin_item_documento_titulo ON praxo_fin.serasa_pefin_item_documento (sequencial_titulo_receber);

CREATE SCHEMA pkg_serasa_pefin_item;

-- The temporary title the item's boleto is issued on: the item's value, dates, numbers,
-- collection kind and account, with the company, client, species and budget item of the
-- item's first document. Its key goes to the item.
CREATE FUNCTION pkg_serasa_pefin_item.gera_boleto_pefin(p_id_serasa_pefin_item numeric) RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_item    praxo_fin.serasa_pefin_item%ROWTYPE;
  v_doc     praxo_fin.titulo_receber%ROWTYPE;
  v_titulo  bigint;
BEGIN
  SELECT * INTO v_item FROM praxo_fin.serasa_pefin_item
   WHERE id_serasa_pefin_item = p_id_serasa_pefin_item::bigint FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Item Serasa/PEFIN % não encontrado!', p_id_serasa_pefin_item;
  END IF;
  SELECT t.* INTO v_doc
    FROM praxo_fin.serasa_pefin_item_documento d
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber
   WHERE d.id_serasa_pefin_item = v_item.id_serasa_pefin_item
   ORDER BY t.sequencial_titulo_receber
   LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O item Serasa/PEFIN % não tem títulos.', p_id_serasa_pefin_item;
  END IF;
  v_titulo := nextval('praxo_fin.sq_titulo_receber');
  INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
      sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
      valor, origem, codigo_indice, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco)
  SELECT v_titulo, v_item.codigo_empresa, coalesce(v_doc.codigo_empresa_local, v_item.codigo_empresa),
         coalesce(v_item.numero_titulo, 'PEFIN-' || v_item.id_serasa_pefin_item), v_doc.sequencial_especie_titulo,
         coalesce(v_item.codigo_cliente, v_doc.codigo_cliente), v_doc.codigo_empenho,
         coalesce(v_item.data_emissao, current_date), coalesce(v_item.data_vencimento, v_doc.data_vencimento),
         coalesce(v_item.data_vencimento, v_doc.data_vencimento), v_item.valor_boleto, 'D', v_doc.codigo_indice,
         coalesce(v_item.id_especie_cobranca, v_doc.id_especie_cobranca),
         coalesce(c.codigo_banco, v_doc.codigo_banco),
         coalesce(v_item.sequencial_conta_corrente, v_doc.sequencial_conta_corrente), v_item.numero_titulo_banco
    FROM (SELECT a.codigo_banco FROM praxo_fin.conta_corrente cc
            JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia
           WHERE cc.sequencial_conta_corrente = v_item.sequencial_conta_corrente) c
   RIGHT JOIN (SELECT 1) um ON true;
  UPDATE praxo_fin.serasa_pefin_item SET sequencial_titulo_gerado = v_titulo
   WHERE id_serasa_pefin_item = v_item.id_serasa_pefin_item;
  RETURN v_titulo;
END
$$;
