-- Accounting inconsistencies found while posting documents to the ledger.

CREATE TABLE praxo_fis.inconsistencia_contabilizacao (
  codigo_empresa integer,
  data           date,
  chave          varchar(60),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro text
);

CREATE INDEX inconsistencia_contabilizacao_empresa_data
  ON praxo_fis.inconsistencia_contabilizacao (codigo_empresa, data);

-- What the accounting integration found in the current session, until it is
-- recorded or discarded. Oracle used a session-private table; rows here carry
-- their backend instead.
CREATE TABLE praxo_fis.inconsistencia_contabil_pendente (
  codigo_empresa integer,
  data           date,
  chave          varchar(60),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro text,
  backend_pid    int NOT NULL DEFAULT pg_backend_pid()
);

CREATE INDEX inconsistencia_contabil_pendente_backend
  ON praxo_fis.inconsistencia_contabil_pendente (backend_pid);

CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
  LANGUAGE sql
AS $$
  INSERT INTO praxo_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM praxo_fis.inconsistencia_contabil_pendente
   WHERE backend_pid = pg_backend_pid();
$$;

CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
  LANGUAGE sql
AS $$
  DELETE FROM praxo_fis.inconsistencia_contabil_pendente
   WHERE backend_pid = pg_backend_pid();
$$;
