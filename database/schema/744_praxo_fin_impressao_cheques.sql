-- Cheque printing: where each field of a cheque lies on the bank's form, the payment-file
-- columns the bank register edits, the receipt and commitment of a cheque movement, the
-- amounts of each payment a cheque carries, and the per-screen list of cheques to print.

-- Bank register: header, payment-file and cheque-layout columns, with the values a new
-- bank takes. Lines and columns count from 1, as the text printer counts them.
ALTER TABLE praxo_fin.banco
  ADD COLUMN home_page                     varchar(100),
  ADD COLUMN numero_inicial_remessa_pagfor varchar(5) DEFAULT '1',
  ADD COLUMN digito_impressora_cheque      varchar(2),
  ADD COLUMN quantidade_linhas             integer DEFAULT 0,
  ADD COLUMN largura                       integer DEFAULT 0,
  ADD COLUMN quantidade_cheques            integer DEFAULT 0,
  ADD COLUMN impressao_oitavos             smallint DEFAULT 0,   -- 1: eight lines per inch
  ADD COLUMN linha_valor                   integer DEFAULT 0,
  ADD COLUMN coluna_valor                  integer DEFAULT 0,
  ADD COLUMN linha_extenso1                integer DEFAULT 0,
  ADD COLUMN coluna_extenso1               integer DEFAULT 0,
  ADD COLUMN linha_extenso2                integer DEFAULT 0,
  ADD COLUMN coluna_extenso2               integer DEFAULT 0,
  ADD COLUMN linha_nominal                 integer DEFAULT 0,
  ADD COLUMN coluna_nominal                integer DEFAULT 0,
  ADD COLUMN linha_data                    integer DEFAULT 0,
  ADD COLUMN coluna_data                   integer DEFAULT 0,
  ADD COLUMN linha_ano                     integer DEFAULT 0,
  ADD COLUMN coluna_ano                    integer DEFAULT 0,
  ADD COLUMN ano_quantidade_casas          smallint DEFAULT 4,
  ADD COLUMN linha_vencimento              integer,
  ADD COLUMN coluna_vencimento             integer,
  ADD COLUMN descricao_vencimento          varchar(30) DEFAULT 'BOM PARA ',
  ADD COLUMN coluna_valor_cheque2          integer DEFAULT 0,
  ADD COLUMN coluna_extenso1_cheque2       integer DEFAULT 0,
  ADD COLUMN coluna_extenso2_cheque2       integer DEFAULT 0,
  ADD COLUMN coluna_nominal_cheque2        integer DEFAULT 0,
  ADD COLUMN coluna_data_cheque2           integer DEFAULT 0,
  ADD COLUMN coluna_ano_cheque2            integer DEFAULT 0,
  ADD COLUMN coluna_valor_cheque3          integer DEFAULT 0,
  ADD COLUMN coluna_extenso1_cheque3       integer DEFAULT 0,
  ADD COLUMN coluna_extenso2_cheque3       integer DEFAULT 0,
  ADD COLUMN coluna_nominal_cheque3        integer DEFAULT 0,
  ADD COLUMN coluna_data_cheque3           integer DEFAULT 0,
  ADD COLUMN coluna_ano_cheque3            integer DEFAULT 0,
  ADD COLUMN taxa                          numeric(9,4),
  ADD COLUMN endereco                      varchar(100),
  ADD COLUMN cidade                        varchar(60),
  ADD COLUMN cep                           varchar(9),
  ADD COLUMN sequencial_conta_garantida    bigint,
  ADD COLUMN incide_fluxo                  smallint,
  ADD COLUMN sequencial_conta_cobranca     bigint;

-- 1: the cheque prints its amount in figures before the amount in words.
ALTER TABLE praxo_fin.parametros ADD COLUMN imprimir_valor_extenso smallint DEFAULT 0;

-- 1: cheque receipts cover only payable titles that name their bank.
ALTER TABLE praxo.config_praxo ADD COLUMN obrigatorio_banco_pagar smallint DEFAULT 0;

-- A cheque movement asks for a receipt, and one that pays no title names its commitment.
ALTER TABLE praxo_fin.movimento_bancario
  ADD COLUMN imprime_recibo  smallint DEFAULT 0,
  ADD COLUMN codigo_empenho  varchar(30);

-- What each payment of a title was made of, as receipts add it up.
ALTER TABLE praxo_fin.pagamento_titulo
  ADD COLUMN valor_bruto    numeric(15,2) DEFAULT 0,
  ADD COLUMN acrescimo1     numeric(15,2) DEFAULT 0,
  ADD COLUMN acrescimo2     numeric(15,2) DEFAULT 0,
  ADD COLUMN desconto1      numeric(15,2) DEFAULT 0,
  ADD COLUMN desconto2      numeric(15,2) DEFAULT 0,
  ADD COLUMN valor_liquido  numeric(15,2) DEFAULT 0;
CREATE INDEX pagamento_titulo_movimento ON praxo_fin.pagamento_titulo (sequencial_movimento_bancario);

-- The payee's street number and the ledger accounts the issued-cheque listing shows.
ALTER TABLE praxo_mat.fornecedor
  ADD COLUMN numero                 varchar(10),
  ADD COLUMN codigo_conta_contabil  bigint;
ALTER TABLE praxo_fin.cliente ADD COLUMN codigo_conta_contabil bigint;

-- The cheques a cheque screen has in hand. Each open screen takes its own list number, so
-- two screens (of one login or of two) never see or drop each other's rows; the screen
-- deletes its rows when it closes.
CREATE SEQUENCE praxo_fin.sq_work_cheque_lista;
CREATE TABLE praxo_fin.work_cheque (
  id_lista                       bigint NOT NULL,
  documento                      varchar(10) NOT NULL,
  nominal                        varchar(40),
  valor                          numeric(12,2) NOT NULL,
  imprime                        smallint,            -- 1 in the print list, 0 printed since the screen opened
  recibo                         smallint,
  sequencial_movimento_bancario  bigint NOT NULL,
  sequencial_conta_corrente      bigint NOT NULL,
  data                           date,
  backend_pid                    integer NOT NULL DEFAULT pg_backend_pid(),
  PRIMARY KEY (id_lista, sequencial_movimento_bancario)
);
CREATE INDEX ak_work_cheque_documento ON praxo_fin.work_cheque (id_lista, documento);

-- The titles a cheque pays, as its receipt names them: species-number of each title (the
-- bank's number when it has one), or the commitment of a cheque that pays none.
CREATE FUNCTION praxo_fin.f_titulos_pagos_cheque(p_movimento numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
           (SELECT string_agg(coalesce(e.codigo_especie || '-', '')
                              || CASE WHEN coalesce(trim(t.numero_titulo_banco), '') IN ('', '.', '-')
                                      THEN trim(t.numero_titulo) ELSE trim(t.numero_titulo_banco) END,
                              ', ' ORDER BY t.numero_titulo, t.sequencial_titulo_pagar)
              FROM praxo_fin.pagamento_titulo p
              JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
              LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
             WHERE p.sequencial_movimento_bancario = p_movimento AND p.sequencial_titulo_pagar > 0),
           (SELECT g.descricao FROM praxo_fin.movimento_bancario m
              JOIN praxo_ger.empenho g ON g.codigo_empenho = m.codigo_empenho
             WHERE m.sequencial_movimento_bancario = p_movimento),
           '')::varchar
$$;

-- The printout of a cheque run, kept aside until its numbers are committed: recorded in the
-- transaction that numbers the cheques, so that an aside printout a stopped run left is told
-- by the database (its row committed: the numbers are booked) and not by its contents.
CREATE TABLE praxo_fin.impressao_cheque_arquivo (
  arquivo_provisorio         text PRIMARY KEY,     -- the aside file the printout is kept in
  arquivo                    text NOT NULL,        -- where it goes once the numbers are committed
  sequencial_conta_corrente  bigint NOT NULL,
  data_impressao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);

COMMENT ON TABLE praxo_fin.impressao_cheque_arquivo IS 'Aside printouts of cheque runs whose numbers were committed';
