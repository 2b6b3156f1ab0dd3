-- Barcode types of a bank and their field tables: which column of a payment instruction
-- receives which slice of a boleto's barcode (tipo 0) or typeable line (tipo 1).
CREATE TABLE praxo_fin.tipo_codbar (
  id_tipo_codbar       bigint PRIMARY KEY,
  codigo_banco         integer NOT NULL REFERENCES praxo_fin.banco,
  descricao            varchar(60),
  codigo_barra_padrao  smallint DEFAULT 0    -- 1: the bank's default type
);

CREATE SEQUENCE praxo_fin.sq_tipo_codbar;
CREATE INDEX tipo_codbar_banco ON praxo_fin.tipo_codbar (codigo_banco);
-- At most one default type per bank.
CREATE UNIQUE INDEX tipo_codbar_padrao ON praxo_fin.tipo_codbar (codigo_banco) WHERE codigo_barra_padrao = 1;

CREATE TABLE praxo_fin.config_boleto (
  sequencial_config_boleto  bigint PRIMARY KEY,
  id_tipo_codbar            bigint NOT NULL REFERENCES praxo_fin.tipo_codbar,
  codigo_banco              integer,          -- filled by a copy to another bank; no reader uses it
  ordem                     integer,
  descricao                 varchar(60),
  nome_campo                varchar(30) NOT NULL,
  posicao                   integer NOT NULL CHECK (posicao >= 1),
  tamanho                   integer NOT NULL CHECK (tamanho >= 1),
  tipo                      smallint NOT NULL DEFAULT 0 CHECK (tipo IN (0, 1))  -- 0 barcode, 1 typeable line
);

CREATE SEQUENCE praxo_fin.sq_config_boleto;
CREATE INDEX config_boleto_tipo ON praxo_fin.config_boleto (id_tipo_codbar, tipo, ordem);

CREATE VIEW praxo_fin.v_config_boleto AS
SELECT c.sequencial_config_boleto, c.id_tipo_codbar, c.codigo_banco, c.ordem, c.descricao, c.nome_campo,
       c.posicao, c.tamanho, c.tipo,
       CASE c.tipo WHEN 0 THEN 'Código Barra' ELSE 'Linha Digitável' END AS descricao_tipo
  FROM praxo_fin.config_boleto c;
