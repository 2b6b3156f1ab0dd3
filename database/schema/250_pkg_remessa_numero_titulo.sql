-- The bank's number of a title ("nosso número") as each bank's remittance writer puts it
-- in the file and its return reader reads it back: the digits of the stored number,
-- zero-padded on the left to the bank's width (the rightmost digits when longer). The
-- return lookup compares a returned number with these forms. Each is a pure function of its
-- arguments, so that a scan of the open titles that works them out can be shared among the
-- server's parallel workers.

CREATE SCHEMA pkg_remessa;

CREATE FUNCTION pkg_remessa.numero_largura(p_numero text, p_largura integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  -- lpad cuts a longer text on its right, so the rightmost digits are taken before padding.
  AS $$ SELECT lpad(right(coalesce(praxo.so_numero(p_numero), '0'), p_largura), p_largura, '0') $$;

-- Banco do Brasil: convênios of 7 digits carry 17-digit numbers, shorter ones 11.
CREATE FUNCTION pkg_remessa.numero_titulo_brasil(p_numero text, p_tamanho_convenio integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, CASE WHEN p_tamanho_convenio >= 7 THEN 17 ELSE 11 END) $$;

-- Caixa: 15 digits, or the whole number when it has more (the 17 digits of a number that
-- carries its portfolio in its first two): a number cut to 15 names another title, and the
-- writer refuses what its positions cannot hold.
CREATE FUNCTION pkg_remessa.numero_titulo_banco_cef(p_carteira text, p_numero text, p_cobrebemx integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN length(d.v) > 15 THEN d.v ELSE lpad(d.v, 15, '0') END
          FROM (SELECT ltrim(coalesce(praxo.so_numero(p_numero), '0'), '0') AS v) d $$;

-- Bradesco and the banks that use its layout: the 11 digits of the number and its check
-- digit, modulo 11 with weights 2 to 7 from the right over the 2-digit portfolio and the
-- number; remainder 0 gives "0", remainder 1 gives "P", otherwise 11 minus the remainder.
-- The boleto engine computes the same digit for the barcode.
CREATE FUNCTION pkg_remessa.numero_titulo_bradesco(p_carteira text, p_numero text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v_numero text := pkg_remessa.numero_largura(p_numero, 11);
  v_base   text;
  v_soma   integer := 0;
  v_peso   integer := 2;
  v_resto  integer;
BEGIN
  -- No number yet (the bank numbers the title): zeros, without a digit of nothing.
  IF v_numero = '00000000000' THEN
    RETURN '000000000000';
  END IF;
  v_base := lpad(right(coalesce(praxo.so_numero(p_carteira), ''), 2), 2, '0') || v_numero;
  FOR i IN REVERSE length(v_base)..1 LOOP
    v_soma := v_soma + substr(v_base, i, 1)::integer * v_peso;
    v_peso := CASE WHEN v_peso = 7 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_resto := v_soma % 11;
  RETURN v_numero || CASE v_resto WHEN 0 THEN '0' WHEN 1 THEN 'P' ELSE (11 - v_resto)::text END;
END
$$;

CREATE FUNCTION pkg_remessa.numero_titulo_hsbc(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 11) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_bicbanco(p_agencia text, p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 10) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_unibanco(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 10) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_safra(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 8) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_rural(p_identificacao text, p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 7) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_citibank(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 12) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_santander(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 8) $$;

CREATE FUNCTION pkg_remessa.numero_titulo_sicredi(p_agencia text, p_posto text, p_cedente text, p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 9) $$;
