-- Key lists for long IN clauses. Oracle kept them in a session-private table; here every
-- row carries the backend that wrote it (and that backend's start, against a later backend
-- reusing the pid) and the view shows only the caller's rows, so two sessions filling key 1
-- at the same time never see or delete each other's values.

CREATE TABLE praxo.clausula_in_dados (
  chave         integer     NOT NULL,
  numero        numeric,
  data          timestamp(0),
  caracter      varchar(4000),
  backend_pid   int         NOT NULL DEFAULT pg_backend_pid(),
  backend_start timestamptz NOT NULL DEFAULT praxo.inicio_sessao()
);

CREATE INDEX clausula_in_dados_backend_chave ON praxo.clausula_in_dados (backend_pid, chave);

CREATE VIEW praxo.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM praxo.clausula_in_dados
   WHERE backend_pid = pg_backend_pid()
     AND backend_start = praxo.inicio_sessao()
  WITH CHECK OPTION;

-- Rows left by sessions that ended without clearing their keys; safe to run at any time.
CREATE FUNCTION praxo.limpa_clausula_in_orfas() RETURNS bigint
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  WITH apagadas AS (
    DELETE FROM praxo.clausula_in_dados d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                        WHERE a.pid = d.backend_pid AND a.backend_start = d.backend_start)
    RETURNING 1)
  SELECT count(*) FROM apagadas
$$;
