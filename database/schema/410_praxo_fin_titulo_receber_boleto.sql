-- The boleto messages printed for a receivable title: eight instruction lines and the whole
-- message as typed, one row per printing. The Banco Paulista remittance sends the latest
-- message of each title in its record 2.

CREATE TABLE praxo_fin.titulo_receber_boleto (
  sequencial_titulo_receber_boleto bigint PRIMARY KEY,
  sequencial_titulo_receber        bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  data_criacao                     timestamp NOT NULL DEFAULT localtimestamp,
  linha_instrucao_1                varchar(100),
  linha_instrucao_2                varchar(100),
  linha_instrucao_3                varchar(100),
  linha_instrucao_4                varchar(100),
  linha_instrucao_5                varchar(100),
  linha_instrucao_6                varchar(100),
  linha_instrucao_7                varchar(100),
  linha_instrucao_8                varchar(100),
  mensagem_completa                varchar(4000)
);

CREATE SEQUENCE praxo_fin.sq_titulo_receber_boleto;

CREATE INDEX titulo_receber_boleto_titulo ON praxo_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);
