-- Items of a sales order and the loading lists (romaneios) that carry orders out.
CREATE TABLE praxo_ven.item_pedido (
  sequencial_item_pedido         bigint PRIMARY KEY,
  sequencial_pedido              bigint NOT NULL REFERENCES praxo_ven.pedido,
  sequencial_produto             bigint,
  quantidade                     numeric(15,4) NOT NULL DEFAULT 0,
  valor_unitario                 numeric(15,4) NOT NULL DEFAULT 0,
  valor_unitario_tabela          numeric(15,4),
  desconto                       numeric(15,4) DEFAULT 0,
  desconto_contratual            numeric(15,4) DEFAULT 0,
  acrescimo_financeiro           numeric(15,4) DEFAULT 0,
  tipo_unidade_medida            varchar(1),        -- 'U' by unit, 'P' by weight
  modo_embarque                  varchar(1),
  expedido                       integer DEFAULT 0
);

CREATE SEQUENCE praxo_ven.sq_item_pedido;
CREATE INDEX item_pedido_pedido ON praxo_ven.item_pedido (sequencial_pedido);

CREATE TABLE praxo_ven.romaneio (
  sequencial_romaneio            bigint PRIMARY KEY,
  codigo_empresa                 integer NOT NULL,
  data                           timestamp NOT NULL DEFAULT now(),
  data_saida                     date,
  sequencial_regiao_venda        bigint,
  usuario_visto                  varchar(60),
  observacoes                    varchar(2000),
  liberado                       integer NOT NULL DEFAULT 0
);

CREATE SEQUENCE praxo_ven.sq_romaneio;
