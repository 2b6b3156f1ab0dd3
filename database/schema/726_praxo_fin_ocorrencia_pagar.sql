-- Occurrences of a payable title: the kinds (whether they need a complement and of which
-- type, what they change on the title) and the history of a title.
CREATE TABLE praxo_fin.ocorrencia_pagar (
  id_ocorrencia_pagar  integer PRIMARY KEY,
  descricao            varchar(60) NOT NULL,
  complemento          smallint DEFAULT 0,   -- 1: the kind needs a complement
  tipo_complemento     char(1),              -- D date, C characters, V value, N number
  campo_modificacao    char(1),              -- U title number, R bank number, G, A rebate, ...
  tipo_modificacao     char(1),              -- A add
  atualiza_titulo      smallint DEFAULT 0,   -- 1: the kind changes the title
  permissao            smallint DEFAULT 1    -- 0: no user may record it
);

CREATE TABLE praxo_fin.historico_ocorrencia (
  id_historico_ocorrencia  bigint PRIMARY KEY,
  id_ocorrencia_pagar      integer NOT NULL REFERENCES praxo_fin.ocorrencia_pagar,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  data                     date NOT NULL,
  usuario                  varchar(60),
  complemento              varchar(100),
  observacao               varchar(1024),
  data_criacao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  sequencial_nota_entrada  bigint,
  origem                   char(1)
);
CREATE SEQUENCE praxo_fin.sq_historico_ocorrencia;
CREATE INDEX historico_ocorrencia_titulo ON praxo_fin.historico_ocorrencia (sequencial_titulo_pagar);

ALTER TABLE praxo_rh.funcionario ADD COLUMN permite_excluir_ocorrencia smallint DEFAULT 0;

CREATE SCHEMA pkg_ocorrencia_pagar;

-- 1 when the session user may record occurrences of that kind.
CREATE FUNCTION pkg_ocorrencia_pagar.permissao_usuario(p_ocorrencia numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT o.permissao FROM praxo_fin.ocorrencia_pagar o WHERE o.id_ocorrencia_pagar = p_ocorrencia), 0)::integer
$$;
