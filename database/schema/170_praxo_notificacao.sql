-- Notifications left for the outside e-mail sender: one row per recipient, attachments
-- beside it. The library only writes them; delivery reads the rows whose enviado is 0.
CREATE SCHEMA praxo_rh;

CREATE TABLE praxo.processo_notificacao (
  id_processo_notificacao numeric(10) PRIMARY KEY,
  descricao               varchar(100),
  remetente_default       varchar(200)
);

CREATE TABLE praxo.auto_texto (
  id_auto_texto           numeric(10) PRIMARY KEY,
  id_processo_notificacao numeric(10) REFERENCES praxo.processo_notificacao,
  assunto                 varchar(200),
  mensagem                text
);

ALTER TABLE praxo_ven.entidade ADD COLUMN codigo_entidade numeric(15);

CREATE SEQUENCE praxo_ven.sq_entidade_email;
CREATE TABLE praxo_ven.entidade_email (
  id_entidade_email numeric(15) PRIMARY KEY,
  id_entidade       numeric(15) NOT NULL REFERENCES praxo_ven.entidade,
  tipo_mail         varchar(2),
  email             varchar(200) NOT NULL
);

-- Employees by database user, for the sender addresses of the composer.
CREATE TABLE praxo_rh.funcionario (
  id_funcionario numeric(10) PRIMARY KEY,
  id_entidade    numeric(15) REFERENCES praxo_ven.entidade,
  username       varchar(60)
);

CREATE SEQUENCE praxo.sq_notificacao;
CREATE TABLE praxo.notificacao (
  id_notificacao          numeric(15) PRIMARY KEY,
  id_processo_notificacao numeric(10),
  data_criacao            timestamp(0) NOT NULL,
  usuario_criacao         varchar(60),
  tipo                    varchar(1) NOT NULL,
  remetente               varchar(200) NOT NULL,
  destinatario            varchar(2000) NOT NULL,
  assunto                 varchar(500),
  mensagem                text,
  enviado                 smallint NOT NULL DEFAULT 0,
  tabela                  varchar(60),
  chave                   varchar(100),
  codigo_empresa          numeric(5)
);

CREATE SEQUENCE praxo.sq_notificacao_anexo;
CREATE TABLE praxo.notificacao_anexo (
  id_notificacao_anexo numeric(15) PRIMARY KEY,
  id_notificacao       numeric(15) NOT NULL REFERENCES praxo.notificacao,
  anexo                bytea,
  nome_arquivo         varchar(260) NOT NULL
);
