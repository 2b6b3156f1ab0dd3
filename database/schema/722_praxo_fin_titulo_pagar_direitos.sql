-- Who may use which payable species, the approval and visa records of a title, and the
-- settings the payable screens read: configuration, company parameters, employee rights
-- and the fixed local company of a user.
CREATE TABLE praxo_fin.especie_titulo_usuario (
  sequencial_especie_titulo  bigint NOT NULL REFERENCES praxo_fin.especie_titulo,
  usuario                    varchar(60) NOT NULL,   -- upper case
  PRIMARY KEY (sequencial_especie_titulo, usuario)
);

CREATE TABLE praxo_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao  bigint PRIMARY KEY,
  sequencial_titulo_pagar    bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  tipo                       char(1) NOT NULL CHECK (tipo IN ('A', 'V', 'R')),
  usuario                    varchar(60) NOT NULL,
  data                       timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
CREATE SEQUENCE praxo_fin.sq_titulo_pagar_aprovacao;
CREATE INDEX titulo_pagar_aprovacao_titulo ON praxo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo);

ALTER TABLE praxo.config_praxo
  ADD COLUMN aprovacao_pagamento  smallint DEFAULT 0;   -- 1: payable titles go through approval

ALTER TABLE praxo_fin.parametros
  ADD COLUMN codigo_empresa_local_tit_pagar  integer,
  ADD COLUMN dias_vencimento_futuro_pagar    integer DEFAULT 0,
  ADD COLUMN dias_minimo_vencimento          integer DEFAULT 0,
  ADD COLUMN altera_titulo_pagar             smallint DEFAULT 0;

ALTER TABLE praxo_rh.funcionario
  ADD COLUMN visualizar_titulo_pagar      smallint DEFAULT 1,
  ADD COLUMN alterar_distribuicao         smallint DEFAULT 0,
  ADD COLUMN permite_excluir_distrib_fin  smallint DEFAULT 0;

-- A user's fixed paying company per title company.
CREATE TABLE praxo_fin.parametro_local_cobranca (
  codigo_empresa        integer NOT NULL,
  usuario               varchar(60) NOT NULL,
  codigo_empresa_local  integer NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);
