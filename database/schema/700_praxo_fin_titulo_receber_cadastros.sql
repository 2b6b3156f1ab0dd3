-- Registers the receivable-title screens read: title species, agents, currencies and their
-- rates, commitments and their groups, cost objects, ledger accounts of the unified chart,
-- the accounting parameters, the companies a user may access, and the configuration and
-- company columns of the title rules.

-- Configuration switches of the title screens.
ALTER TABLE praxo.config_praxo
  ADD COLUMN moeda_nacional                integer DEFAULT 1,
  ADD COLUMN moeda_estrangeira1            integer,
  ADD COLUMN moeda_estrangeira2            integer,
  ADD COLUMN utiliza_academico             smallint DEFAULT 0,   -- 1: origin "M" (Mensalidades)
  ADD COLUMN plano_contas_unificado        smallint DEFAULT 0,   -- 1: the commitment is a ledger account
  ADD COLUMN utiliza_empresa_local         smallint DEFAULT 0,   -- 1: accounts belong to the local company
  ADD COLUMN utiliza_replicacao_dados      smallint DEFAULT 0,   -- 1: a saved title keeps its company
  ADD COLUMN calculo_faturamento           varchar(20),
  ADD COLUMN utiliza_emitente_titulo       smallint DEFAULT 1,
  ADD COLUMN conta_corrente_titulo_receber smallint DEFAULT 1,
  ADD COLUMN controla_lucro_perda          smallint DEFAULT 0,
  ADD COLUMN codigo_cooperativa            integer DEFAULT 0,
  ADD COLUMN filtra_agente_titulo_receber  smallint DEFAULT 0;

-- Currencies and their daily rates.
CREATE TABLE praxo_fin.indice (
  codigo_indice  integer PRIMARY KEY,
  descricao      varchar(60) NOT NULL,
  mascara        varchar(30),
  cifra          varchar(5)
);

CREATE TABLE praxo_fin.indice_cotacao (
  codigo_indice  integer NOT NULL REFERENCES praxo_fin.indice,
  data           date NOT NULL,
  valor          numeric(15,6) NOT NULL,
  PRIMARY KEY (codigo_indice, data)
);

-- Rate of a currency on a day: the latest rate on or before it; 1 for the national
-- currency; 0 when there is none.
CREATE FUNCTION praxo_fin.valor_indice(p_indice numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN p_indice = (SELECT moeda_nacional FROM praxo.config_praxo WHERE id = 1) THEN 1
              ELSE coalesce((SELECT c.valor FROM praxo_fin.indice_cotacao c
                              WHERE c.codigo_indice = p_indice AND c.data <= p_data
                              ORDER BY c.data DESC LIMIT 1), 0)
         END
$$;

-- The company's currency.
ALTER TABLE praxo_fis.empresa ADD COLUMN codigo_indice integer DEFAULT 1;

-- Title species (duplicata, nota promissória ...).
CREATE TABLE praxo_fin.especie_titulo (
  sequencial_especie_titulo  bigint PRIMARY KEY,
  codigo_especie             varchar(5) NOT NULL UNIQUE,
  descricao                  varchar(60) NOT NULL
);
CREATE SEQUENCE praxo_fin.sq_especie_titulo;

-- Customers and agents point at their entity, whose "ativa" says whether they may be used.
ALTER TABLE praxo_fin.cliente ADD COLUMN id_entidade numeric(15) REFERENCES praxo_ven.entidade;

CREATE TABLE praxo_fin.representante (
  codigo_representante  bigint PRIMARY KEY,
  razao_social          varchar(100) NOT NULL,
  id_entidade           numeric(15) REFERENCES praxo_ven.entidade
);

CREATE TABLE praxo_fin.cliente_representante (
  codigo_cliente        bigint NOT NULL REFERENCES praxo_fin.cliente,
  codigo_representante  bigint NOT NULL REFERENCES praxo_fin.representante,
  PRIMARY KEY (codigo_cliente, codigo_representante)
);

-- Commitments (or, with the unified chart, ledger accounts) and their groups: "R" receipts,
-- "I" non-operating, others for payables.
CREATE TABLE praxo_ger.grupo_empenho (
  codigo_grupo_empenho  integer PRIMARY KEY,
  descricao             varchar(60) NOT NULL,
  tipo                  char(1) NOT NULL
);

CREATE TABLE praxo_ger.empenho (
  codigo_empenho            varchar(30) PRIMARY KEY,
  descricao                 varchar(100) NOT NULL,
  codigo_grupo_empenho      integer REFERENCES praxo_ger.grupo_empenho,
  ativo                     smallint DEFAULT 1,
  tipo_empenho_financeiro   smallint DEFAULT 1
);

CREATE TABLE praxo_ger.objeto_custo (
  codigo_objeto_custo  varchar(30) PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  ativo                smallint DEFAULT 1
);

-- Ledger accounts of the unified chart, per company, and the branch list of a company.
CREATE TABLE praxo_fis.conta_contabil (
  codigo_conta_contabil  bigint PRIMARY KEY,
  codigo_empresa         integer NOT NULL,
  conta                  varchar(30) NOT NULL,
  descricao              varchar(100),
  codigo_conta_pai       bigint REFERENCES praxo_fis.conta_contabil,
  possui_centro_custo    smallint DEFAULT 0
);

CREATE TABLE praxo_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil  bigint NOT NULL REFERENCES praxo_fis.conta_contabil,
  codigo_objeto_custo    varchar(30) NOT NULL REFERENCES praxo_ger.objeto_custo,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

CREATE TABLE praxo_fis.filial (
  codigo_empresa         integer NOT NULL,
  codigo_empresa_filial  integer NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

CREATE SCHEMA pkg_conta_contabil;

-- 1 when the account has child accounts (entries go only to the last level).
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_conta numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM praxo_fis.conta_contabil f WHERE f.codigo_conta_pai = p_conta)
              THEN 1 ELSE 0 END
$$;

-- Accounting parameters by name (numeric value valor_n, text valor_c).
CREATE TABLE praxo_fis.parametro_contabil (
  nome     varchar(60) PRIMARY KEY,
  valor_n  numeric(15,4),
  valor_c  varchar(200)
);

-- Per-company parameters of the title screens.
ALTER TABLE praxo_fin.parametros
  ADD COLUMN codigo_especie_cobranca       bigint DEFAULT 0,
  ADD COLUMN juros_mora                    numeric(9,4) DEFAULT 0,
  ADD COLUMN obrig_aprov_receber_manuais   smallint DEFAULT 0,
  ADD COLUMN obrigatorio_objeto_custo      smallint DEFAULT 0,
  ADD COLUMN enviar_email_boleto           smallint DEFAULT 0,
  ADD COLUMN id_auto_texto                 numeric(10);

-- Employees: whether they see every title and may change titles of other origins.
ALTER TABLE praxo_rh.funcionario
  ADD COLUMN visualizar_titulo_receber  smallint DEFAULT 1,
  ADD COLUMN alterar_titulo             varchar(1) DEFAULT '0';

-- Banks that collect through a correspondent, and the account a correspondent account
-- hands its titles to.
ALTER TABLE praxo_fin.banco ADD COLUMN banco_correspondente smallint DEFAULT 0;
ALTER TABLE praxo_fin.conta_corrente ADD COLUMN seq_conta_correspondente bigint REFERENCES praxo_fin.conta_corrente;

-- Companies a database user may access. A user without rows accesses every company.
CREATE TABLE praxo.usuario_empresa (
  username        varchar(60) NOT NULL,
  codigo_empresa  integer NOT NULL,
  PRIMARY KEY (username, codigo_empresa)
);

CREATE FUNCTION praxo.permissao_empresa(p_empresa numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM praxo.usuario_empresa u WHERE u.username = session_user::text)
                OR EXISTS (SELECT 1 FROM praxo.usuario_empresa u
                            WHERE u.username = session_user::text AND u.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END
$$;

CREATE VIEW praxo.empresas_permitidas AS
  SELECT e.codigo_empresa FROM praxo_fis.empresa e WHERE praxo.permissao_empresa(e.codigo_empresa) = 1;
