-- The settlement lines of a settlement screen: one row per title being settled, with its
-- gross and net value, two additions and two discounts with their ledger accounts. Each
-- row belongs to the connection that wrote it (backend_pid), so every session has its own
-- lines and no screen creates or drops the table.
CREATE TABLE praxo_fin.work_recebimento (
  backend_pid                    integer NOT NULL DEFAULT pg_backend_pid(),
  sequencial_movimento_bancario  numeric NOT NULL,
  sequencial_cheque_pre          numeric NOT NULL,
  sequencial_titulo_receber      numeric NOT NULL,
  conta_acrescimo1               numeric,
  codigo_tipo_baixa              numeric(3),
  valor_bruto                    numeric(12,2),
  valor_liquido                  numeric(12,2),
  acrescimo1                     numeric(8,2),
  acrescimo2                     numeric(8,2),
  desconto1                      numeric(8,2),
  desconto2                      numeric(8,2),
  data                           date,
  conta_acrescimo2               numeric,
  conta_desconto1                numeric,
  conta_desconto2                numeric,
  observacao                     varchar(512),
  PRIMARY KEY (backend_pid, sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber)
);

COMMENT ON TABLE praxo_fin.work_recebimento IS 'Settlement lines of each session''s settlement screen';
