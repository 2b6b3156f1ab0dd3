-- How settlements show in the title: every receipt of a title (bank receipts, single
-- settlements, cheque receipts) is summed into its VALOR_RECEBIDO, and the title is
-- settled (DATA_BAIXA, kind, user) once their gross values cover its value less rebate;
-- removing a receipt reopens it. Writing a settlement first locks the title and refuses one
-- that is no longer open, so two screens cannot settle it twice. Fine, interest and
-- updated value of a title on a given base date.

CREATE SCHEMA pkg_liquidacao;

CREATE FUNCTION pkg_liquidacao.reflete_titulo(p_titulo numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_quantidade integer;
  v_bruto      numeric;
  v_liquido    numeric;
  v_data       date;
  v_tipo       integer;
  v_devido     numeric;
BEGIN
  WITH r AS (
    SELECT valor_bruto, valor_liquido, data, codigo_tipo_baixa, ordem
      FROM praxo_fin.v_recebimentos_titulo WHERE sequencial_titulo_receber = p_titulo::bigint)
  SELECT count(*), coalesce(sum(valor_bruto), 0), coalesce(sum(valor_liquido), 0),
         (SELECT data FROM r ORDER BY data DESC, ordem DESC LIMIT 1),
         (SELECT codigo_tipo_baixa FROM r ORDER BY data DESC, ordem DESC LIMIT 1)
    INTO v_quantidade, v_bruto, v_liquido, v_data, v_tipo
    FROM r;

  SELECT t.valor - coalesce(t.abatimento, 0) INTO v_devido
    FROM praxo_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_titulo::bigint;

  IF v_quantidade > 0 AND v_bruto >= v_devido THEN
    UPDATE praxo_fin.titulo_receber
       SET data_baixa = v_data, valor_recebido = v_liquido, codigo_tipo_baixa = v_tipo,
           usuario_baixa = session_user
     WHERE sequencial_titulo_receber = p_titulo::bigint;
  ELSE
    UPDATE praxo_fin.titulo_receber
       SET data_baixa = NULL, valor_recebido = v_liquido,
           codigo_tipo_baixa = CASE WHEN v_quantidade > 0 THEN v_tipo END, usuario_baixa = NULL
     WHERE sequencial_titulo_receber = p_titulo::bigint;
  END IF;
END
$$;

-- Locks an open title for the settlement being written; a title that is missing or already
-- settled is refused.
CREATE FUNCTION pkg_liquidacao.trava_titulo(p_titulo numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM 1 FROM praxo_fin.titulo_receber
    WHERE sequencial_titulo_receber = p_titulo::bigint AND data_baixa IS NULL
    FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título receber inexistente nesta empresa ou já liquidado !';
  END IF;
END
$$;

-- Locks an open title for a settlement of p_bruto of its value. The lines were computed when
-- the clerk prepared them; a return or another screen may have booked part of the title
-- since. Under the lock every receipt committed meanwhile is seen, so a settlement beyond what
-- is open now is refused, naming it.
CREATE FUNCTION pkg_liquidacao.trava_titulo(p_titulo numeric, p_bruto numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_numero text;
  v_aberto numeric;
BEGIN
  PERFORM pkg_liquidacao.trava_titulo(p_titulo);
  v_aberto := pkg_titulo_receber.valor_aberto(p_titulo::bigint);
  IF round(coalesce(p_bruto, 0), 2) > v_aberto THEN
    SELECT t.numero_titulo INTO v_numero FROM praxo_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_titulo::bigint;
    RAISE EXCEPTION 'O título % (chave %) tem agora % em aberto, e esta baixa liquidaria % (outro recebimento já baixou parte dele). Nada foi gravado; faça a baixa de novo sobre o valor em aberto.',
      coalesce(v_numero, '-'), trim_scale(p_titulo),
      translate(to_char(v_aberto, 'FM999,999,999,990.00'), ',.', '.,'),
      translate(to_char(round(p_bruto, 2), 'FM999,999,999,990.00'), ',.', '.,');
  END IF;
END
$$;

CREATE FUNCTION pkg_liquidacao.reflete_recebimento() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    PERFORM pkg_liquidacao.reflete_titulo(OLD.sequencial_titulo_receber);
    RETURN OLD;
  END IF;
  PERFORM pkg_liquidacao.reflete_titulo(NEW.sequencial_titulo_receber);
  RETURN NEW;
END
$$;

CREATE TRIGGER recebimento_fatura_reflete AFTER INSERT OR DELETE ON praxo_fin.recebimento_fatura
  FOR EACH ROW EXECUTE FUNCTION pkg_liquidacao.reflete_recebimento();
CREATE TRIGGER recebimento_titulo_cheque_reflete AFTER INSERT OR DELETE ON praxo_fin.recebimento_titulo_cheque
  FOR EACH ROW EXECUTE FUNCTION pkg_liquidacao.reflete_recebimento();

-- Fine of an overdue title on a base date (0 on or before the due date). Under "METODO_C"
-- the fine is an amount, otherwise a percentage of the open value.
CREATE FUNCTION pkg_titulo_receber.valor_multa(p_titulo numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL OR t.data_vencimento >= p_data THEN 0
              WHEN upper(coalesce(c.calculo_multa, '')) = 'METODO_C' THEN round(coalesce(t.multa, 0), 2)
              ELSE round(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) * coalesce(t.multa, 0) / 100, 2)
         END
    FROM praxo_fin.titulo_receber t
    LEFT JOIN praxo.config_praxo c ON c.id = 1
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;

-- Daily interest of an overdue title up to a base date. Under "METODO_C" the daily rate is
-- a percentage of the open value, otherwise an amount.
CREATE FUNCTION pkg_titulo_receber.valor_mora(p_titulo numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL OR t.data_vencimento >= p_data THEN 0
              ELSE round((p_data - t.data_vencimento)
                         * CASE WHEN upper(coalesce(c.calculo_mora, '')) = 'METODO_C'
                                THEN pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) * coalesce(t.mora_diaria, 0) / 100
                                ELSE coalesce(t.mora_diaria, 0) END, 2)
         END
    FROM praxo_fin.titulo_receber t
    LEFT JOIN praxo.config_praxo c ON c.id = 1
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;

CREATE FUNCTION pkg_titulo_receber.valor_atualizado(p_titulo numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT pkg_titulo_receber.valor_aberto(p_titulo::bigint) + pkg_titulo_receber.valor_multa(p_titulo, p_data)
         + pkg_titulo_receber.valor_mora(p_titulo, p_data)
$$;

-- The text of a title as the settled lists show it: the customer's name, or the commitment's.
CREATE FUNCTION praxo_fin.descricao_titulo_receber(p_titulo numeric) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(c.razao_social, e.descricao)
    FROM praxo_fin.titulo_receber t
    LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
    LEFT JOIN praxo_ger.empenho e ON e.codigo_empenho = t.codigo_empenho
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;

-- Deletes a received cheque with the whole settlement it paid: the receipts it is linked
-- to (which reopens their titles) and the other cheques of those receipts.
CREATE SCHEMA pkg_cheque_pre;

CREATE PROCEDURE pkg_cheque_pre.excluir(p_cheque numeric)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_recebimentos bigint[];
  v_cheques      bigint[];
BEGIN
  SELECT array_agg(DISTINCT l.id_recebimento_titulo_cheque) INTO v_recebimentos
    FROM praxo_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = p_cheque;
  SELECT array_agg(DISTINCT l.sequencial_cheque_pre) INTO v_cheques
    FROM praxo_fin.link_recebimento_cheque l WHERE l.id_recebimento_titulo_cheque = ANY (v_recebimentos);
  DELETE FROM praxo_fin.recebimento_titulo_cheque WHERE id_recebimento_titulo_cheque = ANY (v_recebimentos);
  DELETE FROM praxo_fin.cheque_pre WHERE sequencial_cheque_pre = ANY (v_cheques) OR sequencial_cheque_pre = p_cheque;
END
$$;
