-- Where the open receivable titles not yet due are, in key order. The list of those titles
-- walks the open titles by key; when the old keys are overdue (as they are in a company that
-- collects late) it would pass over every one of them before its first row. The keys are
-- counted in blocks of 4,096 (key >> 12), and each block keeps the latest due date any of its
-- open titles has had: the list reads only the blocks whose date is not past.
--
-- The dates are an upper bound. A title's new date (an insert, a later due date, a title
-- opened again) adds a row for its block when no row of the block already reaches that date;
-- settling a title removes nothing. Rows are only ever added, never updated, so that two
-- sessions writing titles of one block never wait for each other; a race that adds the same
-- date twice is harmless. praxo_fin.recalcula_vencimento_blocos() rebuilds the table from the
-- open titles (as after a load, or when settlements have left it loose).
CREATE TABLE praxo_fin.titulo_receber_vencimento_bloco (
  bloco      bigint NOT NULL,
  vencimento date   NOT NULL
);
CREATE INDEX titulo_receber_vencimento_bloco_bloco
  ON praxo_fin.titulo_receber_vencimento_bloco (bloco, vencimento);

COMMENT ON TABLE praxo_fin.titulo_receber_vencimento_bloco IS
  'Per block of 4,096 keys, due dates reaching the latest of its open receivable titles, written by triggers';

-- The blocks that may hold an open title due on or after the day, in order.
CREATE FUNCTION praxo_fin.blocos_a_vencer(p_hoje date) RETURNS bigint[]
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(array_agg(b.bloco ORDER BY b.bloco), '{}')
    FROM (SELECT b.bloco FROM praxo_fin.titulo_receber_vencimento_bloco b
           GROUP BY b.bloco HAVING max(b.vencimento) >= p_hoje) b
$$;

-- The open titles by block, then key: the list of those not yet due asks for the blocks above
-- in this order (the key's own), and steps from one block to the next inside the index.
CREATE INDEX titulo_receber_aberto_bloco
  ON praxo_fin.titulo_receber ((sequencial_titulo_receber >> 12), sequencial_titulo_receber, data_vencimento)
  WHERE data_baixa IS NULL;
-- The planner keeps no statistics of a partial index's expression: without these it would
-- guess how many titles a block holds, and sort a whole portfolio it thought small.
CREATE STATISTICS praxo_fin.titulo_receber_bloco ON ((sequencial_titulo_receber >> 12)) FROM praxo_fin.titulo_receber;

-- Adds the blocks' dates that no row of the block reaches yet.
CREATE FUNCTION praxo_fin.grava_vencimento_blocos(p_blocos bigint[], p_vencimentos date[]) RETURNS void
  LANGUAGE sql
AS $$
  INSERT INTO praxo_fin.titulo_receber_vencimento_bloco (bloco, vencimento)
  SELECT n.bloco, max(n.vencimento)
    FROM unnest(p_blocos, p_vencimentos) AS n (bloco, vencimento)
   WHERE n.vencimento IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM praxo_fin.titulo_receber_vencimento_bloco b
                      WHERE b.bloco = n.bloco AND b.vencimento >= n.vencimento)
   GROUP BY n.bloco;
$$;

CREATE FUNCTION praxo_fin.vencimento_blocos_novos() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM praxo_fin.grava_vencimento_blocos(array_agg(n.bloco), array_agg(n.vencimento))
     FROM (SELECT t.sequencial_titulo_receber >> 12 AS bloco, max(t.data_vencimento) AS vencimento
             FROM novos t
            WHERE t.data_baixa IS NULL
            GROUP BY 1) n
   HAVING count(*) > 0;
  RETURN NULL;
END
$$;

CREATE FUNCTION praxo_fin.vencimento_bloco_alterado() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM praxo_fin.grava_vencimento_blocos(ARRAY[NEW.sequencial_titulo_receber >> 12], ARRAY[NEW.data_vencimento]);
  RETURN NULL;
END
$$;

-- Both fire as well when titles are loaded with the triggers off (a replica's role).
CREATE TRIGGER titulo_receber_vencimento_bloco_novos AFTER INSERT ON praxo_fin.titulo_receber
  REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION praxo_fin.vencimento_blocos_novos();
ALTER TABLE praxo_fin.titulo_receber ENABLE ALWAYS TRIGGER titulo_receber_vencimento_bloco_novos;

-- Settling a title leaves it closed, which fires nothing.
CREATE TRIGGER titulo_receber_vencimento_bloco_alterado
  AFTER UPDATE OF data_vencimento, data_baixa, sequencial_titulo_receber ON praxo_fin.titulo_receber FOR EACH ROW
  WHEN (NEW.data_baixa IS NULL
        AND (OLD.data_baixa IS NOT NULL OR NEW.data_vencimento > OLD.data_vencimento
             OR NEW.sequencial_titulo_receber <> OLD.sequencial_titulo_receber))
  EXECUTE FUNCTION praxo_fin.vencimento_bloco_alterado();
ALTER TABLE praxo_fin.titulo_receber ENABLE ALWAYS TRIGGER titulo_receber_vencimento_bloco_alterado;

-- The table again from the open titles. Writers of titles wait the moment it takes, so that
-- none adds a title whose date a row being removed was covering.
CREATE FUNCTION praxo_fin.recalcula_vencimento_blocos() RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_blocos integer;
BEGIN
  LOCK TABLE praxo_fin.titulo_receber IN SHARE MODE;
  DELETE FROM praxo_fin.titulo_receber_vencimento_bloco;
  INSERT INTO praxo_fin.titulo_receber_vencimento_bloco (bloco, vencimento)
  SELECT t.sequencial_titulo_receber >> 12, max(t.data_vencimento)
    FROM praxo_fin.titulo_receber t
   WHERE t.data_baixa IS NULL
   GROUP BY 1;
  GET DIAGNOSTICS v_blocos = ROW_COUNT;
  RETURN v_blocos;
END
$$;

-- The titles already there.
SELECT praxo_fin.recalcula_vencimento_blocos();
