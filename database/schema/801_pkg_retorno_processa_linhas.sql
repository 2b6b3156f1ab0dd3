-- The settlement of a batch of return lines in a few statements for the whole batch, with
-- the answers pkg_retorno.processa_linha gives line by line.

-- A line of a batch as pkg_retorno.processa_linhas works it out: its arguments, what became
-- of it (estado: 'X' the line is gone, 'P' processed before, 'F' another file's title, 'D'
-- booked before, 'K' not for a batch (its instruction refused, or its stored line of another
-- title), 'E' refused with erro, 'J' title already settled, 'N' nothing to book, 'L' booked),
-- the amounts and dates it books, what its open title lacked before it (its value less the
-- abatement and the receipts, unrounded) and the keys it takes.
CREATE TYPE pkg_retorno.linha_lote AS (
  n            bigint,
  id           bigint,
  atualiza     integer,
  nosso        text,
  titulo       bigint,
  nn_corr      text,
  carteira     numeric,
  ident        numeric,
  ret_carteira numeric,
  situacao     text,
  retorno      bigint,
  ins_instr    integer,
  instr        integer,
  complemento  text,
  obs          text,
  tipo_baixa   integer,
  conta_acr    bigint,
  conta_desc   bigint,
  historico    integer,
  conta        bigint,
  numero       text,
  especie      text,
  empresa      integer,
  instr_abat   integer,
  estado       text,
  motivo       text,
  erro         text,
  baixado      boolean,
  operacao     date,
  credito      date,
  pago         numeric,
  desconto     numeric,
  acrescimo    numeric,
  bruto        numeric,
  parcial      boolean,
  abatimento   boolean,
  resto        numeric,
  k_instr      bigint,
  k_abat       bigint,
  k_mov        bigint,
  k_rec        bigint,
  k_relac      bigint
);

-- Settles a batch of lines of one run as pkg_retorno.processa_linha settles each of them,
-- one answer per line (o_linha: its place in the arrays), in a few statements for the whole
-- batch. Each argument is an array with one element per line, as processa_linha takes it.
-- The lines must be independent: each of its own title (no two lines of a batch name the
-- same title), none paid to a bordero, none whose returned instruction the database refuses
-- (of no title, or of an instruction that does not exist). A batch that is not goes line by
-- line through pkg_retorno.processa_linha, and so does a batch the database refuses as a
-- whole (a constraint no check below foresaw; the keys it took are spent). Every line's
-- locks, checks, amounts and refusals are processa_linha's, and each sequence gives its keys
-- in the lines' order, a refused line's instruction key spent as it is line by line.
-- The plans do not follow the statistics: the run's own lines come in its own transaction and
-- are not in them yet, so a table looks nearly empty and a nested loop over it, once per line
-- of the batch, looks cheap. The batch joins its tables by hash instead, each read through its
-- key for the batch's own rows; so each statement is planned once and its plan kept for every
-- batch (planning it again over a whole batch's values costs more than running it), and never
-- compiled (a plan priced so would be, which costs more than the statement).
CREATE FUNCTION pkg_retorno.processa_linhas(
  p_id_arquivo_retorno             bigint[],
  p_atualiza_nosso_numero          integer[],
  p_nosso_numero                   text[],
  p_sequencial_titulo_receber      bigint[],
  p_baixado                        integer[],
  p_nosso_numero_bcocorrespondente text[],
  p_carteira_retorno_banco         numeric[],
  p_identificador_titulo_banco     numeric[],
  p_retorna_tit_carteira_cobranca  numeric[],
  p_situacao                       text[],
  p_sequencial_retorno             bigint[],
  p_insere_instrucao               integer[],
  p_instrucao_retornada            integer[],
  p_complemento                    text[],
  p_obs_instrucao                  text[],
  p_data_operacao                  date[],
  p_data_credito                   date[],
  p_insere_recebimento_fatura      integer[],
  p_codigo_tipo_baixa              integer[],
  p_liquidacao_parcial             integer[],
  p_valor_desconto                 numeric[],
  p_valor_pago                     numeric[],
  p_insere_instrucao_abatimento    integer[],
  p_valor_bruto                    numeric[],
  p_valor_acrescimo                numeric[],
  p_conta_acrescimo1               bigint[],
  p_conta_desconto1                bigint[],
  p_insere_recebimento             integer[],
  p_codigo_historico               integer[],
  p_sequencial_conta_corrente      bigint[],
  p_numero_titulo                  text[],
  p_codigo_especie_movimento       text[],
  p_codigo_empresa                 integer[],
  p_instrucao_abatimento_cobranca  integer[])
  RETURNS TABLE (o_linha integer, o_recebimento bigint, o_erro text, o_baixa text, o_motivo text)
LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
SET enable_nestloop = off
SET enable_mergejoin = off
SET jit = off
SET enable_seqscan = off
AS $$
DECLARE
  v_total      integer := coalesce(cardinality(p_id_arquivo_retorno), 0);
  v_linhas     pkg_retorno.linha_lote[];
  v_separa     boolean;
  v_recusadas  bigint;
  v_devolvidas bigint;
  v_liquidadas bigint;
  v_abatidas   bigint;
  v_usuario    integer;
  v_alvos      bigint[];
  v_situacoes  text[];
  v_proprias   boolean[];
  v_uma_a_uma  boolean;
  v_feita      record;
  v_guardadas  bigint[];
  v_titulos    bigint[];
  v_ocorrencias integer[];
  v_movimentos date[];
  v_pagos      numeric[];
BEGIN
  IF v_total = 0 THEN
    RETURN;
  END IF;
  -- A batch of lines that are not independent, or with arrays of other lengths, goes line by line.
  v_uma_a_uma :=
       EXISTS (SELECT 1
                 FROM unnest(ARRAY[cardinality(p_atualiza_nosso_numero), cardinality(p_nosso_numero),
                                   cardinality(p_sequencial_titulo_receber), cardinality(p_baixado),
                                   cardinality(p_nosso_numero_bcocorrespondente), cardinality(p_carteira_retorno_banco),
                                   cardinality(p_identificador_titulo_banco), cardinality(p_retorna_tit_carteira_cobranca),
                                   cardinality(p_situacao), cardinality(p_sequencial_retorno),
                                   cardinality(p_insere_instrucao), cardinality(p_instrucao_retornada),
                                   cardinality(p_complemento), cardinality(p_obs_instrucao), cardinality(p_data_operacao),
                                   cardinality(p_data_credito), cardinality(p_insere_recebimento_fatura),
                                   cardinality(p_codigo_tipo_baixa), cardinality(p_liquidacao_parcial),
                                   cardinality(p_valor_desconto), cardinality(p_valor_pago),
                                   cardinality(p_insere_instrucao_abatimento), cardinality(p_valor_bruto),
                                   cardinality(p_valor_acrescimo), cardinality(p_conta_acrescimo1),
                                   cardinality(p_conta_desconto1), cardinality(p_insere_recebimento),
                                   cardinality(p_codigo_historico), cardinality(p_sequencial_conta_corrente),
                                   cardinality(p_numero_titulo), cardinality(p_codigo_especie_movimento),
                                   cardinality(p_codigo_empresa), cardinality(p_instrucao_abatimento_cobranca)]) AS c(tamanho)
                WHERE c.tamanho IS DISTINCT FROM v_total)
    OR EXISTS (SELECT 1
                 FROM unnest(p_id_arquivo_retorno, p_sequencial_titulo_receber, p_sequencial_retorno,
                             p_insere_recebimento_fatura) AS u(id, titulo, retorno, fatura)
                WHERE u.id IS NULL OR u.titulo IS NULL OR u.retorno IS NULL OR coalesce(u.fatura, 0) = 1)
    OR (SELECT count(DISTINCT u.id) FROM unnest(p_id_arquivo_retorno) AS u(id)) <> v_total
    OR (SELECT count(DISTINCT u.titulo) FROM unnest(p_sequencial_titulo_receber) AS u(titulo)) <> v_total;

  IF NOT v_uma_a_uma THEN
    BEGIN
      -- The lines and their titles locked (the run holds the titles already), then read. What
      -- names a line's payment (its title, occurrence, date and amount as stored) comes with
      -- the line's lock: a locked line does not change.
      SELECT array_agg(x.id_arquivo_retorno), array_agg(x.sequencial_titulo_receber), array_agg(x.codigo_ocorrencia),
             array_agg(x.data_movimento), array_agg(x.valor_pago)
        INTO v_guardadas, v_titulos, v_ocorrencias, v_movimentos, v_pagos
        FROM (SELECT id_arquivo_retorno, sequencial_titulo_receber, codigo_ocorrencia, data_movimento, valor_pago
                FROM praxo_fin.arquivo_retorno
               WHERE id_arquivo_retorno = ANY (p_id_arquivo_retorno) ORDER BY id_arquivo_retorno FOR UPDATE) x;
      PERFORM 1 FROM praxo_fin.titulo_receber
        WHERE sequencial_titulo_receber = ANY (p_sequencial_titulo_receber) ORDER BY sequencial_titulo_receber FOR UPDATE;

      -- Each line worked out, in the lines' order, with the keys each sequence gives it as the
      -- lines one by one take them: a line's returned instruction (also of a line refused after
      -- it) before its abatement instruction, its bank movement and receipt, and the abatement's
      -- link. A batch with a line not for a batch takes no key.
      SELECT array_agg(ROW(k.n, k.id, k.atualiza, k.nosso, k.titulo, k.nn_corr, k.carteira, k.ident, k.ret_carteira,
                           k.situacao, k.retorno, k.ins_instr, k.instr, k.complemento, k.obs, k.tipo_baixa, k.conta_acr,
                           k.conta_desc, k.historico, k.conta, k.numero, k.especie, k.empresa, k.instr_abat, k.estado,
                           k.motivo, k.erro, k.baixado, k.operacao, k.credito, k.pago, k.desconto, k.acrescimo, k.bruto,
                           k.parcial, k.abatimento, k.resto, k.k_instr, k.k_abat, k.k_mov, k.k_rec,
                           k.k_relac)::pkg_retorno.linha_lote),
             bool_or(k.separa), count(*) FILTER (WHERE k.estado IN ('F', 'D')), count(k.k_instr),
             count(k.k_mov), count(k.k_abat)
        INTO v_linhas, v_separa, v_recusadas, v_devolvidas, v_liquidadas, v_abatidas
        FROM (SELECT q.*,
                     CASE WHEN NOT q.separa AND q.estado IN ('E', 'J', 'N', 'L') AND coalesce(q.ins_instr, 0) = 1
                          THEN nextval('praxo_fin.sq_instrucao_titulo') END AS k_instr,
                     CASE WHEN NOT q.separa AND q.abatimento THEN nextval('praxo_fin.sq_instrucao_titulo') END AS k_abat,
                     CASE WHEN NOT q.separa AND q.estado = 'L' THEN nextval('praxo_fin.sq_movimento_bancario') END AS k_mov,
                     CASE WHEN NOT q.separa AND q.estado = 'L' THEN nextval('praxo_fin.sq_recebimento_titulo') END AS k_rec,
                     CASE WHEN NOT q.separa AND q.abatimento THEN nextval('praxo_fin.sq_relac_abatimento_cobranca') END
                       AS k_relac
                FROM (SELECT u.n, u.id, u.atualiza, u.nosso, u.titulo, u.nn_corr, u.carteira, u.ident, u.ret_carteira,
                     u.situacao, u.retorno, u.ins_instr, u.instr, u.complemento, u.obs, u.tipo_baixa, u.conta_acr,
                     u.conta_desc, u.historico, u.conta, u.numero, u.especie, u.empresa, u.instr_abat,
                     e.estado,
                     CASE e.estado
                       WHEN 'F' THEN
                         format('Título %s não é deste arquivo: é da empresa %s, banco %s, conta %s.',
                                u.titulo, t.codigo_empresa, coalesce(t.codigo_banco::text, '-'),
                                coalesce((SELECT c.numero_conta::text FROM praxo_fin.conta_corrente c
                                           WHERE c.sequencial_conta_corrente = t.sequencial_conta_corrente), '-'))
                       WHEN 'D' THEN format('Já baixada pelo retorno %s, linha %s.', d.sequencial_retorno, d.linha)
                     END AS motivo,
                     CASE WHEN e.estado = 'X' THEN format('Linha %s do retorno não existe mais.', u.id)
                          WHEN e.estado <> 'E' THEN NULL
                          WHEN v.pago < 0 OR v.desconto < 0 OR v.acrescimo < 0 THEN
                            format('Título %s: valor negativo na linha (pago %s, desconto %s, acréscimo %s); '
                                   'a linha não é baixada.',
                                   u.titulo, to_char(v.pago, 'FM999999999990.00'),
                                   to_char(v.desconto, 'FM999999999990.00'), to_char(v.acrescimo, 'FM999999999990.00'))
                          WHEN v.pago = 0 THEN
                            format('Título %s: a liquidação tem valor pago 0,00; a linha não é baixada.', u.titulo)
                          WHEN v.aberto IS NULL THEN format('Título %s não encontrado.', u.titulo)
                          WHEN v.pago > v.fator * v.aberto THEN
                            format('Título %s: o valor pago %s passa de %s vezes o valor em aberto %s; '
                                   'a linha não é baixada.',
                                   u.titulo, to_char(v.pago, 'FM999999999990.00'), trim_scale(v.fator),
                                   to_char(v.aberto, 'FM999999999990.00'))
                          ELSE format('Título %s tem %s em aberto e a linha liquidaria %s.', u.titulo,
                                      to_char(v.aberto, 'FM999999999990.00'), to_char(w.bruto, 'FM999999999990.00'))
                     END AS erro,
                     v.baixado, w.operacao, w.credito, v.pago, v.desconto, v.acrescimo, w.bruto, v.parcial,
                     e.estado = 'L' AND coalesce(u.ins_abat, 0) = 1 AND v.desconto > 0 AS abatimento,
                     CASE WHEN t.data_baixa IS NULL
                          THEN t.valor - coalesce(t.abatimento, 0) - coalesce(s.soma, 0) END AS resto,
                     bool_or(e.estado = 'K') OVER () AS separa
               -- The arrays are of one length (checked above): unnested side by side, each read in
               -- step with the others and the line's place, with no row set stored for each of them.
               FROM (SELECT generate_series(1, v_total) AS n, unnest(p_id_arquivo_retorno) AS id,
                            unnest(p_atualiza_nosso_numero) AS atualiza, unnest(p_nosso_numero) AS nosso,
                            unnest(p_sequencial_titulo_receber) AS titulo, unnest(p_baixado) AS baixado,
                            unnest(p_nosso_numero_bcocorrespondente) AS nn_corr,
                            unnest(p_carteira_retorno_banco) AS carteira,
                            unnest(p_identificador_titulo_banco) AS ident,
                            unnest(p_retorna_tit_carteira_cobranca) AS ret_carteira, unnest(p_situacao) AS situacao,
                            unnest(p_sequencial_retorno) AS retorno, unnest(p_insere_instrucao) AS ins_instr,
                            unnest(p_instrucao_retornada) AS instr, unnest(p_complemento) AS complemento,
                            unnest(p_obs_instrucao) AS obs, unnest(p_data_operacao) AS data_operacao,
                            unnest(p_data_credito) AS data_credito, unnest(p_codigo_tipo_baixa) AS tipo_baixa,
                            unnest(p_liquidacao_parcial) AS liq_parcial, unnest(p_valor_desconto) AS desconto,
                            unnest(p_valor_pago) AS pago, unnest(p_insere_instrucao_abatimento) AS ins_abat,
                            unnest(p_valor_bruto) AS bruto, unnest(p_valor_acrescimo) AS acrescimo,
                            unnest(p_conta_acrescimo1) AS conta_acr, unnest(p_conta_desconto1) AS conta_desc,
                            unnest(p_insere_recebimento) AS ins_receb, unnest(p_codigo_historico) AS historico,
                            unnest(p_sequencial_conta_corrente) AS conta, unnest(p_numero_titulo) AS numero,
                            unnest(p_codigo_especie_movimento) AS especie, unnest(p_codigo_empresa) AS empresa,
                            unnest(p_instrucao_abatimento_cobranca) AS instr_abat OFFSET 0) u
                LEFT JOIN praxo_fin.arquivo_retorno a ON a.id_arquivo_retorno = u.id
                                                      AND a.id_arquivo_retorno = ANY (p_id_arquivo_retorno)
                LEFT JOIN praxo_fin.retorno r ON r.sequencial_retorno = u.retorno
                                             AND r.sequencial_retorno = ANY (p_sequencial_retorno)
                LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = u.titulo
                                                    AND t.sequencial_titulo_receber = ANY (p_sequencial_titulo_receber)
                LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = r.codigo_empresa
                LEFT JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = u.instr
                -- The receipts of the batch's titles, read once for the batch.
                LEFT JOIN (SELECT x.sequencial_titulo_receber AS titulo, sum(x.valor_bruto) AS soma
                             FROM praxo_fin.v_recebimentos_titulo x
                            WHERE x.sequencial_titulo_receber = ANY (p_sequencial_titulo_receber)
                            GROUP BY x.sequencial_titulo_receber) s ON s.titulo = t.sequencial_titulo_receber
                -- The first line of the same payment processed before, from any return, as
                -- pkg_retorno.baixa_anterior finds it: searched once for the batch, through the
                -- title-and-occurrence index, for each occurrence of the batch with the titles of
                -- its lines.
                LEFT JOIN (SELECT DISTINCT ON (l.id) l.id, c.sequencial_retorno, c.linha
                             FROM (SELECT g.ocorrencia, array_agg(g.titulo) AS titulos
                                     FROM unnest(v_titulos, v_ocorrencias) AS g(titulo, ocorrencia)
                                    GROUP BY g.ocorrencia) o
                            CROSS JOIN LATERAL (
                              SELECT c1.id_arquivo_retorno, c1.sequencial_titulo_receber, c1.codigo_ocorrencia,
                                     c1.data_movimento, c1.valor_pago, c1.sequencial_retorno, c1.linha
                                FROM praxo_fin.arquivo_retorno c1
                               WHERE c1.sequencial_titulo_receber = ANY (o.titulos) AND c1.codigo_ocorrencia = o.ocorrencia
                                 AND c1.processado = 1
                              UNION ALL
                              SELECT c2.id_arquivo_retorno, c2.sequencial_titulo_receber, c2.codigo_ocorrencia,
                                     c2.data_movimento, c2.valor_pago, c2.sequencial_retorno, c2.linha
                                FROM praxo_fin.arquivo_retorno c2
                               WHERE o.ocorrencia IS NULL AND c2.sequencial_titulo_receber = ANY (o.titulos)
                                 AND c2.codigo_ocorrencia IS NULL AND c2.processado = 1) c
                             JOIN unnest(v_guardadas, v_titulos, v_ocorrencias, v_movimentos, v_pagos)
                                    AS l(id, titulo, ocorrencia, movimento, pago)
                               ON l.titulo = c.sequencial_titulo_receber
                            WHERE c.codigo_ocorrencia IS NOT DISTINCT FROM l.ocorrencia
                              AND c.id_arquivo_retorno <> l.id
                              AND c.data_movimento IS NOT DISTINCT FROM l.movimento
                              AND c.valor_pago IS NOT DISTINCT FROM l.pago
                            ORDER BY l.id, c.id_arquivo_retorno) d ON d.id = a.id_arquivo_retorno
                CROSS JOIN LATERAL (
                  SELECT coalesce(u.desconto, 0) AS desconto, coalesce(u.acrescimo, 0) AS acrescimo, coalesce(u.pago, 0) AS pago,
                         coalesce(u.liq_parcial, 0) = 1 OR coalesce(u.ins_abat, 0) = 1 AS parcial,
                         -- A date of 1900 or earlier is no date.
                         CASE WHEN extract(year FROM u.data_operacao) <= 1900 THEN NULL ELSE u.data_operacao END AS operacao,
                         CASE WHEN extract(year FROM u.data_credito) <= 1900 THEN NULL ELSE u.data_credito END AS credito,
                         t.sequencial_titulo_receber IS NOT NULL
                           AND NOT coalesce(t.codigo_empresa = r.codigo_empresa
                                            AND (t.codigo_banco IS NULL
                                                 OR t.codigo_banco = r.codigo_banco
                                                 OR t.banco_correspondente = r.codigo_banco)
                                            AND (t.sequencial_conta_corrente = r.sequencial_conta_corrente
                                                 OR t.seq_conta_correspondente = r.sequencial_conta_corrente), false) AS fora,
                         coalesce(u.baixado, 0) = 1
                           OR (t.sequencial_titulo_receber IS NOT NULL AND t.data_baixa IS NOT NULL) AS baixado,
                         CASE WHEN t.sequencial_titulo_receber IS NULL THEN NULL
                              WHEN t.data_baixa IS NOT NULL THEN 0
                              ELSE greatest(round(t.valor - coalesce(t.abatimento, 0) - coalesce(s.soma, 0), 2), 0) END AS aberto,
                         coalesce(nullif(p.fator_limite_pago_retorno, 0), 10) AS fator OFFSET 0) v
                CROSS JOIN LATERAL (
                  SELECT v.operacao,
                         CASE WHEN v.operacao IS NULL AND v.credito IS NULL THEN current_date ELSE v.credito END AS credito,
                         CASE WHEN v.parcial AND v.desconto > 0 THEN v.pago ELSE coalesce(u.bruto, 0) END AS bruto,
                         NOT v.baixado AND coalesce(u.ins_receb, 0) = 1 AS recebe OFFSET 0) w
                CROSS JOIN LATERAL (
                  SELECT CASE WHEN a.id_arquivo_retorno IS NULL THEN 'X'
                              WHEN coalesce(a.processado, 0) = 1 THEN 'P'
                              -- A stored line of another title or return than it is booked for touches
                              -- the rows of another line of the batch: line by line.
                              WHEN a.sequencial_titulo_receber IS DISTINCT FROM u.titulo
                                   OR a.sequencial_retorno IS DISTINCT FROM u.retorno THEN 'K'
                              WHEN v.fora THEN 'F'
                              WHEN d.sequencial_retorno IS NOT NULL THEN 'D'
                              -- The returned instruction comes first, and the database refuses it.
                              WHEN coalesce(u.ins_instr, 0) = 1
                                   AND (t.sequencial_titulo_receber IS NULL OR u.instr IS NULL
                                        OR ic.codigo_instrucao_cobranca IS NULL) THEN 'K'
                              WHEN w.recebe AND (v.pago <= 0 OR v.desconto < 0 OR v.acrescimo < 0 OR v.aberto IS NULL
                                                 OR v.pago > v.fator * v.aberto OR w.bruto > v.aberto) THEN 'E'
                              WHEN v.baixado THEN 'J'
                              WHEN NOT w.recebe THEN 'N'
                              ELSE 'L' END AS estado OFFSET 0) e
               ORDER BY u.n OFFSET 0) q
              OFFSET 0) k;

      -- A line whose instruction the database refuses fails there, line by line; so goes a
      -- batch with a line stored for another title.
      IF v_separa THEN
        RAISE EXCEPTION 'linhas uma a uma';
      END IF;

      SELECT oid::bigint::integer INTO v_usuario FROM pg_roles WHERE rolname = session_user;

      -- Each kind of row is written only where some line of the batch has one.
      IF v_recusadas > 0 THEN
        UPDATE praxo_fin.arquivo_retorno a SET situacao = 'R', rejeitado = 1
          FROM unnest(v_linhas) l
         WHERE l.estado IN ('F', 'D') AND a.id_arquivo_retorno = l.id AND a.id_arquivo_retorno = ANY (p_id_arquivo_retorno);
      END IF;

      IF v_devolvidas > 0 THEN
        INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
               codigo_instrucao_cobranca, data, usuario, sequencial_retorno, complemento, observacao)
        SELECT l.k_instr, l.titulo, l.instr, current_date, v_usuario, l.retorno, left(coalesce(l.complemento, '-'), 100),
               left(l.obs, 1024)
          FROM unnest(v_linhas) l WHERE l.estado IN ('J', 'N', 'L') AND l.k_instr IS NOT NULL;
      END IF;

      IF v_liquidadas > 0 THEN
        INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, origem, codigo_historico, valor,
               sequencial_conta_corrente, data, documento, codigo_especie_movimento, codigo_empresa)
        SELECT l.k_mov, 'R', l.historico, l.pago, l.conta, coalesce(l.credito, l.operacao), l.numero, l.especie, l.empresa
          FROM unnest(v_linhas) l WHERE l.estado = 'L';
        INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber,
               sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, valor_liquido,
               acrescimo1, conta_acrescimo1, desconto1, conta_desconto1, usuario)
        SELECT l.k_rec, l.titulo, l.k_mov, l.tipo_baixa, coalesce(l.operacao, l.credito), l.bruto, l.pago,
               l.acrescimo, CASE WHEN l.acrescimo = 0 THEN NULL ELSE l.conta_acr END,
               CASE WHEN l.parcial THEN 0 ELSE l.desconto END,
               CASE WHEN l.parcial OR l.desconto = 0 THEN NULL ELSE l.conta_desc END,
               trim(session_user)
          FROM unnest(v_linhas) l WHERE l.estado = 'L';
      END IF;

      -- The abatement belongs to its line's own receipt.
      IF v_abatidas > 0 THEN
        INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
               codigo_instrucao_cobranca, data, usuario, sequencial_retorno, complemento)
        SELECT l.k_abat, l.titulo, l.instr_abat, current_date, v_usuario, l.retorno,
               left(trim_scale(round(l.desconto, 2))::text, 100)
          FROM unnest(v_linhas) l WHERE l.abatimento;
        INSERT INTO praxo_fin.relac_abatimento_cobranca (id_relac_abatimento_cobranca,
               sequencial_instrucao_receber, id_recebimento_titulo)
        SELECT l.k_relac, l.k_abat, l.k_rec FROM unnest(v_linhas) l WHERE l.abatimento;
      END IF;

      -- Every line of the title in the return takes the line's state; the line itself (one of
      -- them) is processed. Each line's own are looked up by its return and title, then written
      -- through their keys. Line by line (kept apart from the join), so that an index is
      -- searched for both keys, whatever the table's statistics say: a table grown and emptied
      -- looks as costly to search for a batch's titles as to read whole, and a plan for the
      -- whole batch may then read all of the return's lines once per title.
      SELECT array_agg(x.id_arquivo_retorno), array_agg(l.situacao), array_agg(x.id_arquivo_retorno = l.id)
        INTO v_alvos, v_situacoes, v_proprias
        FROM unnest(v_linhas) l
       CROSS JOIN LATERAL (SELECT a.id_arquivo_retorno FROM praxo_fin.arquivo_retorno a
                            WHERE a.sequencial_retorno = l.retorno AND a.sequencial_titulo_receber = l.titulo
                           OFFSET 0) x
       WHERE l.estado IN ('J', 'N', 'L');
      UPDATE praxo_fin.arquivo_retorno a
         SET situacao = u.situacao,
             processado = CASE WHEN u.propria THEN 1 ELSE a.processado END,
             rejeitado = CASE WHEN u.propria THEN 0 ELSE a.rejeitado END
        FROM unnest(v_alvos, v_situacoes, v_proprias) AS u(id, situacao, propria)
       WHERE a.id_arquivo_retorno = u.id AND a.id_arquivo_retorno = ANY (v_alvos);

      -- The title, in one write: the bank's number where it had none; of an open title the
      -- correspondent's number and portfolio, the bank's identifier and the return to the
      -- collection portfolio; settled once its receipts cover its value.
      UPDATE praxo_fin.titulo_receber t
         SET numero_titulo_banco =
               CASE WHEN coalesce(l.atualiza, 0) = 1 AND t.data_baixa IS NULL
                         AND (t.numero_titulo_banco IS NULL OR t.numero_titulo_banco = '.')
                    THEN l.nosso ELSE t.numero_titulo_banco END,
             nosso_numero_bcocorrespondente =
               CASE WHEN NOT l.baixado AND t.nosso_numero_bcocorrespondente IS NULL AND t.data_baixa IS NULL
                         AND (t.nosso_numero_bcocorrespondente IS DISTINCT FROM l.nn_corr
                              OR t.carteira_retorno_banco IS DISTINCT FROM l.carteira)
                    THEN l.nn_corr ELSE t.nosso_numero_bcocorrespondente END,
             carteira_retorno_banco =
               CASE WHEN NOT l.baixado AND t.nosso_numero_bcocorrespondente IS NULL AND t.data_baixa IS NULL
                         AND (t.nosso_numero_bcocorrespondente IS DISTINCT FROM l.nn_corr
                              OR t.carteira_retorno_banco IS DISTINCT FROM l.carteira)
                    THEN l.carteira ELSE t.carteira_retorno_banco END,
             identificador_titulo_banco =
               CASE WHEN NOT l.baixado AND t.identificador_titulo_banco IS NULL AND l.ident IS NOT NULL
                    THEN l.ident ELSE t.identificador_titulo_banco END,
             retornado_carteira_cobranca =
               CASE WHEN NOT l.baixado THEN coalesce(l.ret_carteira, t.retornado_carteira_cobranca)
                    ELSE t.retornado_carteira_cobranca END,
             usuario_retorno_carteira = CASE WHEN NOT l.baixado THEN trim(session_user) ELSE t.usuario_retorno_carteira END,
             data_retorno_carteira = CASE WHEN NOT l.baixado THEN LOCALTIMESTAMP(0) ELSE t.data_retorno_carteira END,
             data_baixa = CASE WHEN l.quita THEN coalesce(l.operacao, l.credito) ELSE t.data_baixa END,
             valor_recebido = CASE WHEN l.quita THEN coalesce(t.valor_recebido, 0) + l.pago ELSE t.valor_recebido END,
             codigo_tipo_baixa = CASE WHEN l.quita THEN coalesce(l.tipo_baixa, t.codigo_tipo_baixa)
                                      ELSE t.codigo_tipo_baixa END,
             usuario_baixa = CASE WHEN l.quita THEN trim(session_user) ELSE t.usuario_baixa END
        -- What the title lacked less the receipt just booked (stored to the cent), as its
        -- receipts now add up.
        FROM (SELECT l.*, l.estado = 'L' AND round(l.resto - round(l.bruto, 2), 2) <= 0 AS quita
                FROM unnest(v_linhas) l) l
       WHERE t.sequencial_titulo_receber = l.titulo
         AND t.sequencial_titulo_receber = ANY (p_sequencial_titulo_receber)
         AND l.estado IN ('J', 'N', 'L')
         AND (NOT l.baixado
              OR (coalesce(l.atualiza, 0) = 1 AND t.data_baixa IS NULL
                  AND (t.numero_titulo_banco IS NULL OR t.numero_titulo_banco = '.')));
    EXCEPTION WHEN OTHERS THEN
      -- Not for a batch, or refused as a whole: nothing of it stays, and each line goes on its own.
      v_uma_a_uma := true;
    END;
  END IF;

  IF NOT v_uma_a_uma THEN
    -- Each line's answer, as booked together: read from the lines in one statement.
    RETURN QUERY
      SELECT l.n::integer, CASE WHEN l.estado = 'L' THEN l.k_rec END, l.erro,
             CASE WHEN l.estado IN ('F', 'D', 'J', 'L') THEN l.estado END, l.motivo
        FROM unnest(v_linhas) l ORDER BY l.n;
    RETURN;
  END IF;
  FOR i IN 1 .. v_total LOOP
    o_linha := i;
    SELECT * INTO v_feita
      FROM pkg_retorno.processa_linha(p_id_arquivo_retorno[i], p_atualiza_nosso_numero[i], p_nosso_numero[i],
             p_sequencial_titulo_receber[i], p_baixado[i], p_nosso_numero_bcocorrespondente[i],
             p_carteira_retorno_banco[i], p_identificador_titulo_banco[i], p_retorna_tit_carteira_cobranca[i],
             p_situacao[i], p_sequencial_retorno[i], p_insere_instrucao[i], p_instrucao_retornada[i],
             p_complemento[i], p_obs_instrucao[i], p_data_operacao[i], p_data_credito[i],
             p_insere_recebimento_fatura[i], p_codigo_tipo_baixa[i], p_liquidacao_parcial[i], p_valor_desconto[i],
             p_valor_pago[i], p_insere_instrucao_abatimento[i], p_valor_bruto[i], p_valor_acrescimo[i],
             p_conta_acrescimo1[i], p_conta_desconto1[i], p_insere_recebimento[i], p_codigo_historico[i],
             p_sequencial_conta_corrente[i], p_numero_titulo[i], p_codigo_especie_movimento[i],
             p_codigo_empresa[i], p_instrucao_abatimento_cobranca[i]);
    o_recebimento := v_feita.o_recebimento;
    o_erro := v_feita.o_erro;
    o_baixa := v_feita.o_baixa;
    o_motivo := v_feita.o_motivo;
    RETURN NEXT;
  END LOOP;
END;
$$;
