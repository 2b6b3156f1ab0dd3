-- Homologation of the boleto settings of a bank account and collection kind: the row is
-- created when the homologation starts; HOMOLOGADO is '0' or empty while it runs.
CREATE SEQUENCE praxo_fin.sq_homologacao_boleto;

CREATE TABLE praxo_fin.homologacao_boleto (
  id_homologacao_boleto     numeric(15) PRIMARY KEY DEFAULT nextval('praxo_fin.sq_homologacao_boleto'),
  homologado                varchar(1),
  chave_boleto              text,          -- the settings in force, scrambled
  data_chave_boleto         timestamp(0),
  usuario_chave_boleto      varchar(30),
  versao_chave_boleto       varchar(10),
  versao_patch              varchar(30),
  id_especie_cobranca       numeric(15) NOT NULL,
  sequencial_conta_corrente numeric(15) NOT NULL,
  UNIQUE (id_especie_cobranca, sequencial_conta_corrente)
);
