-- The nosso número of a receivable title and the instalment text its boleto prints.

-- Gives the title the next number of its bank's counter (numbering kind 'B' or null) or of
-- its account's counter (kind 'C'); a title that already has a number keeps it. The counter
-- row is locked, so two sessions never hand out the same number. A number another title of
-- the account already holds is never given: a counter behind the account's numbers (a copy
-- restored, a counter typed by hand, another issuer on the account) is refused, naming the
-- holder, rather than skipped past, because what set it back may give the skipped numbers
-- again, and the bank settles a return by that number.
CREATE PROCEDURE pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_titulo  praxo_fin.titulo_receber%ROWTYPE;
  v_tipo    char(1);
  v_conta   bigint;
  v_numero  numeric;
  v_outro   record;
BEGIN
  SELECT * INTO v_titulo FROM praxo_fin.titulo_receber
   WHERE sequencial_titulo_receber = p_sequencial_titulo_receber::bigint FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado para gerar o nosso número.', p_sequencial_titulo_receber;
  END IF;
  IF praxo.so_numero(v_titulo.numero_titulo_banco) IS NOT NULL THEN
    RETURN;
  END IF;
  SELECT b.tipo_numeracao_boleto, coalesce(v_titulo.sequencial_conta_corrente, b.seq_conta_corrente_default)
    INTO v_tipo, v_conta
    FROM praxo_fin.banco b WHERE b.codigo_banco = v_titulo.codigo_banco;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O título % não está relacionado a nenhum banco.', p_sequencial_titulo_receber;
  END IF;
  IF v_tipo = 'C' THEN
    UPDATE praxo_fin.conta_corrente SET numero_boleto = coalesce(numero_boleto, 0) + 1
     WHERE sequencial_conta_corrente = v_conta
    RETURNING numero_boleto INTO v_numero;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Não existe Conta Corrente cadastrada no título % para numerar o boleto.', p_sequencial_titulo_receber;
    END IF;
  ELSE
    UPDATE praxo_fin.banco SET numero_boleto = coalesce(numero_boleto, 0) + 1
     WHERE codigo_banco = v_titulo.codigo_banco
    RETURNING numero_boleto INTO v_numero;
  END IF;
  SELECT t.sequencial_titulo_receber, t.numero_titulo, t.numero_titulo_banco INTO v_outro
    FROM praxo_fin.titulo_receber t
    LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
   WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = trunc(v_numero)
     AND coalesce(t.sequencial_conta_corrente, b.seq_conta_corrente_default) IS NOT DISTINCT FROM v_conta
     AND (v_conta IS NOT NULL OR t.codigo_banco = v_titulo.codigo_banco)
     AND t.sequencial_titulo_receber <> v_titulo.sequencial_titulo_receber
   ORDER BY t.sequencial_titulo_receber
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O nosso número % da conta % já é do título % (chave %): o contador de boletos % está atrás dos números que a conta já deu. Nenhum número foi dado; acerte o contador para além do maior nosso número da conta e emita de novo.',
      trunc(v_numero), coalesce((SELECT c.numero_conta::text FROM praxo_fin.conta_corrente c
                                  WHERE c.sequencial_conta_corrente = v_conta), '-'),
      coalesce(v_outro.numero_titulo, '-'), v_outro.sequencial_titulo_receber,
      CASE WHEN v_tipo = 'C' THEN '(NUMERO_BOLETO da conta corrente)'
           ELSE format('(NUMERO_BOLETO do banco %s)', v_titulo.codigo_banco) END;
  END IF;
  UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = trunc(v_numero)::text
   WHERE sequencial_titulo_receber = p_sequencial_titulo_receber::bigint;
END;
$$;

-- The title's instalment as three digits ('001' for a title without one).
CREATE FUNCTION praxo_fin.parcela(p_sequencial_titulo_receber numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT lpad(coalesce(nullif(t.parcela, 0), 1)::text, 3, '0')
    FROM praxo_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber::bigint
$$;
