-- Receivable-title package: the number a title shows.
CREATE SCHEMA pkg_titulo_receber;

-- The title number followed by the separator ("-" when none is given) and the instalment
-- written with at least as many digits as the format has characters ("00" when none is
-- given), never cut to fewer; without an instalment (null or 0), the number alone; without a
-- number (null or blank), the instalment alone, so an instalment always has a number.
CREATE FUNCTION pkg_titulo_receber.formatanumerotituloreceber(
    p_codigo_empresa numeric,
    p_numero_titulo  varchar,
    p_parcela        numeric,
    p_separador      varchar,
    p_formato        varchar) RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE
           WHEN coalesce(p_parcela, 0) = 0 THEN btrim(p_numero_titulo)
           WHEN coalesce(btrim(p_numero_titulo), '') = '' THEN parcela
           ELSE btrim(p_numero_titulo) || coalesce(p_separador, '-') || parcela
         END
    FROM (SELECT lpad(trunc(p_parcela)::text,
                      greatest(length(coalesce(p_formato, '00')), length(trunc(p_parcela)::text)), '0') AS parcela) p
$$;
