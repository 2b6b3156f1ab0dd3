-- Collection parameters of an account and collection kind, with the registers a new row
-- creates, the side tables of secured collection, the general collection parameters of a
-- company and the homologation routines.

-- The role whose direct holders may open and close the general collection parameters.
-- It is cluster-wide, so it is created here when missing.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'praxo_admin') THEN
    CREATE ROLE praxo_admin NOLOGIN;
  END IF;
EXCEPTION
  WHEN duplicate_object OR unique_violation THEN NULL;
END
$$;

-- Account columns the parameter rows repeat and nothing created before.
ALTER TABLE praxo_fin.conta_corrente
  ADD COLUMN gerar_remessa_xml_nfe     smallint DEFAULT 0,
  ADD COLUMN id_auto_texto             numeric(15),
  ADD COLUMN email_notificacao         varchar(500),
  ADD COLUMN ignorar_prefixo_remessa   smallint DEFAULT 0,
  ADD COLUMN ignorar_extensao_remessa  smallint DEFAULT 0;

-- General collection parameters: the laser flag and the defaults of the homologation
-- test titles.
ALTER TABLE praxo_fin.parametros
  ADD COLUMN imprime_boleto_laser    smallint DEFAULT 1,
  ADD COLUMN n_prefixo_homolog       varchar(10),
  ADD COLUMN qt_titulos_homolog      integer,
  ADD COLUMN codigo_cliente_homolog  bigint,
  ADD COLUMN codigo_agente_homolog   bigint,
  ADD COLUMN codigo_moeda_homolog    integer,
  ADD COLUMN conta_contabil_homolog  varchar(30);

-- The name a text template is chosen by.
ALTER TABLE praxo.auto_texto ADD COLUMN nome varchar(100);

-- Who homologated an account's collection kind, and when.
ALTER TABLE praxo_fin.homologacao_boleto
  ADD COLUMN data_homologacao     timestamp(0),
  ADD COLUMN usuario_homologacao  varchar(30);

-- Portfolios of a bank, and collection kinds of an account.
CREATE SEQUENCE praxo_fin.sq_carteira_banco;
CREATE TABLE praxo_fin.carteira_banco (
  id_carteira_banco  bigint PRIMARY KEY,
  codigo_banco       integer NOT NULL REFERENCES praxo_fin.banco,
  codigo_carteira    bigint NOT NULL REFERENCES praxo_fin.carteira
);
CREATE INDEX carteira_banco_carteira ON praxo_fin.carteira_banco (codigo_banco, codigo_carteira);

CREATE SEQUENCE praxo_fin.sq_conta_corrente_especie;
CREATE TABLE praxo_fin.conta_corrente_especie (
  id_conta_corrente_especie  bigint PRIMARY KEY,
  codigo_empresa             integer,
  id_especie_cobranca        bigint NOT NULL REFERENCES praxo_fin.especie_cobranca,
  sequencial_conta_corrente  bigint NOT NULL REFERENCES praxo_fin.conta_corrente
);
CREATE INDEX conta_corrente_especie_conta ON praxo_fin.conta_corrente_especie (sequencial_conta_corrente);

-- Portfolios of secured collection of an account, with their days until credit.
CREATE SEQUENCE praxo_fin.sq_conta_carteira_caucionada;
CREATE TABLE praxo_fin.conta_carteira_caucionada (
  id_conta_carteira_caucionada  bigint PRIMARY KEY,
  sequencial_conta_corrente     bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  numero_carteira               bigint REFERENCES praxo_fin.carteira,
  dias_credito                  integer DEFAULT 0
);
CREATE INDEX conta_carteira_caucionada_conta ON praxo_fin.conta_carteira_caucionada (sequencial_conta_corrente);

-- The parameter row of a company, account and collection kind.
CREATE SEQUENCE praxo_fin.sq_parametros_cobranca;
CREATE TABLE praxo_fin.parametros_cobranca (
  sequencial_parametro_cobranca   bigint PRIMARY KEY,
  codigo_empresa                  integer NOT NULL,
  sequencial_conta_corrente       bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  codigo_carteira                 bigint,
  id_especie_cobranca             bigint,
  tipo_cobranca_conta             char(1) DEFAULT 'S',
  layout_remessa                  smallint DEFAULT 1,
  -- Convênio page
  descricao                       varchar(100),
  tipo_cobranca_carteira          smallint DEFAULT 0,
  imprime_boleto                  smallint DEFAULT 1,
  impressao_vencimento_fat        char(1) DEFAULT 'O',
  nao_emite_boleto_faturamento    smallint DEFAULT 0,
  carteira_impressao              varchar(10),
  carteira_remessa                varchar(10),
  instrucao_1                     varchar(5),
  instrucao_2                     varchar(5),
  dias_protesto                   integer DEFAULT 0,
  dias_devolucao                  integer DEFAULT 0,
  dias_receb_apos_vencimento      integer DEFAULT 180,
  variacao                        varchar(10),
  especie_boleto                  varchar(10),
  prefixo_boleto_carteira         varchar(20),
  identificacao_empresa_cobranca  varchar(30),
  identificacao_empresa           varchar(30),
  codigo_empresa_banco            varchar(30),
  especie_cobranca                bigint,
  codigo_empenho                  varchar(30),
  percentual_mora_diaria          numeric(9,4) DEFAULT 0,
  multa                           numeric(9,4) DEFAULT 0,
  codigo_instrucao_cobranca       integer,
  -- Boleto page
  numero_documento_boleto         char(1) DEFAULT 'T',
  posto_agencia                   varchar(10),
  aceite_cobranca                 varchar(1) DEFAULT 'N',
  uso_banco_cobranca              varchar(20),
  prefixo_boleto_conta            varchar(20),
  cip                             varchar(10),
  local_pagamento                 varchar(100),
  linha_digitavel_recib_pagador   smallint DEFAULT 0,
  codigo_operacao                 varchar(10),
  nosso_numero_ini                numeric(20),
  nosso_numero_fim                numeric(20),
  numero_boleto                   numeric(20) DEFAULT 1,
  quantidade_resta_msg            numeric(20),
  flag_mensagem                   smallint DEFAULT 1,
  nosso_numero_regra_padrao       smallint DEFAULT 1,
  codigo_cedente                  varchar(20),
  digito_cedente                  varchar(2),
  nome_beneficiario               varchar(100),
  codigo_convenio_pagamento       varchar(30),
  imprime_endereco_cedente        smallint DEFAULT 0,
  endereco                        varchar(100),
  numero                          varchar(10),
  bairro                          varchar(60),
  cidade                          varchar(60),
  uf                              char(2),
  cep                             varchar(10),
  imprime_sacador_avalista        smallint DEFAULT 0,
  sacador_avalista                varchar(100),
  tipo_pessoa_avalista            char(1) DEFAULT 'J',
  cpf_cnpj_avalista               varchar(20),
  boleto_responsabilidade         char(1) DEFAULT 'B',
  observacao_boleto               varchar(302),
  utiliza_observacao_boleto       smallint DEFAULT 1,
  gerar_obs_padrao_variaveis      smallint DEFAULT 0,
  -- Remessa page
  tipo_remessa                    varchar(2) DEFAULT 'SM',
  tipo_cnpj_remessa               varchar(1) DEFAULT 'E',
  numeracao_remessa_anual         smallint DEFAULT 0,
  remessa_cobranca_eletronica     varchar(100),
  prefixo_remessa                 varchar(20),
  extensao_remessa                varchar(10),
  ignorar_prefixo_remessa         smallint DEFAULT 0,
  ignorar_extensao_remessa        smallint DEFAULT 0,
  versao_leiaute_arquivo          varchar(5),
  versao_leiaute_lote             varchar(5),
  densidade_gravacao              varchar(5),
  diretorio_remessa_conta         varchar(255),
  gerar_remessa_xml_nfe           smallint DEFAULT 0,
  id_auto_texto                   numeric(15),
  email_notificacao               varchar(500),
  -- Retorno page
  seq_conta_credito               bigint,
  retorno_data_baixa_titulo       char(1) DEFAULT 'C',
  valor_liquidar_retorno          char(1) DEFAULT 'P',
  retorno_cobranca_eletronica     varchar(100),
  valida_prefixo_ext_retorno      smallint DEFAULT 1,
  prefixo_retorno                 varchar(20),
  extensao_retorno                varchar(10),
  cobranca_caucionada             smallint DEFAULT 0,
  tipo_cobranca_caucionada        char(1) DEFAULT 'C',
  dias_credito_caucionada         integer DEFAULT 0,
  -- Homologation
  id_conta_plugboleto             varchar(60),
  id_convenio_plugboleto          varchar(60),
  data_sincronizacao              timestamp(0),
  usuario_sincronizacao           varchar(30),
  nome_arquivo_sync               varchar(255),
  arquivo_sync                    text,
  passo1                          smallint DEFAULT 0,
  passo2                          smallint DEFAULT 0,
  passo3                          smallint DEFAULT 0,
  passo4                          smallint DEFAULT 0,
  passo5                          smallint DEFAULT 0,
  usuario_passo1                  varchar(30),
  usuario_passo2                  varchar(30),
  usuario_passo3                  varchar(30),
  usuario_passo4                  varchar(30),
  usuario_passo5                  varchar(30),
  data_passo1                     timestamp(0),
  data_passo2                     timestamp(0),
  data_passo3                     timestamp(0),
  data_passo4                     timestamp(0),
  data_passo5                     timestamp(0),
  sequencial_remessa              bigint,
  data_remessa                    timestamp(0),
  usuario_remessa                 varchar(30),
  nome_arquivo_remessa            varchar(255),
  sequencial_retorno              bigint,
  data_retorno                    timestamp(0),
  usuario_retorno                 varchar(30),
  nome_arquivo_retorno            varchar(255),
  termo_responsabilidade          smallint DEFAULT 0,
  data_termo                      timestamp(0),
  usuario_termo                   varchar(30),
  homologada                      smallint DEFAULT 0,
  usuario_homologacao             varchar(30),
  data_homologacao                timestamp(0),
  usuario_homolog                 varchar(30),
  data_homolog                    timestamp(0)
);
CREATE INDEX parametros_cobranca_empresa ON praxo_fin.parametros_cobranca (codigo_empresa);
CREATE INDEX parametros_cobranca_conta ON praxo_fin.parametros_cobranca (sequencial_conta_corrente, id_especie_cobranca);

-- The placeholders a boleto observation may hold, with what each becomes.
CREATE VIEW praxo_fin.v_variavel_observacao_boleto (campo, significado) AS
VALUES ('<numero nota>'::varchar(40), 'Número da primeira nota fiscal do título'::varchar(200)),
       ('<numero pedido>', 'Número do primeiro pedido do título'),
       ('<codigo cliente>', 'Código do cliente do título'),
       ('<codigo agente>', 'Código do agente do título'),
       ('<valor abatimento>', 'Valor do abatimento do título'),
       ('<valor_multa>', 'Valor da multa do título'),
       ('<dias protesto>', 'Dias para protesto'),
       ('<valor multa>', 'Valor da multa do título'),
       ('<multa>', 'Percentual de multa da espécie de cobrança'),
       ('<percentual multa>', 'Percentual de multa da espécie de cobrança'),
       ('<valor mora diaria>', 'Valor da mora diária do título'),
       ('<percentual mora diaria>', 'Percentual de mora diária do título'),
       ('<valor desconto>', 'Valor do desconto do título'),
       ('<percentual desconto>', 'Percentual de desconto do título'),
       ('<data desconto>', 'Data limite do desconto'),
       ('<data protesto>', 'Data do protesto');

-- Placeholders of the remittance file's prefix and extension: none are defined.
CREATE VIEW praxo_fin.v_variaveis_arq_remessa (campo, significado) AS
SELECT NULL::varchar(40), NULL::varchar(200) WHERE false;

CREATE SCHEMA pkg_parametros_cobranca;

-- Sets an account's collection kind homologated (1) or not (0), creating its row when
-- missing; the date and user of the homologation follow the flag.
CREATE PROCEDURE pkg_parametros_cobranca.pr_atualizahomologacaoboleto(
  p_sequencial_conta_corrente numeric, p_id_especie_cobranca numeric, p_homologada numeric)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE praxo_fin.homologacao_boleto
     SET homologado = p_homologada::text,
         data_homologacao = CASE WHEN p_homologada = 1 THEN localtimestamp(0) END,
         usuario_homologacao = CASE WHEN p_homologada = 1 THEN session_user::varchar END
   WHERE sequencial_conta_corrente = p_sequencial_conta_corrente
     AND id_especie_cobranca = p_id_especie_cobranca;
  IF NOT FOUND THEN
    INSERT INTO praxo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca, homologado,
                                              data_homologacao, usuario_homologacao)
    VALUES (p_sequencial_conta_corrente, p_id_especie_cobranca, p_homologada::text,
            CASE WHEN p_homologada = 1 THEN localtimestamp(0) END,
            CASE WHEN p_homologada = 1 THEN session_user::varchar END);
  END IF;
END
$$;

-- Deletes the open homologation test titles of an account and collection kind, with their
-- instructions and stored boletos.
CREATE PROCEDURE pkg_parametros_cobranca.excluititulohomolog(
  p_sequencial_conta_corrente numeric, p_id_especie_cobranca numeric)
LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS homolog_titulos (sequencial_titulo_receber bigint) ON COMMIT DROP;
  DELETE FROM homolog_titulos;
  INSERT INTO homolog_titulos
  SELECT t.sequencial_titulo_receber
    FROM praxo_fin.titulo_receber t
   WHERE t.homologacao = 1
     AND t.sequencial_conta_corrente = p_sequencial_conta_corrente
     AND t.id_especie_cobranca = p_id_especie_cobranca;
  DELETE FROM praxo_fin.instrucao_titulo WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM homolog_titulos);
  DELETE FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM homolog_titulos);
  DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM homolog_titulos);
END
$$;
