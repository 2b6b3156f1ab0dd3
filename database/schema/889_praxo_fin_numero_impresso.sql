-- The number a bank prints on a title's boleto, kept with the title so that a return line
-- is matched through an index: it depends on the title's bank and number and on its
-- account, agency and portfolio, which no index of the title table can reach. The triggers
-- below write it when a title is inserted or changes any of these, and again for the titles
-- of an account, agency, species or portfolio that changes.

-- The printed number of a title of the bank, from the values it is worked out of.
CREATE FUNCTION praxo_fin.numero_impresso(p_banco integer, p_numero text, p_imprime_boleto integer,
    p_carteira_remessa text, p_carteira_impressao text, p_variacao text, p_codigo_agencia text,
    p_codigo_empresa_banco text, p_utiliza_cobrebemx integer, p_identificacao_empresa text, p_posto_agencia text,
    p_codigo_cedente text, p_numero_conta bigint) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT btrim(CASE p_imprime_boleto
    WHEN 0 THEN p_numero
    WHEN 1 THEN CASE p_banco
      WHEN 1 THEN pkg_remessa.numero_titulo_brasil(coalesce(p_numero, '0'), length(btrim(p_codigo_empresa_banco)))
      WHEN 104 THEN pkg_remessa.numero_titulo_banco_cef(coalesce(nullif(btrim(p_carteira_remessa), ''), p_carteira_impressao),
                                                        coalesce(p_numero, '0'), p_utiliza_cobrebemx)
      WHEN 237 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(p_carteira_remessa), ''), p_carteira_impressao), p_numero)
      WHEN 633 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(p_carteira_remessa), ''), p_carteira_impressao), p_numero)
      WHEN 229 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(p_carteira_remessa), ''), p_carteira_impressao), p_numero)
      WHEN 653 THEN lpad(coalesce(pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(p_carteira_remessa), ''),
                                                                               p_carteira_impressao), p_numero), ' '), 12, ' ')
      -- Banks 246 and 224 collect through Bradesco: a title of their own bank is printed
      -- as its number (224) or not at all (246).
      WHEN 246 THEN NULL
      WHEN 348 THEN pkg_remessa.numero_titulo_bradesco(p_carteira_impressao, p_numero)
      WHEN 224 THEN coalesce(p_numero, '0')
      WHEN 399 THEN pkg_remessa.numero_titulo_hsbc(p_numero)
      WHEN 320 THEN '0' || pkg_remessa.numero_titulo_bicbanco(p_codigo_agencia, p_numero)
      WHEN 707 THEN pkg_remessa.numero_titulo_bradesco(p_variacao, p_numero)
      WHEN 409 THEN pkg_remessa.numero_titulo_unibanco(coalesce(p_numero, '0'))
      WHEN 422 THEN pkg_remessa.numero_titulo_safra(coalesce(p_numero, '0'))
      WHEN 453 THEN pkg_remessa.numero_titulo_rural(p_identificacao_empresa, right(coalesce(p_numero, '0'), 7))
      WHEN 745 THEN pkg_remessa.numero_titulo_citibank(coalesce(p_numero, '0'))
      WHEN 353 THEN pkg_remessa.numero_titulo_santander(coalesce(p_numero, '0'))
      WHEN 33 THEN pkg_remessa.numero_titulo_santander(coalesce(p_numero, '0'))
      WHEN 4 THEN pkg_remessa.numero_titulo_santander(coalesce(p_numero, '0'))
      WHEN 637 THEN pkg_remessa.numero_titulo_hsbc(coalesce(p_numero, '0'))
      WHEN 748 THEN pkg_remessa.numero_titulo_sicredi(p_codigo_agencia, p_posto_agencia,
                                                      coalesce(p_codigo_cedente, p_numero_conta::text), p_numero)
      ELSE p_numero END
    END)
$$;

-- Every title with a number of the bank, its account, agency and portfolio: its printed number.
CREATE VIEW praxo_fin.vw_numero_impresso AS
SELECT t.sequencial_titulo_receber, t.codigo_banco,
       praxo_fin.numero_impresso(t.codigo_banco, t.numero_titulo_banco, k.imprime_boleto, k.carteira_remessa,
                                 k.carteira_impressao, k.variacao, a.codigo_agencia, c.codigo_empresa_banco,
                                 c.utiliza_cobrebemx, c.identificacao_empresa_cobranca, c.posto_agencia,
                                 c.codigo_cedente, c.numero_conta) AS numero_impresso
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca
  JOIN praxo_fin.carteira k ON k.codigo_carteira = e.codigo_carteira
 WHERE t.codigo_banco IS NOT NULL
   AND t.numero_titulo_banco IS NOT NULL AND t.numero_titulo_banco <> '.';

-- Settled titles keep theirs: settling writes nothing here, and a lookup asks for the open ones.
CREATE TABLE praxo_fin.numero_impresso_titulo (
  sequencial_titulo_receber bigint PRIMARY KEY
                            REFERENCES praxo_fin.titulo_receber ON DELETE CASCADE,
  codigo_banco              integer NOT NULL,
  numero_impresso           text NOT NULL
);
CREATE INDEX numero_impresso_titulo_banco
  ON praxo_fin.numero_impresso_titulo (codigo_banco, numero_impresso, sequencial_titulo_receber);

COMMENT ON TABLE praxo_fin.numero_impresso_titulo IS
  'The printed number of each title (praxo_fin.vw_numero_impresso), written by triggers';

-- Writes again the printed numbers of the titles given.
CREATE FUNCTION praxo_fin.grava_numero_impresso(p_titulos bigint[]) RETURNS void
  LANGUAGE sql
AS $$
  DELETE FROM praxo_fin.numero_impresso_titulo WHERE sequencial_titulo_receber = ANY(p_titulos);
  INSERT INTO praxo_fin.numero_impresso_titulo (sequencial_titulo_receber, codigo_banco, numero_impresso)
  SELECT v.sequencial_titulo_receber, v.codigo_banco, v.numero_impresso
    FROM praxo_fin.vw_numero_impresso v
   WHERE v.sequencial_titulo_receber = ANY(p_titulos) AND v.numero_impresso IS NOT NULL;
$$;

-- New titles, a statement at a time.
CREATE FUNCTION praxo_fin.numero_impresso_novos() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  INSERT INTO praxo_fin.numero_impresso_titulo (sequencial_titulo_receber, codigo_banco, numero_impresso)
  SELECT v.sequencial_titulo_receber, v.codigo_banco, v.numero_impresso
    FROM novos n
    JOIN praxo_fin.vw_numero_impresso v ON v.sequencial_titulo_receber = n.sequencial_titulo_receber
   WHERE v.numero_impresso IS NOT NULL;
  RETURN NULL;
END
$$;

CREATE FUNCTION praxo_fin.numero_impresso_alterado() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM praxo_fin.grava_numero_impresso(ARRAY[NEW.sequencial_titulo_receber]);
  RETURN NULL;
END
$$;

-- Filled in as well when the table is loaded with its triggers off (a replica's role).
CREATE TRIGGER titulo_receber_numero_impresso_novos AFTER INSERT ON praxo_fin.titulo_receber
  REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION praxo_fin.numero_impresso_novos();
ALTER TABLE praxo_fin.titulo_receber ENABLE ALWAYS TRIGGER titulo_receber_numero_impresso_novos;

-- Settling a title names none of these columns, so it fires nothing.
CREATE TRIGGER titulo_receber_numero_impresso_alterado
  AFTER UPDATE OF codigo_banco, numero_titulo_banco, sequencial_conta_corrente, id_especie_cobranca
  ON praxo_fin.titulo_receber FOR EACH ROW
  WHEN (OLD.codigo_banco IS DISTINCT FROM NEW.codigo_banco
        OR OLD.numero_titulo_banco IS DISTINCT FROM NEW.numero_titulo_banco
        OR OLD.sequencial_conta_corrente IS DISTINCT FROM NEW.sequencial_conta_corrente
        OR OLD.id_especie_cobranca IS DISTINCT FROM NEW.id_especie_cobranca)
  EXECUTE FUNCTION praxo_fin.numero_impresso_alterado();

-- The titles of an account, agency, species or portfolio that changed.
CREATE FUNCTION praxo_fin.numero_impresso_cadastro() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_titulos bigint[];
BEGIN
  IF TG_TABLE_NAME = 'conta_corrente' THEN
    v_titulos := ARRAY(SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t
                        WHERE t.sequencial_conta_corrente = NEW.sequencial_conta_corrente);
  ELSIF TG_TABLE_NAME = 'agencia' THEN
    v_titulos := ARRAY(SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t
                         JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente
                        WHERE c.sequencial_agencia = NEW.sequencial_agencia);
  ELSIF TG_TABLE_NAME = 'especie_cobranca' THEN
    v_titulos := ARRAY(SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t
                        WHERE t.id_especie_cobranca = NEW.id_especie_cobranca);
  ELSE
    v_titulos := ARRAY(SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t
                         JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca
                        WHERE e.codigo_carteira = NEW.codigo_carteira);
  END IF;
  PERFORM praxo_fin.grava_numero_impresso(v_titulos);
  RETURN NULL;
END
$$;

CREATE TRIGGER conta_corrente_numero_impresso
  AFTER UPDATE OF sequencial_agencia, numero_conta, identificacao_empresa_cobranca, codigo_empresa_banco,
                  codigo_cedente, posto_agencia, utiliza_cobrebemx
  ON praxo_fin.conta_corrente FOR EACH ROW EXECUTE FUNCTION praxo_fin.numero_impresso_cadastro();
CREATE TRIGGER agencia_numero_impresso AFTER UPDATE OF codigo_agencia
  ON praxo_fin.agencia FOR EACH ROW EXECUTE FUNCTION praxo_fin.numero_impresso_cadastro();
CREATE TRIGGER especie_cobranca_numero_impresso AFTER UPDATE OF codigo_carteira
  ON praxo_fin.especie_cobranca FOR EACH ROW EXECUTE FUNCTION praxo_fin.numero_impresso_cadastro();
CREATE TRIGGER carteira_numero_impresso
  AFTER UPDATE OF imprime_boleto, carteira_remessa, carteira_impressao, variacao
  ON praxo_fin.carteira FOR EACH ROW EXECUTE FUNCTION praxo_fin.numero_impresso_cadastro();
