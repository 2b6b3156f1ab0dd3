-- Production batches and the production-table items they were made under; a shipped box's
-- SIF (the federal inspection number) is the item's, or the batch's when the item has none.
CREATE TABLE praxo_pcp.item_tabela_pcp (
  id_item_tabela_pcp  bigint PRIMARY KEY,
  descricao           varchar(100),
  codigo_sif          bigint
);

CREATE TABLE praxo_pcp.lote_entrada (
  id_lote             bigint NOT NULL,
  id_item_tabela_pcp  bigint REFERENCES praxo_pcp.item_tabela_pcp,
  codigo_sif          bigint
);
CREATE INDEX lote_entrada_lote ON praxo_pcp.lote_entrada (id_lote);
