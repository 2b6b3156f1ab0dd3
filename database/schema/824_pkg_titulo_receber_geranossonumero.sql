-- The nosso número of a receivable title and the instalment text its boleto prints.

-- Gives the title the next number of its bank's counter (numbering kind 'B' or null) or of
-- its account's counter (kind 'C'); a title that already has a number keeps it. The counter
-- row is locked, so two sessions never hand out the same number.
CREATE PROCEDURE pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_titulo  praxo_fin.titulo_receber%ROWTYPE;
  v_tipo    char(1);
  v_conta   bigint;
  v_numero  numeric;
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
