-- Processing of a collection return: the tables the settlement of a return line writes
-- besides the title's receipt and bank movement, and the settlement itself, one call per
-- line, inside the processing run's transaction (it never commits).

-- The return file's bytes, kept once its processing committed, in parts of whole lines
-- kept in order (dados joined by parte gives the file): a file of a few million lines does
-- not fit one value, and a part at a time is all the run holds. Compressed with lz4, which
-- stores a file of 100,000 lines in a sixth of the time the default takes.
CREATE TABLE praxo_fin.retorno_arquivo_parte (
  sequencial_retorno  bigint NOT NULL REFERENCES praxo_fin.retorno ON DELETE CASCADE,
  parte               integer NOT NULL,
  dados               bytea COMPRESSION lz4 NOT NULL,
  PRIMARY KEY (sequencial_retorno, parte)
);

-- The kept file of a return as one value, for the small files a clerk looks at again.
CREATE FUNCTION praxo_fin.arquivo_retorno_guardado(p_retorno bigint) RETURNS bytea
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(p.dados, ''::bytea ORDER BY p.parte)
    FROM praxo_fin.retorno_arquivo_parte p
   WHERE p.sequencial_retorno = p_retorno
$$;

-- Receipts of titles negotiated in a bordero (settlement type of kind 'N').
CREATE TABLE praxo_fin.recebimento_fatura (
  sequencial_recebimento_fatura  bigint PRIMARY KEY,
  sequencial_titulo_receber      bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  codigo_tipo_baixa              integer,
  data                           date NOT NULL,
  valor_bruto                    numeric(15,2) NOT NULL DEFAULT 0,
  valor_liquido                  numeric(15,2) NOT NULL DEFAULT 0,
  acrescimo1                     numeric(15,2) DEFAULT 0,
  acrescimo2                     numeric(15,2) DEFAULT 0,
  desconto1                      numeric(15,2) DEFAULT 0,
  desconto2                      numeric(15,2) DEFAULT 0,
  conta_acrescimo1               bigint,
  conta_acrescimo2               bigint,
  data_base                      date,
  conta_desconto1                bigint,
  conta_desconto2                bigint
);

CREATE SEQUENCE praxo_fin.sq_recebimento_fatura;
CREATE INDEX recebimento_fatura_titulo ON praxo_fin.recebimento_fatura (sequencial_titulo_receber);

-- An abatement instruction recorded for a discount, and the receipt it belongs to.
CREATE TABLE praxo_fin.relac_abatimento_cobranca (
  id_relac_abatimento_cobranca   bigint PRIMARY KEY,
  sequencial_instrucao_receber   bigint NOT NULL REFERENCES praxo_fin.instrucao_titulo,
  id_recebimento_titulo          bigint NOT NULL REFERENCES praxo_fin.recebimento_titulo
);

CREATE SEQUENCE praxo_fin.sq_relac_abatimento_cobranca;

-- Borderos: titles negotiated with a bank or sold to a factoring company.
CREATE TABLE praxo_fin.factoring (
  codigo_factoring  integer PRIMARY KEY,
  razao_social      varchar(100) NOT NULL
);

CREATE TABLE praxo_fin.bordero (
  sequencial_bordero  bigint PRIMARY KEY,
  codigo_empresa      integer,
  codigo_factoring    integer REFERENCES praxo_fin.factoring,
  codigo_banco        integer REFERENCES praxo_fin.banco
);

-- The settlement type of a factoring's titles, per company (else the company's
-- tipo_baixa_desconto_duplicata).
CREATE TABLE praxo_fin.desconto_duplicata_factoring (
  id_desconto_duplicata_factoring  bigint PRIMARY KEY,
  codigo_empresa                   integer NOT NULL REFERENCES praxo_fin.parametros,
  codigo_factoring                 integer NOT NULL REFERENCES praxo_fin.factoring,
  tipo_baixa                       integer
);

-- The settlement marks the lines of its return and title; by its first column the index finds
-- every line of a return (one index fewer to write for every line stored and marked).
CREATE INDEX arquivo_retorno_retorno_titulo ON praxo_fin.arquivo_retorno (sequencial_retorno, sequencial_titulo_receber);

CREATE SCHEMA pkg_retorno;

-- How far above a title's open amount a paid amount read from a return may go before the
-- line is refused as implausible (a factor of the open amount; NULL or 0 is the default 10).
ALTER TABLE praxo_fin.parametros ADD COLUMN fator_limite_pago_retorno numeric(9,2) DEFAULT 10;

-- The first line of the same payment (title, occurrence, paid amount and payment date) that a
-- return processed before, other than the line itself. A bank re-sends a line with its
-- credit date corrected, without its nosso número (the title then found by its key), or
-- through another account: none of those fields makes it another payment. Found through the
-- title-and-occurrence index by both keys (the occurrence compared with = , or as absent when
-- the line has none: IS NOT DISTINCT FROM is no index key, and a title every return reports
-- would then have all its lines read), then ordered: the lines of a run are not yet in the
-- table's statistics, and an ordered walk of its key would look cheap. (The index holds every
-- line, not only the processed ones: marking a line processed then writes no index.) A plain
-- SQL function, so that a statement over many lines takes it in as a join of its own.
CREATE FUNCTION pkg_retorno.baixa_anterior(
  p_id_arquivo_retorno  praxo_fin.arquivo_retorno.id_arquivo_retorno%TYPE,
  p_titulo              praxo_fin.arquivo_retorno.sequencial_titulo_receber%TYPE,
  p_ocorrencia          praxo_fin.arquivo_retorno.codigo_ocorrencia%TYPE,
  p_data_movimento      praxo_fin.arquivo_retorno.data_movimento%TYPE,
  p_valor_pago          praxo_fin.arquivo_retorno.valor_pago%TYPE)
RETURNS TABLE (sequencial_retorno bigint, linha integer) LANGUAGE sql STABLE AS $$
  SELECT a.sequencial_retorno, a.linha
    FROM (SELECT a2.* FROM praxo_fin.arquivo_retorno a2
           WHERE a2.sequencial_titulo_receber = p_titulo
             AND a2.codigo_ocorrencia = p_ocorrencia
             AND a2.processado = 1
          UNION ALL
          SELECT a2.* FROM praxo_fin.arquivo_retorno a2
           WHERE p_ocorrencia IS NULL
             AND a2.sequencial_titulo_receber = p_titulo
             AND a2.codigo_ocorrencia IS NULL
             AND a2.processado = 1
          OFFSET 0) a
   WHERE a.sequencial_titulo_receber = p_titulo
     AND a.codigo_ocorrencia IS NOT DISTINCT FROM p_ocorrencia
     AND a.processado = 1
     AND a.id_arquivo_retorno <> p_id_arquivo_retorno
     AND a.data_movimento IS NOT DISTINCT FROM p_data_movimento
     AND a.valor_pago IS NOT DISTINCT FROM p_valor_pago
   ORDER BY a.id_arquivo_retorno LIMIT 1
$$;

-- Settles one return line. Each argument is the line's own value (no value of an earlier
-- line reaches it). The title's row is locked (the run locks every title of its lines in
-- key order first, so two runs never wait on each other crosswise), its settled state and
-- open amount are read under that lock, and a line already processed is left alone: a
-- line is never settled twice and a receipt never takes more than the open amount.
-- Under the same lock a line is refused, writing nothing but its rejection, when its title
-- is not of the return's company, bank (where the title names one) and account (or of the
-- account's correspondent)
-- ('F'), or when a line of the same payment (title, occurrence, paid amount and payment
-- date) was already processed from any return ('D', whatever the file was called). A booking never takes a negative amount nor an amount beyond the
-- company's plausible bound of the open amount, nor a paid amount of nothing.
-- Answers the key of the title receipt written (NULL when none) in o_recebimento, what
-- became of the title in o_baixa ('L' booked, 'J' already settled, 'D', 'F', NULL nothing
-- to book) with o_motivo for a refusal; a line that fails leaves nothing of its own work
-- and answers why in o_erro, so that the run goes on to the next line inside its
-- transaction.
CREATE FUNCTION pkg_retorno.processa_linha(
  p_id_arquivo_retorno             bigint,
  p_atualiza_nosso_numero          integer,
  p_nosso_numero                   text,
  p_sequencial_titulo_receber      bigint,
  p_baixado                        integer,
  p_nosso_numero_bcocorrespondente text,
  p_carteira_retorno_banco         numeric,
  p_identificador_titulo_banco     numeric,
  p_retorna_tit_carteira_cobranca  numeric,
  p_situacao                       text,
  p_sequencial_retorno             bigint,
  p_insere_instrucao               integer,
  p_instrucao_retornada            integer,
  p_complemento                    text,
  p_obs_instrucao                  text,
  p_data_operacao                  date,
  p_data_credito                   date,
  p_insere_recebimento_fatura      integer,
  p_codigo_tipo_baixa              integer,
  p_liquidacao_parcial             integer,
  p_valor_desconto                 numeric,
  p_valor_pago                     numeric,
  p_insere_instrucao_abatimento    integer,
  p_valor_bruto                    numeric,
  p_valor_acrescimo                numeric,
  p_conta_acrescimo1               bigint,
  p_conta_desconto1                bigint,
  p_insere_recebimento             integer,
  p_codigo_historico               integer,
  p_sequencial_conta_corrente      bigint,
  p_numero_titulo                  text,
  p_codigo_especie_movimento       text,
  p_codigo_empresa                 integer,
  p_instrucao_abatimento_cobranca  integer,
  OUT o_recebimento                bigint,
  OUT o_erro                       text,
  OUT o_baixa                      text,
  OUT o_motivo                     text)
LANGUAGE plpgsql
AS $$
DECLARE
  v_titulo      praxo_fin.titulo_receber%ROWTYPE;
  v_linha       praxo_fin.arquivo_retorno%ROWTYPE;
  v_retorno     praxo_fin.retorno%ROWTYPE;
  v_anterior    record;
  v_fator       numeric;
  v_baixado     boolean;
  v_operacao    date := p_data_operacao;
  v_credito     date := p_data_credito;
  v_desconto    numeric := coalesce(p_valor_desconto, 0);
  v_acrescimo   numeric := coalesce(p_valor_acrescimo, 0);
  v_pago        numeric := coalesce(p_valor_pago, 0);
  v_parcial     boolean := coalesce(p_liquidacao_parcial, 0) = 1 OR coalesce(p_insere_instrucao_abatimento, 0) = 1;
  v_bruto       numeric;
  v_aberto      numeric;
  v_movimento   bigint;
  v_recebimento bigint;
  v_instrucao   bigint;
  v_data_baixa  date;
BEGIN
  SELECT * INTO v_linha
    FROM praxo_fin.arquivo_retorno WHERE id_arquivo_retorno = p_id_arquivo_retorno FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Linha % do retorno não existe mais.', p_id_arquivo_retorno;
  END IF;
  IF coalesce(v_linha.processado, 0) = 1 THEN
    RETURN;   -- settled by an earlier run
  END IF;
  SELECT * INTO v_retorno FROM praxo_fin.retorno WHERE sequencial_retorno = p_sequencial_retorno;

  SELECT * INTO v_titulo FROM praxo_fin.titulo_receber
   WHERE sequencial_titulo_receber = p_sequencial_titulo_receber FOR UPDATE;
  IF FOUND AND NOT coalesce(v_titulo.codigo_empresa = v_retorno.codigo_empresa
                    AND (v_titulo.codigo_banco IS NULL
                         OR v_titulo.codigo_banco = v_retorno.codigo_banco
                         OR v_titulo.banco_correspondente = v_retorno.codigo_banco)
                    AND (v_titulo.sequencial_conta_corrente = v_retorno.sequencial_conta_corrente
                         OR v_titulo.seq_conta_correspondente = v_retorno.sequencial_conta_corrente), false) THEN
    o_baixa := 'F';
    o_motivo := format('Título %s não é deste arquivo: é da empresa %s, banco %s, conta %s.',
                       p_sequencial_titulo_receber, v_titulo.codigo_empresa, coalesce(v_titulo.codigo_banco::text, '-'),
                       coalesce((SELECT c.numero_conta::text FROM praxo_fin.conta_corrente c
                                  WHERE c.sequencial_conta_corrente = v_titulo.sequencial_conta_corrente), '-'));
    UPDATE praxo_fin.arquivo_retorno SET situacao = 'R', rejeitado = 1 WHERE id_arquivo_retorno = p_id_arquivo_retorno;
    RETURN;
  END IF;

  SELECT b.sequencial_retorno, b.linha INTO v_anterior
    FROM pkg_retorno.baixa_anterior(v_linha.id_arquivo_retorno, v_linha.sequencial_titulo_receber,
                                    v_linha.codigo_ocorrencia, v_linha.data_movimento, v_linha.valor_pago) b;
  IF FOUND THEN
    o_baixa := 'D';
    o_motivo := format('Já baixada pelo retorno %s, linha %s.', v_anterior.sequencial_retorno, v_anterior.linha);
    UPDATE praxo_fin.arquivo_retorno SET situacao = 'R', rejeitado = 1 WHERE id_arquivo_retorno = p_id_arquivo_retorno;
    RETURN;
  END IF;
  v_baixado := coalesce(p_baixado, 0) = 1 OR (v_titulo.sequencial_titulo_receber IS NOT NULL AND v_titulo.data_baixa IS NOT NULL);
  IF v_baixado THEN
    o_baixa := 'J';
  END IF;

  IF coalesce(p_atualiza_nosso_numero, 0) = 1 THEN
    UPDATE praxo_fin.titulo_receber
       SET numero_titulo_banco = p_nosso_numero
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber
       AND data_baixa IS NULL
       AND (numero_titulo_banco IS NULL OR numero_titulo_banco = '.');
  END IF;

  IF NOT v_baixado THEN
    UPDATE praxo_fin.titulo_receber
       SET nosso_numero_bcocorrespondente = p_nosso_numero_bcocorrespondente,
           carteira_retorno_banco = p_carteira_retorno_banco
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber
       AND nosso_numero_bcocorrespondente IS NULL
       AND data_baixa IS NULL
       AND (nosso_numero_bcocorrespondente IS DISTINCT FROM p_nosso_numero_bcocorrespondente
            OR carteira_retorno_banco IS DISTINCT FROM p_carteira_retorno_banco);
    UPDATE praxo_fin.titulo_receber
       SET identificador_titulo_banco = p_identificador_titulo_banco
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber
       AND identificador_titulo_banco IS NULL AND p_identificador_titulo_banco IS NOT NULL;
    -- A line with no value of its own for the flag leaves the title's as it is.
    UPDATE praxo_fin.titulo_receber
       SET retornado_carteira_cobranca = coalesce(p_retorna_tit_carteira_cobranca, retornado_carteira_cobranca),
           usuario_retorno_carteira = trim(session_user),
           data_retorno_carteira = LOCALTIMESTAMP(0)
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber;
  END IF;

  UPDATE praxo_fin.arquivo_retorno
     SET situacao = p_situacao
   WHERE sequencial_retorno = p_sequencial_retorno
     AND sequencial_titulo_receber = p_sequencial_titulo_receber;
  UPDATE praxo_fin.arquivo_retorno
     SET situacao = p_situacao, processado = 1, rejeitado = 0
   WHERE id_arquivo_retorno = p_id_arquivo_retorno;

  IF coalesce(p_insere_instrucao, 0) = 1 THEN
    INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
           codigo_instrucao_cobranca, data, usuario, sequencial_retorno, complemento, observacao)
    VALUES (nextval('praxo_fin.sq_instrucao_titulo'), p_sequencial_titulo_receber, p_instrucao_retornada,
            current_date, (SELECT oid FROM pg_roles WHERE rolname = session_user)::bigint::integer,
            p_sequencial_retorno, left(coalesce(p_complemento, '-'), 100), left(p_obs_instrucao, 1024));
  END IF;

  -- A date of 1900 or earlier is no date; with neither date the credit is today's (the
  -- processing run refuses such a line before it comes here; the test-return run does not).
  IF extract(year FROM v_operacao) <= 1900 THEN v_operacao := NULL; END IF;
  IF extract(year FROM v_credito) <= 1900 THEN v_credito := NULL; END IF;
  IF v_operacao IS NULL AND v_credito IS NULL THEN v_credito := current_date; END IF;

  IF v_baixado THEN
    RETURN;
  END IF;
  IF coalesce(p_insere_recebimento_fatura, 0) <> 1 AND coalesce(p_insere_recebimento, 0) <> 1 THEN
    RETURN;
  END IF;
  IF v_pago < 0 OR v_desconto < 0 OR v_acrescimo < 0 THEN
    RAISE EXCEPTION 'Título %: valor negativo na linha (pago %, desconto %, acréscimo %); a linha não é baixada.',
      p_sequencial_titulo_receber, to_char(v_pago, 'FM999999999990.00'), to_char(v_desconto, 'FM999999999990.00'),
      to_char(v_acrescimo, 'FM999999999990.00');
  END IF;
  -- A liquidation the bank sends without a paid amount books no receipt of nothing.
  IF v_pago = 0 THEN
    RAISE EXCEPTION 'Título %: a liquidação tem valor pago 0,00; a linha não é baixada.', p_sequencial_titulo_receber;
  END IF;

  v_bruto := CASE WHEN v_parcial AND v_desconto > 0 THEN v_pago ELSE coalesce(p_valor_bruto, 0) END;
  v_aberto := pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber);
  IF v_aberto IS NULL THEN
    RAISE EXCEPTION 'Título % não encontrado.', p_sequencial_titulo_receber;
  END IF;
  SELECT coalesce(nullif(p.fator_limite_pago_retorno, 0), 10) INTO v_fator
    FROM praxo_fin.parametros p WHERE p.codigo_empresa = v_retorno.codigo_empresa;
  IF v_pago > coalesce(v_fator, 10) * v_aberto THEN
    RAISE EXCEPTION 'Título %: o valor pago % passa de % vezes o valor em aberto %; a linha não é baixada.',
      p_sequencial_titulo_receber, to_char(v_pago, 'FM999999999990.00'), trim_scale(coalesce(v_fator, 10)),
      to_char(v_aberto, 'FM999999999990.00');
  END IF;
  IF v_bruto > v_aberto THEN
    RAISE EXCEPTION 'Título % tem % em aberto e a linha liquidaria %.',
      p_sequencial_titulo_receber, to_char(v_aberto, 'FM999999999990.00'), to_char(v_bruto, 'FM999999999990.00');
  END IF;

  IF coalesce(p_insere_recebimento_fatura, 0) = 1 THEN
    INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber,
           codigo_tipo_baixa, data, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
           conta_acrescimo1, conta_acrescimo2, data_base, conta_desconto1, conta_desconto2)
    VALUES (nextval('praxo_fin.sq_recebimento_fatura'), p_sequencial_titulo_receber, p_codigo_tipo_baixa,
            coalesce(v_operacao, v_credito), v_bruto, v_pago, v_acrescimo, 0,
            CASE WHEN v_parcial THEN 0 ELSE v_desconto END, 0,
            CASE WHEN v_acrescimo = 0 THEN NULL ELSE p_conta_acrescimo1 END, NULL,
            coalesce(v_operacao, v_credito),
            CASE WHEN v_parcial THEN NULL WHEN v_desconto > 0 THEN p_conta_desconto1 END, NULL);
  ELSE
    INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, origem, codigo_historico, valor,
           sequencial_conta_corrente, data, documento, codigo_especie_movimento, codigo_empresa)
    VALUES (nextval('praxo_fin.sq_movimento_bancario'), 'R', p_codigo_historico, v_pago,
            p_sequencial_conta_corrente, coalesce(v_credito, v_operacao), p_numero_titulo,
            p_codigo_especie_movimento, p_codigo_empresa)
    RETURNING sequencial_movimento_bancario INTO v_movimento;
    INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber,
           sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, valor_liquido,
           acrescimo1, conta_acrescimo1, desconto1, conta_desconto1, usuario)
    VALUES (nextval('praxo_fin.sq_recebimento_titulo'), p_sequencial_titulo_receber, v_movimento,
            p_codigo_tipo_baixa, coalesce(v_operacao, v_credito), v_bruto, v_pago,
            v_acrescimo, CASE WHEN v_acrescimo = 0 THEN NULL ELSE p_conta_acrescimo1 END,
            CASE WHEN v_parcial THEN 0 ELSE v_desconto END,
            CASE WHEN v_parcial OR v_desconto = 0 THEN NULL ELSE p_conta_desconto1 END,
            trim(session_user))
    RETURNING sequencial_recebimento_titulo INTO v_recebimento;
  END IF;

  IF coalesce(p_insere_instrucao_abatimento, 0) = 1 AND v_desconto > 0 THEN
    -- The abatement belongs to this line's own receipt, never to another line's.
    IF v_recebimento IS NULL THEN
      RAISE EXCEPTION 'Título %: o abatimento de % não tem recebimento de título a que se ligar.',
        p_sequencial_titulo_receber, to_char(v_desconto, 'FM999999999990.00');
    END IF;
    INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
           codigo_instrucao_cobranca, data, usuario, sequencial_retorno, complemento)
    VALUES (nextval('praxo_fin.sq_instrucao_titulo'), p_sequencial_titulo_receber,
            p_instrucao_abatimento_cobranca, current_date,
            (SELECT oid FROM pg_roles WHERE rolname = session_user)::bigint::integer, p_sequencial_retorno,
            left(trim_scale(round(v_desconto, 2))::text, 100))
    RETURNING sequencial_instrucao_receber INTO v_instrucao;
    INSERT INTO praxo_fin.relac_abatimento_cobranca (id_relac_abatimento_cobranca,
           sequencial_instrucao_receber, id_recebimento_titulo)
    VALUES (nextval('praxo_fin.sq_relac_abatimento_cobranca'), v_instrucao, v_recebimento);
  END IF;

  -- A title whose receipts cover its value is settled on the receipt's date.
  IF pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber) <= 0 THEN
    v_data_baixa := coalesce(v_operacao, v_credito);
    UPDATE praxo_fin.titulo_receber
       SET data_baixa = v_data_baixa,
           valor_recebido = coalesce(valor_recebido, 0) + v_pago,
           codigo_tipo_baixa = coalesce(p_codigo_tipo_baixa, codigo_tipo_baixa),
           usuario_baixa = trim(session_user)
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber AND data_baixa IS NULL;
  END IF;
  o_recebimento := v_recebimento;
  o_baixa := 'L';
EXCEPTION WHEN OTHERS THEN
  o_recebimento := NULL;
  o_baixa := NULL;
  o_motivo := NULL;
  o_erro := SQLERRM;
END;
$$;
