-- The user's insert, update and delete rights that lists and record editors read
-- (1 = the action is NOT allowed). A session setting praxo.no_insert / no_update /
-- no_delete overrides the table, which holds them per database user.
CREATE TABLE praxo.usuario_direito (
  usuario   varchar(60) PRIMARY KEY,
  no_insert smallint NOT NULL DEFAULT 0,
  no_update smallint NOT NULL DEFAULT 0,
  no_delete smallint NOT NULL DEFAULT 0
);

CREATE FUNCTION pkg_praxo.direito_negado(p_direito text) RETURNS integer
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_ajuste text := nullif(current_setting('praxo.' || p_direito, true), '');
  v_valor  integer;
BEGIN
  IF v_ajuste IS NOT NULL THEN
    RETURN v_ajuste::integer;
  END IF;
  EXECUTE format('SELECT %I FROM praxo.usuario_direito WHERE usuario = upper(session_user)', p_direito)
     INTO v_valor;
  RETURN v_valor;
END
$$;

CREATE FUNCTION pkg_praxo.get_no_insert() RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT pkg_praxo.direito_negado('no_insert') $$;
CREATE FUNCTION pkg_praxo.get_no_update() RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT pkg_praxo.direito_negado('no_update') $$;
CREATE FUNCTION pkg_praxo.get_no_delete() RETURNS integer LANGUAGE sql STABLE
AS $$ SELECT pkg_praxo.direito_negado('no_delete') $$;
