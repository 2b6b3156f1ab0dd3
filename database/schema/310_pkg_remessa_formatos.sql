-- How the remittance query formats its values: amounts as digits with implied decimals,
-- the remittance date and the payee code per bank, and the bank's number of a title
-- ("nosso número") in the form each bank's remittance expects. The schema pkg_remessa comes
-- with the per-bank number functions (250).

-- An amount as digits with `p_casas` implied decimals, at least `p_largura` digits: longer
-- values keep every digit (the writers refuse what does not fit their field, they never cut
-- an amount). A negative amount keeps its sign in front. NULL stays NULL.
CREATE FUNCTION pkg_remessa.digitos(p_valor numeric, p_casas integer, p_largura integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_valor IS NULL THEN NULL
              ELSE CASE WHEN p_valor < 0 THEN '-' ELSE '' END
                   || lpad(abs(round(p_valor * 10 ^ p_casas))::bigint::text,
                           greatest(p_largura, length(abs(round(p_valor * 10 ^ p_casas))::bigint::text)), '0')
         END
$$;

-- A line number or a count of the file, at least `p_largura` digits: a longer one keeps every
-- digit, so a writer refuses the file rather than number two lines alike.
CREATE FUNCTION pkg_remessa.contador(p_numero bigint, p_largura integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  -- One that fits is padded by adding a power of ten and dropping its leading 1.
  SELECT CASE WHEN p_largura BETWEEN 1 AND 18 AND p_numero >= 0 AND p_numero < (10::numeric ^ p_largura)::bigint
              THEN substr((p_numero + (10::numeric ^ p_largura)::bigint)::text, 2)
              ELSE lpad(p_numero::text, greatest(p_largura, length(p_numero::text)), '0') END
$$;

-- The remittance date as the writers of the title's bank expect it.
CREATE FUNCTION pkg_remessa.formata_data_remessa(p_banco integer, p_data timestamp) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT to_char(p_data, 'DDMMYY') $$;

-- The payee code joined to its check digit, as the bank prints it.
CREATE FUNCTION pkg_remessa.formata_codigo_cedente(p_banco integer, p_codigo text, p_digito text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT btrim(coalesce(p_codigo, '')) || btrim(coalesce(p_digito, '')) $$;

-- Itaú's number of a title: 8 digits.
CREATE FUNCTION pkg_remessa.numero_titulo_itau(p_agencia text, p_conta text, p_carteira text, p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT pkg_remessa.numero_largura(p_numero, 8) $$;

-- The stored number, '0' when there is none.
CREATE FUNCTION pkg_remessa.numero_armazenado(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT coalesce(nullif(btrim(coalesce(p_numero, '')), ''), '0') $$;

-- The stored number trimmed, '0' when it is empty or a lone '.'.
CREATE FUNCTION pkg_remessa.numero_ou_zero(p_numero text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN btrim(coalesce(p_numero, '')) IN ('', '.') THEN '0' ELSE btrim(p_numero) END $$;

-- The nosso número a remittance sends for a title.
--   p_imprime_boleto 0 (the bank prints the boleto): the stored number, '0' when empty;
--   1 (the company prints it): the remittance bank's form of the number;
--   banks without a form of their own: the stored number, '0' when empty.
-- p_carteira is the portfolio's remittance code (its print code when it has none).
CREATE FUNCTION pkg_remessa.nosso_numero_remessa(
    p_banco_remessa integer, p_banco_titulo integer, p_imprime_boleto integer, p_numero text,
    p_carteira text, p_carteira_impressao text, p_variacao text, p_agencia text, p_posto text,
    p_cedente text, p_convenio text, p_identificacao text, p_cobrebemx integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  -- One expression, which the planner folds into the query that calls it.
  SELECT CASE
    WHEN coalesce(p_imprime_boleto, 0) <> 1 THEN pkg_remessa.numero_armazenado(p_numero)
    ELSE btrim(CASE
      WHEN p_banco_remessa = 1
        THEN pkg_remessa.numero_titulo_brasil(pkg_remessa.numero_ou_zero(p_numero),
                                              length(coalesce(p_convenio, '')))
      WHEN p_banco_remessa = 104
        THEN pkg_remessa.numero_titulo_banco_cef(p_carteira, pkg_remessa.numero_ou_zero(p_numero), p_cobrebemx)
      WHEN p_banco_remessa IN (237, 633, 229, 94, 329, 457)
        THEN pkg_remessa.numero_titulo_bradesco(p_carteira, pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 653
        THEN lpad(pkg_remessa.numero_titulo_bradesco(p_carteira, pkg_remessa.numero_ou_zero(p_numero)), 12, ' ')
      WHEN p_banco_remessa = 246
        THEN CASE WHEN p_banco_titulo = 237
                  THEN pkg_remessa.numero_titulo_bradesco(p_carteira_impressao, pkg_remessa.numero_ou_zero(p_numero))
                  ELSE pkg_remessa.numero_ou_zero(p_numero) END
      WHEN p_banco_remessa = 348
        THEN pkg_remessa.numero_titulo_bradesco(p_carteira_impressao, pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 224
        THEN CASE WHEN p_banco_titulo = 237
                  THEN pkg_remessa.numero_titulo_bradesco(p_carteira, pkg_remessa.numero_ou_zero(p_numero))
                  ELSE pkg_remessa.numero_ou_zero(p_numero) END
      WHEN p_banco_remessa IN (399, 637)
        THEN pkg_remessa.numero_titulo_hsbc(pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 320
        THEN '0' || pkg_remessa.numero_titulo_bicbanco(p_agencia, pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 707
        THEN pkg_remessa.numero_titulo_bradesco(p_variacao, pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 409
        THEN pkg_remessa.numero_titulo_unibanco(pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 422
        THEN pkg_remessa.numero_titulo_safra(pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 453
        THEN pkg_remessa.numero_titulo_rural(p_identificacao,
               right(pkg_remessa.numero_ou_zero(p_numero), 7))
      WHEN p_banco_remessa = 745
        THEN pkg_remessa.numero_titulo_citibank(pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa IN (353, 33, 4)
        THEN pkg_remessa.numero_titulo_santander(pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 748
        THEN pkg_remessa.numero_titulo_sicredi(p_agencia, p_posto, p_cedente, pkg_remessa.numero_ou_zero(p_numero))
      WHEN p_banco_remessa = 341
        THEN pkg_remessa.numero_titulo_itau(p_agencia, NULL, p_carteira, pkg_remessa.numero_ou_zero(p_numero))
      ELSE pkg_remessa.numero_ou_zero(p_numero)
    END)
  END
$$;

-- A date held in an instruction's complement ("dd/mm/yyyy", also "dd/mm/yy" or ISO); an
-- unreadable one stops the query naming the title, so that no file carries a wrong date.
-- Whether it is a date is worked out from its fields, the way to_date and the date type
-- read them, rather than by catching their error: a function that catches errors opens a
-- subtransaction, which no query run in parallel may do.
CREATE FUNCTION pkg_remessa.data_complemento(p_complemento text, p_numero_titulo text) RETURNS date
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  t text := btrim(coalesce(p_complemento, ''));
  campos text[];
  dia integer;
  mes integer;
  ano integer;
  ultimo integer;
BEGIN
  IF t ~ '^\d{1,2}/\d{1,2}/\d{4}$' OR t ~ '^\d{1,2}/\d{1,2}/\d{2}$' THEN
    -- to_date's reading: a day or month of zero is the first, two digits are the year
    -- nearest 2020.
    campos := string_to_array(t, '/');
    dia := greatest(campos[1]::integer, 1);
    mes := greatest(campos[2]::integer, 1);
    ano := campos[3]::integer;
    IF length(campos[3]) = 2 THEN
      ano := ano + CASE WHEN ano < 70 THEN 2000 ELSE 1900 END;
    END IF;
  ELSIF t ~ '^\d{4}-\d{2}-\d{2}$' AND substr(t, 1, 4) <> '0000' THEN
    ano := substr(t, 1, 4)::integer;
    mes := substr(t, 6, 2)::integer;
    dia := substr(t, 9, 2)::integer;
  END IF;
  -- (to_date rolls a day past the end of the month of year zero into the next.)
  ultimo := CASE WHEN ano = 0 THEN 31
                 WHEN mes = 2 AND ano % 4 = 0 AND (ano % 100 <> 0 OR ano % 400 = 0) THEN 29
                 WHEN mes = 2 THEN 28
                 WHEN mes IN (4, 6, 9, 11) THEN 30
                 ELSE 31 END;
  IF mes BETWEEN 1 AND 12 AND dia BETWEEN 1 AND ultimo THEN
    RETURN CASE WHEN t ~ '-' THEN t::date
                WHEN length(campos[3]) = 4 THEN to_date(t, 'DD/MM/YYYY')
                ELSE to_date(t, 'DD/MM/YY') END;
  END IF;
  RAISE EXCEPTION 'Título %: o novo vencimento "%" da instrução de alteração não é uma data.', p_numero_titulo, t;
END
$$;

-- An instruction's complement read as an amount ('.' or ',' as the decimal separator,
-- blanks ignored); 0 when it is empty or not a number.
CREATE FUNCTION pkg_remessa.valor_complemento(p_complemento text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  -- One expression without a FROM, so that the planner folds it into the query.
  SELECT CASE WHEN replace(regexp_replace(coalesce(p_complemento, ''), '\s', '', 'g'), ',', '.') ~ '^-?[0-9]+(\.[0-9]+)?$'
              THEN replace(regexp_replace(coalesce(p_complemento, ''), '\s', '', 'g'), ',', '.')::numeric
              ELSE 0 END
$$;
