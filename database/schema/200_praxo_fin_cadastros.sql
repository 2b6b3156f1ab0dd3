-- Finance registers the collection side reads: banks, agencies, bank accounts, collection
-- portfolios and kinds, bank-history codes, settlement types, the per-company financial
-- parameters and the customers. This is the core of the finance schema; the remittance and
-- payables sides add their own columns with ALTER TABLE in files of their own.

-- Helpers shared by the finance statements -------------------------------------------------

-- The digits of a text, every other character dropped; NULL when there is none, so that a
-- number built from it never matches anything.
CREATE FUNCTION praxo.so_numero(p_texto text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT nullif(regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g'), '') $$;

-- A stored code read as a number when it is one (blanks around it allowed), NULL otherwise.
-- Oracle compared such codes with an implicit TO_NUMBER that failed on the first letter; a
-- code that is not a number simply matches no number here.
CREATE FUNCTION praxo.texto_para_numero(p_texto text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN p_texto ~ '^\s*[+-]?[0-9]+\s*$' THEN btrim(p_texto)::numeric END $$;

-- How the title screens turn daily interest and fines into amounts.
ALTER TABLE praxo.config_praxo
  ADD COLUMN calculo_mora  varchar(10),   -- 'METODO_C': MORA_DIARIA is a percentage of VALOR
  ADD COLUMN calculo_multa varchar(10);

-- Banks -------------------------------------------------------------------------------------
CREATE TABLE praxo_fin.banco (
  codigo_banco                 integer PRIMARY KEY,
  nome                         varchar(60) NOT NULL,
  -- Export names of Tolvane_2's collection writer and reader used when the account names
  -- none; compared exactly (case and blanks count).
  remessa_cobranca_eletronica  varchar(100),
  retorno_cobranca_eletronica  varchar(100),
  -- Return file names must start with the prefix and carry the extension (without its dot).
  prefixo_retorno              varchar(20),
  extensao_retorno             varchar(10),
  numero_documento_boleto      char(1) DEFAULT 'T',
  local_pagamento              varchar(100),
  versao_leiaute_arquivo       varchar(5),
  versao_leiaute_lote          varchar(5),
  densidade_gravacao           varchar(5),
  observacao_boleto            varchar(302),
  seq_conta_corrente_default   bigint
);

COMMENT ON TABLE praxo_fin.banco IS 'Bank register: collection file names and settings per bank';

CREATE TABLE praxo_fin.agencia (
  sequencial_agencia  bigint PRIMARY KEY,
  codigo_banco        integer NOT NULL REFERENCES praxo_fin.banco,
  codigo_agencia      varchar(10) NOT NULL,
  digito              varchar(2),
  nome                varchar(60),
  cidade              varchar(60),
  uf                  char(2)
);

CREATE SEQUENCE praxo_fin.sq_agencia;
CREATE INDEX agencia_banco ON praxo_fin.agencia (codigo_banco);

-- Bank accounts -----------------------------------------------------------------------------
CREATE TABLE praxo_fin.conta_corrente (
  sequencial_conta_corrente       bigint PRIMARY KEY,
  codigo_empresa                  integer NOT NULL,
  sequencial_agencia              bigint NOT NULL REFERENCES praxo_fin.agencia,
  numero_conta                    bigint NOT NULL,
  digito                          varchar(2),
  nome                            varchar(60),
  ativa                           char(1) NOT NULL DEFAULT 'S' CHECK (ativa IN ('S', 'N')),
  -- The company's identification at the bank, as the banks echo it in their files.
  identificacao_empresa           varchar(30),
  identificacao_empresa_cobranca  varchar(30),
  codigo_empresa_banco            varchar(30),
  codigo_cedente                  varchar(20),
  digito_cedente                  varchar(2),
  posto_agencia                   varchar(10),
  -- Collection kind: 'S' own boleto engine, 'P' boleto web service.
  tipo_cobranca                   char(1) DEFAULT 'S',
  -- Import road: 'SM' own files, 'PM'/'PA' boleto web service.
  tipo_remessa                    varchar(2) DEFAULT 'SM',
  -- CNAB layout: 0 "240 Febraban", 1 "400", 2 "444", 3 "240 Autbank".
  layout_remessa                  smallint DEFAULT 1,
  layout_retorno                  smallint DEFAULT 1,
  utiliza_cobrebemx               smallint DEFAULT 0,
  -- Export names of the writer and reader of this account; empty: the bank's.
  remessa_cobranca_eletronica     varchar(100),
  retorno_cobranca_eletronica     varchar(100),
  valida_prefixo_ext_retorno      smallint DEFAULT 1,
  prefixo_retorno                 varchar(20),
  extensao_retorno                varchar(10),
  -- Account credited by the return when it is not this one.
  seq_conta_credito               bigint REFERENCES praxo_fin.conta_corrente,
  -- 'C' settle with the credit date, 'D' with the movement date.
  retorno_data_baixa_titulo       char(1) DEFAULT 'C',
  -- 'P' the amount in the file, 'A' the title's open amount.
  valor_liquidar_retorno          char(1) DEFAULT 'P',
  cobranca_caucionada             smallint DEFAULT 0,
  tipo_cobranca_caucionada        char(1) DEFAULT 'C',
  dias_credito_caucionada         integer DEFAULT 0,
  numero_boleto                   numeric(20) DEFAULT 1,
  nosso_numero_ini                numeric(20),
  nosso_numero_fim                numeric(20),
  id_conta_plugboleto             varchar(60)
);

COMMENT ON TABLE praxo_fin.conta_corrente IS 'Bank accounts of the companies, with their collection return settings';

CREATE SEQUENCE praxo_fin.sq_conta_corrente;
CREATE INDEX conta_corrente_agencia ON praxo_fin.conta_corrente (sequencial_agencia);
CREATE INDEX conta_corrente_numero ON praxo_fin.conta_corrente (numero_conta);

-- Portfolios and collection kinds (the agreement with the bank) ---------------------------
CREATE TABLE praxo_fin.carteira (
  codigo_carteira     bigint PRIMARY KEY,
  descricao           varchar(100),
  -- 0 simple, 1 pledged, 2 discounted, 3 vendor, 4 linked.
  tipo_cobranca       smallint DEFAULT 0,
  -- 0 the bank prints the boleto, 1 the company does.
  imprime_boleto      smallint DEFAULT 1,
  carteira_impressao  varchar(10),
  carteira_remessa    varchar(10),
  variacao            varchar(10),
  dias_protesto       integer DEFAULT 0,
  dias_devolucao      integer DEFAULT 0,
  instrucao_1         varchar(5),
  instrucao_2         varchar(5),
  especie_boleto      varchar(10),
  prefixo_boleto      varchar(20)
);

CREATE SEQUENCE praxo_fin.sq_carteira;

CREATE TABLE praxo_fin.especie_cobranca (
  id_especie_cobranca           bigint PRIMARY KEY,
  descricao                     varchar(100),
  tipo                          varchar(2) DEFAULT 'CO',   -- 'CO': collection, gets boletos
  codigo_banco                  integer REFERENCES praxo_fin.banco,
  codigo_carteira               bigint REFERENCES praxo_fin.carteira,
  sequencial_especie_titulo     bigint,
  codigo_empenho                varchar(30),
  percentual_mora_diaria        numeric(9,4) DEFAULT 0,
  multa                         numeric(9,4) DEFAULT 0,
  impressao_vencimento_fat      char(1) DEFAULT 'O',
  nao_emite_boleto_faturamento  smallint DEFAULT 0,
  codigo_instrucao_cobranca     integer,
  cobranca_eletronica           smallint DEFAULT 1,
  meio_pagamento_sefaz          smallint,
  id_convenio_plugboleto        varchar(60)
);

CREATE SEQUENCE praxo_fin.sq_especie_cobranca;

-- Settlement rules of an account per portfolio: which account is credited, with which
-- history and settlement type.
CREATE TABLE praxo_fin.conta_corrente_retorno (
  id_conta_corrente_retorno    bigint PRIMARY KEY,
  sequencial_conta_corrente    bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  codigo_carteira              bigint REFERENCES praxo_fin.carteira,
  codigo_tipo_baixa            integer,
  sequencial_conta_liquidacao  bigint REFERENCES praxo_fin.conta_corrente,
  codigo_historico_bancario    integer,
  codigo_carteira_banco        varchar(10),
  -- 'T' match the title's portfolio, 'B' match the portfolio the bank returns.
  criterio_carteira            char(1) DEFAULT 'T'
);

CREATE SEQUENCE praxo_fin.sq_conta_corrente_retorno;
CREATE INDEX conta_corrente_retorno_conta ON praxo_fin.conta_corrente_retorno (sequencial_conta_corrente);

-- Bank movements ----------------------------------------------------------------------------
CREATE TABLE praxo_fin.historico_bancario (
  codigo_historico_bancario  integer PRIMARY KEY,
  descricao                  varchar(60) NOT NULL,
  codigo_especie_movimento   varchar(10)
);

CREATE TABLE praxo_fin.tipo_baixa (
  codigo_tipo_baixa  integer PRIMARY KEY,
  descricao          varchar(60) NOT NULL,
  tipo               char(1)   -- 'C' post-dated cheque, 'B' bank, 'N' cancellation, 'F' payroll, 'D' cash, 'V' conversion
);

-- Per-company financial parameters ---------------------------------------------------------
CREATE TABLE praxo_fin.parametros (
  codigo_empresa                  integer PRIMARY KEY,
  codigo_historico                integer REFERENCES praxo_fin.historico_bancario,
  codigo_tipo_baixa               integer REFERENCES praxo_fin.tipo_baixa,
  sequencial_conta_corrente       bigint,
  banco_padrao                    integer,
  rec_acrescimo1                  numeric(15),   -- ledger account of surcharges
  rec_desconto1                   numeric(15),   -- ledger account of discounts
  -- 'T' do not settle, 'N' settle only when paid late, 'A' settle, surcharge as surcharge 1.
  tipo_acrescimo_cobranca         char(1),
  -- 'N' do not settle, 'D' discount 1, 'I' abatement instruction, 'P' partial liquidation.
  tipo_desconto_cobranca          char(1),
  instrucao_abatimento_cobranca   integer,
  tipo_baixa_desconto_duplicata   integer,
  diretorio_remessa               varchar(255),
  diretorio_retorno               varchar(255),
  parametros_cob_bloqueados       smallint DEFAULT 0
);

-- Customers ---------------------------------------------------------------------------------
CREATE TABLE praxo_fin.cliente (
  codigo_cliente  bigint PRIMARY KEY,
  razao_social    varchar(100) NOT NULL,
  nome_fantasia   varchar(60),
  tipo_pessoa     char(1) DEFAULT 'J' CHECK (tipo_pessoa IN ('F', 'J')),
  cgc             varchar(14),   -- CNPJ or CPF, digits only
  endereco        varchar(100),
  numero          varchar(10),
  complemento     varchar(60),
  bairro          varchar(60),
  cidade          varchar(60),
  uf              char(2),
  cep             varchar(8),
  email           varchar(200),
  ativo           smallint DEFAULT 1
);

CREATE SEQUENCE praxo_fin.sq_cliente;
