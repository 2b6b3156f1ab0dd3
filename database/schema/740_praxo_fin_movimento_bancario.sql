-- Bank movements: one row per credit or debit on a bank account (a settlement by bank,
-- a return's credit, a cheque issued). Receipts and payments point at the movement that
-- carried their money.
CREATE TABLE praxo_fin.movimento_bancario (
  sequencial_movimento_bancario  bigint PRIMARY KEY,
  sequencial_conta_corrente      bigint REFERENCES praxo_fin.conta_corrente,
  codigo_empresa                 integer,
  origem                         varchar(1),        -- 'R' return, 'M' manual, ...
  codigo_historico               integer,
  codigo_especie_movimento       varchar(5),        -- 'CHE' cheques, ...
  documento                      varchar(40),
  nominal                        varchar(100),      -- payee of a cheque
  data                           date NOT NULL,
  valor                          numeric(15,2) NOT NULL DEFAULT 0,
  observacao                     varchar(400),
  imprime                        integer NOT NULL DEFAULT 0,
  recibo                         integer NOT NULL DEFAULT 0,
  usuario                        varchar(60) DEFAULT current_user,
  data_inclusao                  timestamp DEFAULT now()
);

CREATE SEQUENCE praxo_fin.sq_movimento_bancario;
CREATE INDEX movimento_bancario_conta ON praxo_fin.movimento_bancario (sequencial_conta_corrente, data);
CREATE INDEX movimento_bancario_documento
  ON praxo_fin.movimento_bancario (sequencial_conta_corrente, codigo_especie_movimento, documento);
CREATE INDEX recebimento_titulo_movimento ON praxo_fin.recebimento_titulo (sequencial_movimento_bancario);

-- A receipt's additions and discounts come in two of each, each with its accounting
-- account (NULL when the amount is 0), as the settlement screens and the return
-- processing write them. The receipt's key column is sequencial_recebimento_titulo.
ALTER TABLE praxo_fin.recebimento_titulo
  ADD COLUMN acrescimo1             numeric(15,2) DEFAULT 0,
  ADD COLUMN acrescimo2             numeric(15,2) DEFAULT 0,
  ADD COLUMN desconto1              numeric(15,2) DEFAULT 0,
  ADD COLUMN desconto2              numeric(15,2) DEFAULT 0,
  ADD COLUMN conta_acrescimo1       bigint,
  ADD COLUMN conta_acrescimo2       bigint,
  ADD COLUMN conta_desconto1        bigint,
  ADD COLUMN conta_desconto2        bigint,
  ADD COLUMN sequencial_cheque_pre  bigint,
  ADD COLUMN usuario                varchar(60);
