-- What the payable-title editor shows of an entry invoice beside its number: the invoice's
-- species, its category and the purchase orders it delivered.
CREATE TABLE praxo_mat.categoria_nota_entrada (
  categoria  integer PRIMARY KEY,
  descricao  varchar(60) NOT NULL
);
ALTER TABLE praxo_mat.nota_entrada
  ADD COLUMN especie    varchar(5),
  ADD COLUMN categoria  integer REFERENCES praxo_mat.categoria_nota_entrada;

-- The purchase orders whose goods an entry invoice delivered.
CREATE TABLE praxo_mat.ordem_compra_entregue (
  sequencial_nota_entrada  bigint NOT NULL REFERENCES praxo_mat.nota_entrada ON DELETE CASCADE,
  numero_ordem_compra      varchar(20) NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, numero_ordem_compra)
);

CREATE SCHEMA pkg_ordem_compra_entregue;

-- The numbers of the purchase orders an entry invoice delivered, in order, separated by
-- commas; empty for an invoice without orders.
CREATE FUNCTION pkg_ordem_compra_entregue.concatena_ordem_compra(p_nota numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(string_agg(o.numero_ordem_compra, ', ' ORDER BY o.numero_ordem_compra), '')
    FROM praxo_mat.ordem_compra_entregue o
   WHERE o.sequencial_nota_entrada = p_nota
$$;
