-- Database error text -> words for the user.

-- Substring patterns, matched case-insensitively against the whole raw text
-- (DETAIL lines included: that is where PostgreSQL says a key "is still referenced").
-- Lower prioridade is tried first.
CREATE TABLE praxo.mensagem_erro_traducao (
  id         serial PRIMARY KEY,
  padrao     text NOT NULL,
  mensagem   text NOT NULL,
  prioridade int
);

INSERT INTO praxo.mensagem_erro_traducao (padrao, mensagem, prioridade) VALUES
  ('duplicate key',                   'Registro já cadastrado.', 10),
  ('unique constraint',               'Registro já cadastrado.', 10),
  -- Deleting a referenced row must win over the generic foreign key text below.
  ('is still referenced',             'Registro não pode ser excluído: existem registros dependentes.', 20),
  ('update or delete on table',       'Registro não pode ser excluído: existem registros dependentes.', 20),
  ('violates foreign key constraint', 'Registro relacionado não encontrado.', 30),
  ('violates not-null constraint',    'Campo obrigatório não informado.', 40),
  ('permission denied',               'Usuário sem permissão para esta operação.', 50),
  ('value too long',                  'Valor maior que o tamanho do campo.', 60),
  ('numeric field overflow',          'Valor maior que o campo numérico aceita: confira os valores e quantidades informados.', 60),
  ('out of range for type',           'Valor fora do intervalo que o campo aceita: confira os valores e quantidades informados.', 60);

CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto    text := p_mensagem;
  v_mensagem text;
BEGIN
  IF v_texto IS NULL OR btrim(v_texto, E' \t\r\n') = '' THEN
    RETURN '';
  END IF;

  SELECT t.mensagem INTO v_mensagem
    FROM praxo.mensagem_erro_traducao t
   WHERE strpos(lower(v_texto), lower(t.padrao)) > 0
   ORDER BY t.prioridade NULLS LAST, t.id
   LIMIT 1;
  IF FOUND THEN
    RETURN v_mensagem;
  END IF;

  -- Unknown error, or one of our own RAISE texts: keep only the first statement of it.
  v_texto := regexp_replace(v_texto, '^[ \t\r\n]*(ERROR|ERRO|FATAL):[ \t]*', '');
  v_texto := regexp_replace(v_texto,
               '\n[ \t]*(DETAIL:|HINT:|CONTEXT:|LINE |DETALHE:|DICA:|CONTEXTO:|LINHA ).*$', '');
  RETURN btrim(v_texto, E' \t\r\n');
END
$$;
