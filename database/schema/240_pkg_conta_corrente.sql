-- Bank-account routines of the finance schema.

CREATE SCHEMA pkg_conta_corrente;

-- Settlement account, history, settlement type and portfolio that apply to a title paid
-- into an account: the account's rule for the title's portfolio ('T') or for the portfolio
-- the bank returned ('B'). Always one row; its columns are NULL when no rule applies, so
-- that callers fall back on the company's parameters.
CREATE FUNCTION pkg_conta_corrente.ppl_conta_corrente_retorno(
    p_conta bigint, p_titulo bigint, p_carteira_banco numeric)
  RETURNS TABLE (sequencial_conta_liquidacao bigint, codigo_historico_bancario integer,
                 codigo_tipo_baixa integer, codigo_carteira bigint)
  LANGUAGE sql STABLE
AS $$
  SELECT r.sequencial_conta_liquidacao, r.codigo_historico_bancario, r.codigo_tipo_baixa, r.codigo_carteira
    FROM (SELECT 1) AS one
    LEFT JOIN LATERAL (
      SELECT ccr.*
        FROM praxo_fin.conta_corrente_retorno ccr
       WHERE ccr.sequencial_conta_corrente = p_conta
         AND ((coalesce(ccr.criterio_carteira, 'T') = 'T'
               AND ccr.codigo_carteira = (SELECT e.codigo_carteira
                                            FROM praxo_fin.titulo_receber t
                                            JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca
                                           WHERE t.sequencial_titulo_receber = p_titulo))
           OR (ccr.criterio_carteira = 'B'
               AND praxo.texto_para_numero(ccr.codigo_carteira_banco) = p_carteira_banco))
       ORDER BY ccr.id_conta_corrente_retorno
       LIMIT 1) r ON true
$$;
