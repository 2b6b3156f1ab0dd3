-- Files attached to a payable title, stored in the database.
CREATE TABLE praxo_fin.titulo_pagar_anexo (
  id_titulo_pagar_anexo    bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  nome_arquivo             varchar(255) NOT NULL,
  arquivo                  bytea NOT NULL,
  data_inclusao            timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  usuario                  varchar(60) DEFAULT current_user
);
CREATE SEQUENCE praxo_fin.sq_titulo_pagar_anexo;
CREATE INDEX titulo_pagar_anexo_titulo ON praxo_fin.titulo_pagar_anexo (sequencial_titulo_pagar);
