-- The settings of an issued boleto that differ from the homologated ones, and the history
-- of the keys stamped while an account is homologated. Divergence rows belong to the
-- database session that wrote them and to one title, so that two users issuing boletos at
-- the same time never empty or count each other's rows.

CREATE TABLE praxo_fin.divergencia_homologacao_boleto (
  sequencial_conta_corrente  numeric(15),
  id_especie_cobranca        numeric(15),
  sequencial_titulo_receber  numeric(15) NOT NULL,
  campo_alterado             varchar(100),
  valor_antigo               varchar(4000),
  valor_novo                 varchar(4000),
  backend_pid                int         NOT NULL DEFAULT pg_backend_pid(),
  backend_start              timestamptz NOT NULL DEFAULT praxo.inicio_sessao()
);

CREATE INDEX divergencia_homologacao_sessao
  ON praxo_fin.divergencia_homologacao_boleto (backend_pid, sequencial_titulo_receber);

CREATE SEQUENCE praxo_fin.sq_historico_homologacao;

CREATE TABLE praxo_fin.historico_homologacao (
  id_historico_homologacao   numeric(15) PRIMARY KEY,
  sequencial_conta_corrente  numeric(15),
  id_especie_cobranca        numeric(15),
  tipo                       char(1),       -- 'B': a key stamped by an issued boleto
  sequencial_titulo_receber  numeric(15),
  usuario                    varchar(30),
  data                       timestamp(0)
);

-- The version of the key's composition defaults to the only one defined.
ALTER TABLE praxo_fin.homologacao_boleto
  ALTER COLUMN versao_chave_boleto SET DEFAULT '1';
