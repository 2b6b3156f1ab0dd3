-- The sales orders and the links of a receivable title to the invoices and orders it comes
-- from, which the boleto message templates of the Caixa and Sicredi remittance writers read
-- ("<numero nota>", "<numero pedido>").

CREATE TABLE praxo_ven.pedido (
  sequencial_pedido  bigint PRIMARY KEY,
  codigo_empresa     integer NOT NULL,
  numero_pedido      bigint NOT NULL,
  codigo_cliente     bigint,
  data_pedido        date
);

CREATE SEQUENCE praxo_ven.sq_pedido;

CREATE TABLE praxo_fin.relacionamento_titulo_receber (
  sequencial_relacionamento  bigint PRIMARY KEY,
  sequencial_titulo_receber  bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  sequencial_nota_saida      bigint REFERENCES praxo_ven.nota_saida,
  sequencial_pedido          bigint REFERENCES praxo_ven.pedido
);

CREATE SEQUENCE praxo_fin.sq_relacionamento_titulo_receber;
CREATE INDEX relacionamento_titulo_receber_titulo ON praxo_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
