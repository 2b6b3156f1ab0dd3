-- Open value of a receivable title on a day: its value less rebate and the receipts of every
-- kind (as pkg_titulo_receber.valor_aberto counts them) dated up to that day, never below zero; 0 once the title is settled. The boleto's "Valor Em
-- Aberto" asks it at the database's date for titles in the national currency and at the
-- boleto's base date for the others.
CREATE FUNCTION pkg_titulo_receber.valor_aberto(p_titulo numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL THEN 0
              ELSE greatest(round(t.valor - coalesce(t.abatimento, 0)
                                  - coalesce((SELECT sum(r.valor_bruto)
                                                FROM praxo_fin.v_recebimentos_titulo r
                                               WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber
                                                 AND r.data <= p_data), 0), 2), 0)
         END
    FROM praxo_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;
