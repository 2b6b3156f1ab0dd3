-- Role check: Oracle answered it from sys.user$ and sys.sysauth$; here the catalogue of
-- role memberships. Only direct grants count, to the session's login user (the user the
-- connection logged in as, not the role it switched to). Oracle role names are upper
-- case and PostgreSQL's lower case, so the comparison ignores case.
CREATE FUNCTION praxo.usuario_possui_papel(p_papel varchar) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (
    SELECT 1
      FROM pg_auth_members m
      JOIN pg_roles papel   ON papel.oid = m.roleid
      JOIN pg_roles usuario ON usuario.oid = m.member
     WHERE usuario.rolname = session_user
       AND lower(papel.rolname) = lower(p_papel))
$$;
