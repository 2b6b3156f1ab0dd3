-- A payment made through one payment instruction of its title: the instruction's key, so
-- the editor can tell the part of the instructions already paid from the part still open.
ALTER TABLE praxo_fin.pagamento_titulo
  ADD COLUMN id_titulo_pagar_modalidade bigint REFERENCES praxo_fin.titulo_pagar_modalidade ON DELETE SET NULL;

CREATE INDEX pagamento_titulo_modalidade ON praxo_fin.pagamento_titulo (id_titulo_pagar_modalidade);

-- The kind of a supplier's account ("1" checking, "2" savings), proposed for its new
-- payment instructions.
ALTER TABLE praxo_mat.fornecedor ADD COLUMN tipo_conta varchar(2);
