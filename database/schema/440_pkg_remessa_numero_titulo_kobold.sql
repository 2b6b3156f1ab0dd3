-- The check digit that the factoring company Kobold expects after a title's number in its
-- remittance: modulo 11 with weights 2 to 9 from the right over the digits of agency,
-- account, portfolio and number joined; a remainder of 0 or 1 gives "0", otherwise 11
-- minus the remainder. The writer asks for it once per title.
CREATE FUNCTION pkg_remessa.numero_titulo_kobold(p_numero text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v_digitos text := coalesce(praxo.so_numero(p_numero), '');
  v_soma    integer := 0;
  v_peso    integer := 2;
  v_resto   integer;
BEGIN
  FOR i IN REVERSE length(v_digitos)..1 LOOP
    v_soma := v_soma + substr(v_digitos, i, 1)::integer * v_peso;
    v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_resto := v_soma % 11;
  RETURN CASE WHEN v_resto < 2 THEN '0' ELSE (11 - v_resto)::text END;
END
$$;
