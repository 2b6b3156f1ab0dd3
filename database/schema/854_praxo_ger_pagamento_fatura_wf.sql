-- Invoice payments waiting for their approval workflow ('P' pending): the title's payment
-- history lists them apart from the approved ones. A bank movement is reconciled with the
-- statement when its situation is 'C'.
CREATE TABLE praxo_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf   bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  situacao                 char(1) NOT NULL DEFAULT 'P',
  data                     date NOT NULL,
  codigo_tipo_baixa        integer,
  valor_bruto              numeric(15,2) NOT NULL DEFAULT 0,
  acrescimo                numeric(15,2) DEFAULT 0,
  desconto                 numeric(15,2) DEFAULT 0,
  valor_liquido            numeric(15,2) NOT NULL DEFAULT 0,
  observacao               varchar(400),
  usuario                  varchar(60) DEFAULT current_user,
  data_criacao             timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX pagamento_fatura_wf_titulo ON praxo_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

ALTER TABLE praxo_fin.movimento_bancario ADD COLUMN situacao char(1);
