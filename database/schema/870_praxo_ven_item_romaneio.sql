-- The orders a loading list carries and when the list was closed, and the title species
-- that go to the bank in remittances: the collection-instruction screen lists the open
-- titles of orders whose loading list ("pasta") is closed and still lack an instruction.
CREATE TABLE praxo_ven.item_romaneio (
  sequencial_romaneio  bigint NOT NULL REFERENCES praxo_ven.romaneio,
  sequencial_pedido    bigint NOT NULL REFERENCES praxo_ven.pedido,
  PRIMARY KEY (sequencial_romaneio, sequencial_pedido)
);
CREATE INDEX item_romaneio_pedido ON praxo_ven.item_romaneio (sequencial_pedido);

ALTER TABLE praxo_ven.romaneio ADD COLUMN data_baixa date;   -- set when the list is closed

ALTER TABLE praxo_fin.especie_titulo ADD COLUMN remessa_bancaria smallint DEFAULT 0;  -- 1: sent in remittances
