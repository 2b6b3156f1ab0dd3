-- What is still owed on a received pre-dated cheque: its value less what was settled, never
-- below zero; a cheque returned unpaid is owed whole again.
CREATE FUNCTION pkg_cheque_pre.valor_aberto(p_cheque numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT greatest(c.valor - CASE WHEN c.data_devolucao IS NOT NULL AND c.data_devolucao <= p_data THEN 0
                                 ELSE coalesce(c.valor_baixado, 0) END, 0)
    FROM praxo_fin.cheque_pre c
   WHERE c.sequencial_cheque_pre = p_cheque::bigint
$$;
