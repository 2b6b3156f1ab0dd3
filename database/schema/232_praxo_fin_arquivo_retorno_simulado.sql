-- The foreign keys of a table on a session's temporary copy of it (a simulated import's
-- return lines). PostgreSQL lets a temporary table refer only to temporary tables, so each
-- key of the model is checked by a pair of triggers on the copy instead: once per
-- statement (a COPY batch, a line written on its own, a line changed), over the rows it
-- wrote, refusing the first value the key would refuse under the key's own name. The rows
-- referred to are locked as the key locks them, each once: a return another session is
-- removing is waited for and then refused, and none is removed while the copy refers to it.

-- TG_ARGV: the key's name, its column, the table it refers to and that table's column.
CREATE FUNCTION praxo_fin.confere_chave_simulada() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_valor text;
BEGIN
  EXECUTE format('SELECT CAST(n.v AS text) FROM (SELECT DISTINCT n.%1$I AS v FROM novas n WHERE n.%1$I IS NOT NULL) n'
                 ' LEFT JOIN LATERAL (SELECT true AS ha FROM %2$s r WHERE r.%3$I = n.v FOR KEY SHARE) r ON true'
                 ' WHERE r.ha IS NULL LIMIT 1',
                 TG_ARGV[1], TG_ARGV[2], TG_ARGV[3])
    INTO v_valor;
  IF v_valor IS NOT NULL THEN
    RAISE EXCEPTION 'inserção ou atualização em tabela "%" viola restrição de chave estrangeira "%"',
                    TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'foreign_key_violation', CONSTRAINT = TG_ARGV[0], TABLE = TG_TABLE_NAME, COLUMN = TG_ARGV[1],
            DETAIL = format('Chave (%s)=(%s) não está presente na tabela "%s".', TG_ARGV[1], v_valor, TG_ARGV[2]);
  END IF;
  RETURN NULL;
END
$$;

-- Gives p_copia the checks of p_modelo's foreign keys (one column each; a key of more
-- columns is refused rather than left unchecked).
CREATE FUNCTION praxo_fin.cria_chaves_simuladas(p_copia regclass, p_modelo regclass) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  k record;
BEGIN
  FOR k IN
    SELECT c.conname, c.conkey, a.attname AS coluna, CAST(c.confrelid AS regclass) AS referida, r.attname AS referida_coluna
      FROM pg_constraint c
      JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
      JOIN pg_attribute r ON r.attrelid = c.confrelid AND r.attnum = c.confkey[1]
     WHERE c.conrelid = p_modelo AND c.contype = 'f'
     ORDER BY c.conname
  LOOP
    IF cardinality(k.conkey) <> 1 THEN
      RAISE EXCEPTION 'A chave estrangeira % de % tem mais de uma coluna: a cópia % não a confere.', k.conname, p_modelo, p_copia;
    END IF;
    EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON %s REFERENCING NEW TABLE AS novas FOR EACH STATEMENT'
                   ' EXECUTE FUNCTION praxo_fin.confere_chave_simulada(%L, %L, %L, %L)',
                   k.conname || '_insere', p_copia, k.conname, k.coluna, k.referida, k.referida_coluna);
    EXECUTE format('CREATE TRIGGER %I AFTER UPDATE ON %s REFERENCING NEW TABLE AS novas FOR EACH STATEMENT'
                   ' EXECUTE FUNCTION praxo_fin.confere_chave_simulada(%L, %L, %L, %L)',
                   k.conname || '_altera', p_copia, k.conname, k.coluna, k.referida, k.referida_coluna);
  END LOOP;
END
$$;
