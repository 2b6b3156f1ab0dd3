-- Which table column each sequence numbers: the column that owns it, else the single-column
-- primary key of the table named as the sequence without its "sq_", else a column of the
-- sequence's schema named "id_" or "sequencial_" plus that name. A data load that brings its
-- own keys moves every sequence past them with praxo.ajusta_sequencias().
CREATE FUNCTION praxo.sequencia_chave()
  RETURNS TABLE (sequencia regclass, tabela regclass, coluna name)
  LANGUAGE sql STABLE AS $$
SELECT s.oid::regclass, k.tabela, k.coluna
  FROM pg_class s
  JOIN pg_namespace n ON n.oid = s.relnamespace
  CROSS JOIN LATERAL (
    SELECT c.oid::regclass AS tabela, a.attname AS coluna, 1 AS ordem
      FROM pg_depend d
      JOIN pg_class c ON c.oid = d.refobjid
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.refobjsubid
     WHERE d.classid = 'pg_class'::regclass AND d.objid = s.oid AND d.refclassid = 'pg_class'::regclass
       AND d.deptype IN ('a', 'i')
    UNION ALL
    SELECT c.oid::regclass, a.attname, 2
      FROM pg_class c
      JOIN pg_constraint p ON p.conrelid = c.oid AND p.contype = 'p' AND cardinality(p.conkey) = 1
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = p.conkey[1]
     WHERE c.relnamespace = s.relnamespace AND c.relkind = 'r' AND s.relname LIKE 'sq\_%'
       AND c.relname = substr(s.relname, 4)
    UNION ALL
    SELECT c.oid::regclass, a.attname, 3
      FROM pg_class c
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE c.relnamespace = s.relnamespace AND c.relkind = 'r' AND s.relname LIKE 'sq\_%'
       AND a.attname IN ('id_' || substr(s.relname, 4), 'sequencial_' || substr(s.relname, 4))
     ORDER BY 3, 1
     LIMIT 1) k
 WHERE s.relkind = 'S' AND n.nspname LIKE 'praxo%'
$$;

CREATE FUNCTION praxo.ajusta_sequencias()
  RETURNS integer
  LANGUAGE plpgsql AS $$
DECLARE
  r record;
  alto bigint;
  movidas integer := 0;
BEGIN
  FOR r IN SELECT * FROM praxo.sequencia_chave() LOOP
    EXECUTE format('SELECT max(%I)::bigint FROM %s', r.coluna, r.tabela) INTO alto;
    IF alto IS NOT NULL AND alto >= 1 AND alto > coalesce(pg_sequence_last_value(r.sequencia), 0) THEN
      PERFORM setval(r.sequencia, alto, true);
      movidas := movidas + 1;
    END IF;
  END LOOP;
  RETURN movidas;
END
$$;
