-- A supplier's bank account in the register, the default payee account of its payment
-- instructions, and the bank accounts of an entity (a supplier's entity may hold several;
-- the first active one is the fallback payee bank).
ALTER TABLE praxo_mat.fornecedor
  ADD COLUMN id_entidade                numeric(15) REFERENCES praxo_ven.entidade,
  ADD COLUMN codigo_banco               integer,
  ADD COLUMN codigo_agencia             numeric(10),
  ADD COLUMN digito_agencia             varchar(2),
  ADD COLUMN conta_corrente_fornecedor  numeric(20),
  ADD COLUMN digito_conta_corrente      varchar(3);

CREATE SEQUENCE praxo_fin.sq_conta_corrente_entidade;

CREATE TABLE praxo_fin.conta_corrente_entidade (
  id_conta_corrente_entidade  bigint PRIMARY KEY DEFAULT nextval('praxo_fin.sq_conta_corrente_entidade'),
  id_entidade                 numeric(15) NOT NULL REFERENCES praxo_ven.entidade,
  codigo_banco                integer NOT NULL,
  codigo_agencia              numeric(10),
  digito_agencia              varchar(2),
  conta_corrente              numeric(20),
  digito_conta                varchar(3),
  ativa                       smallint NOT NULL DEFAULT 1
);

CREATE INDEX conta_corrente_entidade_entidade ON praxo_fin.conta_corrente_entidade (id_entidade);
