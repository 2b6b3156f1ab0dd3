-- What the remittance query asks of an instruction: its rebate, whether it is the title's
-- only instruction (a rebate alone), and whether it already went in an earlier remittance.
-- The remittance query works the same answers out set-based (joins, a LATERAL count and an
-- anti-join); these serve the callers that ask about one instruction, and a test holds the
-- two in agreement. PL/pgSQL on purpose: a function body of its own keeps its key lookups
-- on the indexes whatever plan the calling query takes.

-- The rebate an approved rebate instruction sends (its complement read as an amount); 0 for
-- any other instruction.
CREATE FUNCTION praxo_fin.valor_abatimento_remessa(p_instrucao bigint) RETURNS numeric
  LANGUAGE plpgsql STABLE COST 1000
AS $$
BEGIN
  RETURN coalesce((
    SELECT pkg_remessa.valor_complemento(it.complemento)
      FROM praxo_fin.instrucao_titulo it
      JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
     WHERE it.sequencial_instrucao_receber = p_instrucao
       AND it.situacao_aprovacao = 'A'
       AND ic.campo_modificacao = 'A'), 0);
END
$$;

-- 1 when the title's instructions in this instruction's remittance are all rebate
-- instructions (the title goes only to have its rebate changed), else 0.
CREATE FUNCTION praxo_fin.apenas_instrucao_abatimento(p_instrucao bigint) RETURNS integer
  LANGUAGE plpgsql STABLE COST 1000
AS $$
DECLARE
  v_titulo bigint;
  v_remessa bigint;
BEGIN
  SELECT it.sequencial_titulo_receber, it.sequencial_remessa INTO v_titulo, v_remessa
    FROM praxo_fin.instrucao_titulo it
   WHERE it.sequencial_instrucao_receber = p_instrucao;
  IF v_remessa IS NULL THEN
    RETURN 0;
  END IF;
  RETURN (SELECT CASE WHEN count(*) > 0 AND bool_and(coalesce(ic.campo_modificacao, '') = 'A') THEN 1 ELSE 0 END
            FROM praxo_fin.instrucao_titulo o
            JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = o.codigo_instrucao_cobranca
           WHERE o.sequencial_titulo_receber = v_titulo
             AND o.sequencial_remessa = v_remessa
             AND o.situacao_aprovacao = 'A');
END
$$;

-- 1 when the same instruction (same title, same instruction, same complement) already went
-- in another remittance that was sent; such a duplicate stays out of this remittance.
CREATE FUNCTION praxo_fin.possue_instrucao_remessa(p_instrucao bigint, p_remessa bigint) RETURNS integer
  LANGUAGE plpgsql STABLE COST 1000
AS $$
BEGIN
  RETURN CASE WHEN EXISTS (
    SELECT 1
      FROM praxo_fin.instrucao_titulo it
      JOIN praxo_fin.instrucao_titulo o ON o.sequencial_titulo_receber = it.sequencial_titulo_receber
                                    AND o.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                                    AND coalesce(o.complemento, '') = coalesce(it.complemento, '')
                                    AND o.sequencial_instrucao_receber <> it.sequencial_instrucao_receber
      JOIN praxo_fin.remessa r ON r.sequencial_remessa = o.sequencial_remessa
     WHERE it.sequencial_instrucao_receber = p_instrucao
       AND o.sequencial_remessa <> p_remessa
       AND r.data_envio IS NOT NULL) THEN 1 ELSE 0 END;
END
$$;
