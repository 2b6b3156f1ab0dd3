-- Collection instructions (register, write off, change due date, grant rebate, protest...)
-- and the codes each bank gives them in its files, and the instructions recorded on titles.

CREATE SCHEMA pkg_instrucao_cobranca;

CREATE TABLE praxo_fin.instrucao_cobranca (
  codigo_instrucao_cobranca  integer PRIMARY KEY,
  descricao                  varchar(100) NOT NULL,
  -- 1: a command the company sends in remittances; 0: an event the bank returns.
  gera_remessa               smallint DEFAULT 0,
  -- Which title column the instruction changes ('A' abatement, 'V' due date...).
  campo_modificacao          char(1),
  -- 'S' subtracts its amount from the title's value.
  tipo                       char(1)
);

-- A bank's code of an instruction, and what the return processing does with it.
CREATE TABLE praxo_fin.instrucao_banco (
  id_instrucao_banco             bigint PRIMARY KEY,
  codigo_instrucao_cobranca      integer NOT NULL REFERENCES praxo_fin.instrucao_cobranca,
  codigo_banco                   integer NOT NULL REFERENCES praxo_fin.banco,
  codigo_instrucao               integer NOT NULL,   -- the bank's occurrence or command code
  -- 1: the bank's occurrence settles the title (payment).
  liquida_titulo                 smallint DEFAULT 0,
  retorna_tit_carteira_cobranca  smallint DEFAULT 0,
  tipo_cobranca1                 integer,
  tipo_cobranca2                 integer
);

CREATE SEQUENCE praxo_fin.sq_instrucao_banco;
CREATE INDEX instrucao_banco_codigo ON praxo_fin.instrucao_banco (codigo_banco, codigo_instrucao);
CREATE INDEX instrucao_banco_instrucao ON praxo_fin.instrucao_banco (codigo_instrucao_cobranca);

-- Instructions recorded on a title (sent, or returned by the bank).
CREATE TABLE praxo_fin.instrucao_titulo (
  sequencial_instrucao_receber  bigint PRIMARY KEY,
  sequencial_titulo_receber     bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  codigo_instrucao_cobranca     integer NOT NULL REFERENCES praxo_fin.instrucao_cobranca,
  data                          timestamp NOT NULL,
  usuario                       integer,
  sequencial_retorno            bigint,
  complemento                   varchar(100),
  observacao                    varchar(1024)
);

CREATE SEQUENCE praxo_fin.sq_instrucao_titulo;

-- Translates between a collection instruction and a bank's code for it:
--   'RET': the bank's returned occurrence code -> the instruction it stands for;
--   'REM': the instruction -> the code the bank expects in a remittance.
-- 0 when the bank has no such code.
CREATE FUNCTION pkg_instrucao_cobranca.troca_instrucao_cobranca(
    p_banco integer, p_instrucao integer, p_sentido text) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
    CASE upper(p_sentido)
      WHEN 'RET' THEN (SELECT ib.codigo_instrucao_cobranca
                         FROM praxo_fin.instrucao_banco ib
                         JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = ib.codigo_instrucao_cobranca
                        WHERE ib.codigo_banco = p_banco
                          AND ib.codigo_instrucao = p_instrucao
                          AND coalesce(ic.gera_remessa, 0) = 0
                        ORDER BY ib.id_instrucao_banco
                        LIMIT 1)
      WHEN 'REM' THEN (SELECT ib.codigo_instrucao
                         FROM praxo_fin.instrucao_banco ib
                         JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = ib.codigo_instrucao_cobranca
                        WHERE ib.codigo_banco = p_banco
                          AND ib.codigo_instrucao_cobranca = p_instrucao
                          AND coalesce(ic.gera_remessa, 0) = 1
                        ORDER BY ib.id_instrucao_banco
                        LIMIT 1)
    END, 0)
$$;
