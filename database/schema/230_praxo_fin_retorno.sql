-- Collection returns: one header row per return file, one row per detail line the reader
-- read, and the import and processing logs with their items and errors.

CREATE TABLE praxo_fin.retorno (
  sequencial_retorno         bigint PRIMARY KEY,
  codigo_banco               integer NOT NULL REFERENCES praxo_fin.banco,
  codigo_empresa             integer NOT NULL,
  data                       timestamp NOT NULL,
  nome_arquivo               varchar(255) DEFAULT '.',
  sequencial_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente,
  situacao_plugboleto        varchar(30),
  token_retorno_plugboleto   varchar(100),
  excluido                   smallint DEFAULT 0
);

COMMENT ON TABLE praxo_fin.retorno IS 'Collection return files, one row per file imported';

CREATE SEQUENCE praxo_fin.sq_retorno;
CREATE INDEX retorno_empresa_banco_data ON praxo_fin.retorno (codigo_empresa, codigo_banco, data);

-- One detail line of a return as the reader read it, completed from the title and account
-- found for it. The keys of the title and accounts are 0 when none was found, so they
-- carry no foreign keys. A line is written once by the import and once more when it is
-- processed (its state and marks, in no index): half of each page is left free for that
-- second version, so that it stays in its page and writes no index.
CREATE TABLE praxo_fin.arquivo_retorno (
  id_arquivo_retorno           bigint PRIMARY KEY,
  sequencial_retorno           bigint NOT NULL REFERENCES praxo_fin.retorno ON DELETE CASCADE,
  linha                        integer,
  codigo_empresa               integer,
  codigo_empresa_banco         numeric(20),
  identificacao_empresa        varchar(30),
  seu_numero                   varchar(30),
  nosso_numero                 varchar(30),
  nosso_numero_correspondente  varchar(30),
  numero_titulo                varchar(30),
  sequencial_titulo_receber    bigint DEFAULT 0,
  sequencial_conta_corrente    bigint DEFAULT 0,
  sequencial_conta_original    bigint DEFAULT 0,
  numero_conta_corrente        varchar(20),
  digito_conta_corrente        varchar(2),
  numero_agencia               varchar(10),
  digito_agencia               varchar(2),
  carteira_banco               numeric(10),
  carteira_titulo              numeric(10),
  tipo_cobranca1               integer,
  tipo_cobranca2               integer,
  codigo_ocorrencia            integer,
  descricao_ocorrencia         varchar(100),
  motivo_rejeicao              text,
  motivo_protesto              varchar(200),
  data_movimento               date,
  data_credito                 date,
  data_operacao                date,
  data_vencimento              date,
  vencido                      smallint DEFAULT 0,
  valor_pago                   numeric(15,2) DEFAULT 0,
  valor_despesa                numeric(15,2) DEFAULT 0,
  valor_encargos               numeric(15,2) DEFAULT 0,
  valor_acrescimo              numeric(15,2) DEFAULT 0,
  valor_desconto               numeric(15,2) DEFAULT 0,
  valor_bruto                  numeric(15,2) DEFAULT 0,
  valor_titulo                 numeric(15,2) DEFAULT 0,
  conta_acrescimo1             numeric(15),
  conta_desconto1              numeric(15),
  codigo_tipo_baixa            integer,
  codigo_historico             integer,
  codigo_especie_movimento     varchar(10),
  atualiza_nosso_numero        smallint DEFAULT 0,
  executa_ret_instrucao        smallint DEFAULT 0,
  executa_mov_bancario         smallint DEFAULT 0,
  rejeitado                    smallint DEFAULT 0,
  processado                   smallint DEFAULT 0,
  situacao                     char(1),            -- 'O' OK, 'R' rejected
  seleciona                    smallint DEFAULT 0,
  excluido                     smallint DEFAULT 0,
  conciliado                   char(1) DEFAULT 'S',
  complemento                  varchar(100),
  obs_importacao               varchar(1000),
  identificador_titulo_banco   numeric(20)
) WITH (fillfactor = 50);

CREATE SEQUENCE praxo_fin.sq_arquivo_retorno;
-- A title's lines, and among them a line already booked for the same payment (title and
-- occurrence first).
CREATE INDEX arquivo_retorno_titulo ON praxo_fin.arquivo_retorno (sequencial_titulo_receber, codigo_ocorrencia);

-- Import log of a return (one row per return) and what its processing counted.
CREATE TABLE praxo_fin.log_retorno (
  id_log_retorno      bigint PRIMARY KEY,
  sequencial_retorno  bigint NOT NULL REFERENCES praxo_fin.retorno ON DELETE CASCADE,
  data                timestamp NOT NULL,
  arquivo             varchar(255),
  estrutura           varchar(30),
  registros           integer DEFAULT 0,
  importados          integer DEFAULT 0,
  rejeitados          integer DEFAULT 0,
  processado          smallint DEFAULT 0,
  excluido            integer DEFAULT 0
);

CREATE SEQUENCE praxo_fin.sq_log_retorno;
CREATE INDEX log_retorno_retorno ON praxo_fin.log_retorno (sequencial_retorno);

CREATE TABLE praxo_fin.log_retorno_item (
  id_log_retorno_item        bigint PRIMARY KEY,
  id_log_retorno             bigint NOT NULL REFERENCES praxo_fin.log_retorno ON DELETE CASCADE,
  sequencial_titulo_receber  bigint,
  codigo_ocorrencia          integer,
  descricao_ocorrencia       varchar(100),
  data_vencimento            date,
  data_liquidacao            date,
  acrescimo                  numeric(15,2) DEFAULT 0,
  desconto                   numeric(15,2) DEFAULT 0,
  valor_titulo               numeric(15,2) DEFAULT 0,
  valor_pago                 numeric(15,2) DEFAULT 0,
  motivo                     varchar(1000),
  liquidado                  smallint DEFAULT 0,
  carteira_banco             numeric(10)
);

CREATE SEQUENCE praxo_fin.sq_log_retorno_item;
CREATE INDEX log_retorno_item_log ON praxo_fin.log_retorno_item (id_log_retorno);

-- Errors of a return: lines a reader could not take in, and lines the processing refused.
CREATE TABLE praxo_fin.log_retorno_erro (
  id_log_retorno_erro  bigint PRIMARY KEY,
  id_log_retorno       bigint NOT NULL REFERENCES praxo_fin.log_retorno ON DELETE CASCADE,
  linha                integer,
  mensagem             varchar(2000)
);

CREATE SEQUENCE praxo_fin.sq_log_retorno_erro;
CREATE INDEX log_retorno_erro_log ON praxo_fin.log_retorno_erro (id_log_retorno);
