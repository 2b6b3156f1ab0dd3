-- Files kept with a receivable title: the approval report printed when a title is sent
-- for approval (one row per title).
CREATE TABLE praxo_fin.titulo_receber_anexo (
  sequencial_titulo_receber_anexo  bigint PRIMARY KEY,
  sequencial_titulo_receber        bigint NOT NULL UNIQUE REFERENCES praxo_fin.titulo_receber,
  nome_relatorio                   varchar(200),
  relatorio_aprovacao              bytea
);

CREATE SEQUENCE praxo_fin.sq_titulo_receber_anexo;
