-- Session plumbing shared by every module: session parameters, NLS settings,
-- current company, system configuration.

-- Session parameters -----------------------------------------------------------
-- The host writes rows here before opening a module; the module reads and deletes
-- them on the same connection. Oracle kept them in a session-private table; here
-- every row carries the backend that wrote it and the view shows only the caller's.
-- The backend start time guards against a dead backend's leftovers showing up in
-- a later backend that got the same pid.

-- Security definer: after SET ROLE the statistics views hide the session's own
-- backend start from the role it switched to.
CREATE FUNCTION praxo.inicio_sessao() RETURNS timestamptz
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT backend_start FROM pg_stat_get_activity(pg_backend_pid()) $$;

CREATE TABLE praxo.praxo_session_data (
  name          text,
  c_value       text,
  n_value       numeric,
  backend_pid   int         NOT NULL DEFAULT pg_backend_pid(),
  backend_start timestamptz NOT NULL DEFAULT praxo.inicio_sessao()
);

CREATE INDEX praxo_session_data_backend ON praxo.praxo_session_data (backend_pid);

-- Plain column list, single table: INSERT/UPDATE/DELETE go straight through and
-- the hidden columns take their defaults.
CREATE VIEW praxo.praxo_session AS
  SELECT name, c_value, n_value
    FROM praxo.praxo_session_data
   WHERE backend_pid = pg_backend_pid()
     AND backend_start = praxo.inicio_sessao()
  WITH CHECK OPTION;

-- NLS settings -----------------------------------------------------------------
-- Called right after connecting so that dates and numbers reach the client as
-- text in one known shape whatever the server or role defaults are. Messages and
-- time zone stay as configured.
CREATE PROCEDURE praxo.set_nls_parameters()
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('IntervalStyle', 'postgres', false);
  PERFORM set_config('lc_numeric', 'C', false);
  PERFORM set_config('lc_monetary', 'C', false);
  PERFORM set_config('lc_time', 'C', false);
  PERFORM set_config('extra_float_digits', '1', false);
  PERFORM set_config('bytea_output', 'hex', false);
END
$$;

-- Current company ----------------------------------------------------------------
-- Kept in a custom setting so that it lives exactly as long as the session.
CREATE PROCEDURE pkg_praxo.set_empresa(p_empresa numeric)
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_empresa IS NOT NULL AND p_empresa <> trunc(p_empresa) THEN
    RAISE EXCEPTION 'Código de empresa inválido: %', p_empresa;
  END IF;
  PERFORM set_config('praxo.empresa', coalesce(p_empresa::integer::text, ''), false);
END
$$;

CREATE FUNCTION pkg_praxo.get_empresa() RETURNS integer
  LANGUAGE sql STABLE
  AS $$ SELECT nullif(current_setting('praxo.empresa', true), '')::integer $$;

CREATE FUNCTION pkg_praxo.get_usuario() RETURNS text
  LANGUAGE sql STABLE
  AS $$ SELECT session_user::text $$;

-- System configuration -----------------------------------------------------------
CREATE TABLE praxo.config_praxo (
  id                   smallint PRIMARY KEY CHECK (id = 1),
  nome_sistema         text,
  ativa_log_auditoria  smallint DEFAULT 1,
  diretorio_temporario text  -- NULL: the operating system's temporary folder
);

INSERT INTO praxo.config_praxo (id, nome_sistema, ativa_log_auditoria, diretorio_temporario)
VALUES (1, 'Praxo ERP', 1, NULL);
