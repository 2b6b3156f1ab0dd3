-- The meaning of the occurrence codes a bank writes in its supplier payment returns, by bank:
-- the return form shows it for each code of a row.
CREATE TABLE praxo_fin.ocorrencia_retorno (
  codigo_banco     integer      NOT NULL REFERENCES praxo_fin.banco,
  digito_bancario  varchar(3)   NOT NULL,   -- the code as the file carries it ("00", "BD", "AG")
  descricao        varchar(200) NOT NULL,
  PRIMARY KEY (codigo_banco, digito_bancario)
);
