-- The INSS payment codes of the GPS pages and the workstations' peripheral settings (the
-- serial barcode reader of the modality form).
CREATE SCHEMA praxo_pcp;

CREATE TABLE praxo_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss  bigint PRIMARY KEY,
  codigo                       integer NOT NULL UNIQUE,
  descricao                    varchar(400)
);

CREATE TABLE praxo_pcp.parametro_balanca (
  codigo_empresa         integer NOT NULL,
  estacao                varchar(60) NOT NULL,   -- workstation name, upper case
  porta_leitor           varchar(60),            -- "COM2", "/dev/ttyUSB0"
  bits_segundos_leitor   integer,
  bits_dados_leitor      integer,
  bits_parada_leitor     numeric(2,1),           -- 1, 1.5 or 2
  paridade_leitor        varchar(10),            -- "Nenhum", "Par", "Ímpar", "Marca", other: space
  controle_fluxo_leitor  varchar(10),            -- "Nenhum", "Hardware", "Software"
  PRIMARY KEY (codigo_empresa, estacao)
);
