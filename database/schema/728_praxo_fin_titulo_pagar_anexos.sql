-- Files attached to a payable title, stored in the database.
CREATE TABLE praxo_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos   bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  descricao                varchar(250),
  nome_arquivo             varchar(255),
  arquivo                  bytea
);
CREATE SEQUENCE praxo_fin.sq_titulo_pagar_anexos;
CREATE INDEX titulo_pagar_anexos_titulo ON praxo_fin.titulo_pagar_anexos (sequencial_titulo_pagar);
