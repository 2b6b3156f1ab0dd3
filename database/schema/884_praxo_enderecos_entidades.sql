-- Registers the collection-parameter screens look codes up in: the states and the postal
-- codes of the payee address, the entity view the agent search joins, and whether a
-- ledger account may still be chosen.

CREATE TABLE praxo_mat.estado (
  uf    char(2) PRIMARY KEY,
  nome  varchar(60) NOT NULL
);

CREATE TABLE praxo_fin.cidade (
  id_cidade  integer PRIMARY KEY,
  nome       varchar(60) NOT NULL,
  uf         char(2) REFERENCES praxo_mat.estado
);

CREATE TABLE praxo_fin.cep (
  cep            varchar(8) PRIMARY KEY,
  logradouro     varchar(100),
  bairro         varchar(60),
  codigo_cidade  integer NOT NULL REFERENCES praxo_fin.cidade
);

-- The entities as the sales schema shows them.
CREATE VIEW praxo_ven.v_entidade AS
SELECT id_entidade, nome, ativa FROM praxo_ven.entidade;

ALTER TABLE praxo_fis.conta_contabil ADD COLUMN ativa smallint DEFAULT 1;
