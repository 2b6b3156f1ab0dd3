-- The sales orders behind an entry invoice: an invoice of the sales side (praxo_ven.invoice)
-- belongs to a sales order that carries the slaughterhouse's and the customer's reference
-- numbers; an entry invoice names the invoices it bills. The payable list shows and searches
-- a title's orders through them.
CREATE TABLE praxo_ven.ordem_venda (
  id_ordem_venda                 bigint PRIMARY KEY,
  numero_ordem_venda             varchar(30) NOT NULL,
  numero_referencia_frigorifico  varchar(30),
  numero_referencia_cliente      varchar(30)
);

CREATE TABLE praxo_ven.invoice (
  id_invoice      bigint PRIMARY KEY,
  numero_invoice  varchar(30),
  id_ordem_venda  bigint NOT NULL REFERENCES praxo_ven.ordem_venda
);

CREATE TABLE praxo_mat.nota_entrada_invoice (
  sequencial_nota_entrada  bigint NOT NULL REFERENCES praxo_mat.nota_entrada,
  id_invoice               bigint NOT NULL REFERENCES praxo_ven.invoice,
  PRIMARY KEY (sequencial_nota_entrada, id_invoice)
);
CREATE INDEX invoice_ordem_venda ON praxo_ven.invoice (id_ordem_venda);
