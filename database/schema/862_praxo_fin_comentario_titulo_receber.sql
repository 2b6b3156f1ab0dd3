-- Collection follow-up comments of a receivable title, and the sales parameters that
-- decide who may delete them.
CREATE TABLE praxo_fin.comentario_titulo_receber (
  id_comentario_titulo_receber  bigint PRIMARY KEY,
  sequencial_titulo_receber     bigint NOT NULL REFERENCES praxo_fin.titulo_receber ON DELETE CASCADE,
  data_ocorrencia               timestamp(0) NOT NULL,
  data_prox_ocorrencia          date,
  comentario                    text,
  usuario                       varchar(60),
  id_ocorrencia_titulo_receber  bigint,
  sequencial_cheque_pre         bigint
);
CREATE SEQUENCE praxo_fin.sq_comentario_titulo_receber;
CREATE INDEX comentario_titulo_receber_titulo ON praxo_fin.comentario_titulo_receber (sequencial_titulo_receber);

ALTER TABLE praxo_ven.parametros
  ADD COLUMN bo_permite_usuario_excluir  smallint DEFAULT 0,   -- 1: a user may delete own comments
  ADD COLUMN bo_permite_outros_excluir   smallint DEFAULT 0;   -- 1: listed collection users may delete any

-- The collection users of a company.
CREATE TABLE praxo_ven.parametros_usuario_cobranca (
  codigo_empresa  integer NOT NULL,
  usuario         varchar(60) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);
