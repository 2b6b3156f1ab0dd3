-- Shipped boxes of order items, the control rows of boxes moved between orders, the
-- reception consistency rows, and the package that recomputes an item from its boxes.

CREATE SCHEMA pkg_item_pedido_lote;
CREATE SCHEMA pkg_rpl;

CREATE TABLE praxo_ven.item_pedido_lote (
  id_item_pedido_lote        bigint PRIMARY KEY,
  sequencial_item_pedido     bigint NOT NULL REFERENCES praxo_ven.item_pedido,
  id_lote                    bigint,
  peso                       numeric(15,4) DEFAULT 0,
  numero_caixa               bigint NOT NULL,
  data_producao              date,
  sequencial_produto         bigint,
  quantidade                 numeric(15,4) DEFAULT 1,
  data_movimentacao          timestamp,
  peso_embalagem             numeric(15,4),
  distribuido                smallint,
  id_lote_validade           bigint,
  id_item_prateleira         bigint,
  codigo_almoxarifado        bigint,
  sequencial_conta_corrente  bigint,
  data_devolucao             date,
  id_item_recepcao_produto   bigint,
  id_item_saida_produto      bigint,
  conta_corrente_cancelada   smallint,
  liberado                   smallint DEFAULT 1,
  usuario_criacao            varchar(60)
);
CREATE SEQUENCE praxo_ven.sq_item_pedido_lote;
CREATE INDEX item_pedido_lote_item ON praxo_ven.item_pedido_lote (sequencial_item_pedido);

CREATE TABLE praxo_ven.controle_etiqueta (
  id_controle_etiqueta       bigint PRIMARY KEY,
  numero_caixa               bigint NOT NULL,
  sequencial_pedido_origem   bigint NOT NULL,
  sequencial_pedido_destino  bigint NOT NULL,
  data_transferencia         timestamp,
  usuario_transferencia      varchar(60)
);
CREATE SEQUENCE praxo_ven.sq_controle_etiqueta;

CREATE TABLE praxo_ven.consistencia_item_recepcao (
  id_consistencia         bigint PRIMARY KEY,
  id_item_pedido_lote     bigint,
  sequencial_pedido       bigint,
  sequencial_item_pedido  bigint
);

-- Whether a material is a virtual composition (none here is).
CREATE FUNCTION praxo_mat.composicao_virtual(p_codigo_material numeric) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 0 $$;

-- Replication mode of the session: moves copied between databases are not replicated back.
CREATE PROCEDURE pkg_rpl.enable_replication_mode()
LANGUAGE sql AS $$ SELECT set_config('praxo.replication_mode', '1', false) $$;
CREATE PROCEDURE pkg_rpl.disable_replication_mode()
LANGUAGE sql AS $$ SELECT set_config('praxo.replication_mode', '0', false) $$;

-- A box that changed item gets its reception consistency row moved with it.
CREATE PROCEDURE pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_id_item_pedido_lote numeric)
LANGUAGE sql AS $$
  UPDATE praxo_ven.consistencia_item_recepcao c
     SET sequencial_item_pedido = l.sequencial_item_pedido
    FROM praxo_ven.item_pedido_lote l
   WHERE l.id_item_pedido_lote = p_id_item_pedido_lote::bigint AND c.id_item_pedido_lote = l.id_item_pedido_lote
$$;

-- The item's shipped quantity and weight from its boxes.
CREATE PROCEDURE pkg_item_pedido_lote.atualiza_item_pedido(p_sequencial_item_pedido numeric)
LANGUAGE sql AS $$
  UPDATE praxo_ven.item_pedido i
     SET quantidade_expedido = coalesce((SELECT sum(l.quantidade) FROM praxo_ven.item_pedido_lote l
                                          WHERE l.sequencial_item_pedido = i.sequencial_item_pedido), 0),
         quantidade_peso = coalesce((SELECT sum(l.peso) FROM praxo_ven.item_pedido_lote l
                                      WHERE l.sequencial_item_pedido = i.sequencial_item_pedido), 0)
   WHERE i.sequencial_item_pedido = p_sequencial_item_pedido::bigint
$$;
