-- Occurrences of a payable title: the kinds (what an occurrence changes on the title) and
-- the history of a title.
CREATE TABLE praxo_fin.ocorrencia_pagar (
  codigo_ocorrencia   integer PRIMARY KEY,
  descricao           varchar(60) NOT NULL,
  tipo_complemento    char(1),    -- N number, D date, T text
  campo_modificacao   char(1),    -- A rebate, V due date, ...
  tipo_modificacao    char(1),    -- A add
  atualiza_titulo     smallint DEFAULT 0
);

CREATE TABLE praxo_fin.historico_ocorrencia (
  id_historico_ocorrencia  bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  codigo_ocorrencia        integer NOT NULL REFERENCES praxo_fin.ocorrencia_pagar,
  complemento              varchar(100),
  data                     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario                  varchar(60) DEFAULT current_user
);
CREATE SEQUENCE praxo_fin.sq_historico_ocorrencia;
CREATE INDEX historico_ocorrencia_titulo ON praxo_fin.historico_ocorrencia (sequencial_titulo_pagar);
