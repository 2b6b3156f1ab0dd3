-- Bank register: the statement texts a bank prints mapped to the bank histories they
-- mean, and the financial products a bank offers.
CREATE TABLE praxo_fin.historico_conciliacao_extrato (
  id_histor_conciliacao_extrato  bigint PRIMARY KEY,
  codigo_banco                   integer NOT NULL REFERENCES praxo_fin.banco,
  historico_correspondente       varchar(100) NOT NULL,   -- the text found on the statement
  codigo_historico_bancario      integer REFERENCES praxo_fin.historico_bancario,       -- credit
  codigo_historico_bancario_deb  integer REFERENCES praxo_fin.historico_bancario,       -- debit
  atualiza_extrato               smallint DEFAULT 1,
  forma_busca_hist_bancario      smallint DEFAULT 0 CHECK (forma_busca_hist_bancario IN (0, 1))  -- 0 exact, 1 begins with
);
CREATE SEQUENCE praxo_fin.sq_histor_conciliacao_extrato;
CREATE INDEX historico_conciliacao_extrato_banco ON praxo_fin.historico_conciliacao_extrato (codigo_banco);

CREATE TABLE praxo_fin.produto_financeiro (
  id_produto_financeiro  bigint PRIMARY KEY,
  descricao              varchar(100) NOT NULL
);

CREATE TABLE praxo_fin.banco_produto_financeiro (
  id_banco_produto_financeiro  bigint PRIMARY KEY,
  id_produto_financeiro        bigint NOT NULL REFERENCES praxo_fin.produto_financeiro,
  codigo_banco                 integer NOT NULL REFERENCES praxo_fin.banco,
  UNIQUE (codigo_banco, id_produto_financeiro)
);
CREATE SEQUENCE praxo_fin.sq_banco_produto_financeiro;
