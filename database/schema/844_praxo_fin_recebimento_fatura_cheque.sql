-- Settlement rows besides the bank receipts: a single title settled at once ("A Vista",
-- payroll discount, cancellation, conversion), and received pre-dated cheques with the
-- receipt of each title they pay and the link between both; the settled titles a
-- promissory note stands for.

-- The receipt table comes with the return processing; the screens add their columns.
ALTER TABLE praxo_fin.recebimento_fatura
  ALTER COLUMN sequencial_recebimento_fatura SET DEFAULT nextval('praxo_fin.sq_recebimento_fatura'),
  ADD COLUMN observacao            varchar(512),
  -- The conversion whose origin title this row settles (kind of type 'V').
  ADD COLUMN sequencial_conversao  bigint,
  ADD COLUMN usuario               varchar(60) DEFAULT session_user;
CREATE INDEX recebimento_fatura_data ON praxo_fin.recebimento_fatura (data);

CREATE SEQUENCE praxo_fin.sq_cheque_pre;

CREATE TABLE praxo_fin.cheque_pre (
  sequencial_cheque_pre      bigint PRIMARY KEY,
  sequencial_cobranca        bigint,
  codigo_cliente             bigint REFERENCES praxo_fin.cliente,
  codigo_empenho             varchar(30),
  codigo_tipo_baixa          integer,
  codigo_banco               integer,
  codigo_agencia             varchar(10),
  numero_conta               varchar(20),
  numero_cheque              varchar(10),
  tipo_pessoa                char(1) DEFAULT 'F',
  cpf                        varchar(14),
  valor                      numeric(15,2) NOT NULL DEFAULT 0,
  valor_baixado              numeric(15,2) DEFAULT 0,
  data                       date NOT NULL,
  vencimento_original        date,
  vencimento                 date,
  data_devolucao             date,
  numero_cobranca            numeric(15) DEFAULT 0,
  acrescimo                  numeric(15,2) DEFAULT 0,
  desconto                   numeric(15,2) DEFAULT 0,
  codigo_empresa             integer,
  sequencial_agencia         bigint,
  portador                   varchar(60),
  codigo_representante       bigint,
  codigo_empresa_local       integer,
  sequencial_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente,
  sequencial_especie_titulo  bigint,
  codigo_barra               varchar(30)
);
CREATE INDEX cheque_pre_data ON praxo_fin.cheque_pre (data);

CREATE VIEW praxo_fin.v_cheque_pre AS
  SELECT c.*, b.nome AS banco, cl.razao_social AS cliente, e.codigo_especie, e.descricao AS descricao_especie
    FROM praxo_fin.cheque_pre c
    LEFT JOIN praxo_fin.banco b ON b.codigo_banco = c.codigo_banco
    LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = c.codigo_cliente
    LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = c.sequencial_especie_titulo;

CREATE SEQUENCE praxo_fin.sq_recebimento_titulo_cheque;

CREATE TABLE praxo_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque  bigint PRIMARY KEY,
  sequencial_titulo_receber     bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  codigo_tipo_baixa             integer,
  valor_bruto                   numeric(15,2) NOT NULL DEFAULT 0,
  valor_liquido                 numeric(15,2) NOT NULL DEFAULT 0,
  acrescimo1                    numeric(15,2) DEFAULT 0,
  acrescimo2                    numeric(15,2) DEFAULT 0,
  desconto1                     numeric(15,2) DEFAULT 0,
  desconto2                     numeric(15,2) DEFAULT 0,
  conta_acrescimo1              bigint,
  conta_acrescimo2              bigint,
  conta_desconto1               bigint,
  conta_desconto2               bigint,
  data                          timestamp NOT NULL
);
CREATE INDEX recebimento_titulo_cheque_titulo ON praxo_fin.recebimento_titulo_cheque (sequencial_titulo_receber);

-- Every receipt of a title whatever settled it: bank receipts, single settlements ("A Vista"
-- and the like) and cheque receipts. What a title still lacks and whether it is settled are
-- counted over this one list, so a receipt of one kind is never left out of the other.
CREATE VIEW praxo_fin.v_recebimentos_titulo AS
  SELECT sequencial_titulo_receber, sequencial_recebimento_titulo AS ordem, data, codigo_tipo_baixa,
         valor_bruto, valor_liquido
    FROM praxo_fin.recebimento_titulo
  UNION ALL
  SELECT sequencial_titulo_receber, sequencial_recebimento_fatura, data, codigo_tipo_baixa,
         valor_bruto, valor_liquido
    FROM praxo_fin.recebimento_fatura
  UNION ALL
  SELECT sequencial_titulo_receber, id_recebimento_titulo_cheque, data::date, codigo_tipo_baixa,
         valor_bruto, valor_liquido
    FROM praxo_fin.recebimento_titulo_cheque;

-- The remittance's open amount counts every receipt, as valor_aberto does.
CREATE OR REPLACE VIEW praxo_fin.v_valor_recebido_titulo (sequencial_titulo_receber, valor_bruto) AS
  SELECT sequencial_titulo_receber::bigint, valor_bruto::numeric FROM praxo_fin.v_recebimentos_titulo;

CREATE SEQUENCE praxo_fin.sq_link_recebimento_cheque;

CREATE TABLE praxo_fin.link_recebimento_cheque (
  id_link_recebimento_cheque    bigint PRIMARY KEY,
  id_recebimento_titulo_cheque  bigint NOT NULL REFERENCES praxo_fin.recebimento_titulo_cheque ON DELETE CASCADE,
  sequencial_cheque_pre         bigint NOT NULL REFERENCES praxo_fin.cheque_pre ON DELETE CASCADE
);
CREATE INDEX link_recebimento_cheque_cheque ON praxo_fin.link_recebimento_cheque (sequencial_cheque_pre);
CREATE INDEX link_recebimento_cheque_recebimento ON praxo_fin.link_recebimento_cheque (id_recebimento_titulo_cheque);

-- Settled titles (their bank receipts) a promissory note stands for.
CREATE SEQUENCE praxo_fin.sq_link_recebimento_nota;
CREATE TABLE praxo_fin.link_recebimento_nota (
  id_link_recebimento_nota   bigint PRIMARY KEY DEFAULT nextval('praxo_fin.sq_link_recebimento_nota'),
  sequencial_titulo_receber  bigint NOT NULL REFERENCES praxo_fin.titulo_receber ON DELETE CASCADE,
  id_recebimento_titulo      bigint NOT NULL REFERENCES praxo_fin.recebimento_titulo ON DELETE CASCADE
);
CREATE INDEX link_recebimento_nota_titulo ON praxo_fin.link_recebimento_nota (sequencial_titulo_receber);
