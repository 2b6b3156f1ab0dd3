-- What the payable-title editor reports of a title's payments beyond the payment rows: the
-- payment's settlement kind, quotation, observation and creation time; reversed payments with the reversal
-- that undid them; payments through an invoice; cancelled electronic payments and cancelled
-- settlements; advances that paid a title; conversions of payable titles.
ALTER TABLE praxo_fin.pagamento_titulo
  ADD COLUMN codigo_tipo_baixa  integer,
  ADD COLUMN valor_cotacao      numeric(15,6) DEFAULT 0,
  ADD COLUMN observacao         varchar(400),
  ADD COLUMN data_criacao       timestamp(0) DEFAULT LOCALTIMESTAMP(0);

-- A reversal of payments: the bank movement it generated, its day and user. The payments
-- it undid leave pagamento_titulo and are kept, as they were, in estorno_pagamento_titulo.
CREATE TABLE praxo_fin.estorno_pagamento (
  id_estorno_pagamento           bigint PRIMARY KEY,
  sequencial_movimento_bancario  bigint REFERENCES praxo_fin.movimento_bancario,
  data                           date NOT NULL,
  usuario                        varchar(60) DEFAULT current_user,
  data_criacao                   timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE SEQUENCE praxo_fin.sq_estorno_pagamento;

CREATE TABLE praxo_fin.estorno_pagamento_titulo (
  id_estorno_pagamento_titulo    bigint PRIMARY KEY,
  id_estorno_pagamento           bigint NOT NULL REFERENCES praxo_fin.estorno_pagamento ON DELETE CASCADE,
  sequencial_titulo_pagar        bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  sequencial_movimento_bancario  bigint REFERENCES praxo_fin.movimento_bancario,  -- of the reversed payment
  data_pagamento                 date NOT NULL,
  codigo_tipo_baixa              integer,
  valor                          numeric(15,2) NOT NULL,
  codigo_indice                  integer,
  valor_cotacao                  numeric(15,6) DEFAULT 0,
  acrescimo1                     numeric(15,2) DEFAULT 0,
  acrescimo2                     numeric(15,2) DEFAULT 0,
  desconto1                      numeric(15,2) DEFAULT 0,
  desconto2                      numeric(15,2) DEFAULT 0,
  observacao                     varchar(400),
  usuario                        varchar(60),
  data_criacao                   timestamp(0)
);
CREATE SEQUENCE praxo_fin.sq_estorno_pagamento_titulo;
CREATE INDEX estorno_pagamento_titulo_titulo ON praxo_fin.estorno_pagamento_titulo (sequencial_titulo_pagar);

-- A payable title paid through an invoice of titles.
CREATE TABLE praxo_fin.pagamento_fatura (
  id_pagamento_fatura      bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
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
CREATE INDEX pagamento_fatura_titulo ON praxo_fin.pagamento_fatura (sequencial_titulo_pagar);

-- An electronic payment cancelled after it was sent: who cancelled it and when.
CREATE TABLE praxo_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor  bigint PRIMARY KEY,
  sequencial_pagamento              bigint REFERENCES praxo_fin.pagamento_eletronico,
  id_titulo_pagar_modalidade        bigint,
  sequencial_titulo_pagar           bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  retorno                           char(1),   -- E sent, O OK, R rejected, F finished
  data_baixa                        date,
  usuario                           varchar(60) DEFAULT current_user,
  data                              timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);

-- A settlement cancelled: of a payable ('P') or receivable title, by document key.
CREATE TABLE praxo_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida  bigint PRIMARY KEY,
  tipo                               char(1) NOT NULL,
  id_documento                       bigint NOT NULL,
  data_baixa                         date,
  valor                              numeric(15,2) DEFAULT 0,
  usuario                            varchar(60) DEFAULT current_user,
  data_criacao                       timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX historico_cancelamento_liquida_documento ON praxo_fin.historico_cancelamento_liquida (tipo, id_documento);

-- An advance title that paid (part of) another payable title.
CREATE TABLE praxo_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento  bigint PRIMARY KEY,
  sequencial_titulo_pagar            bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  sequencial_titulo_adiantamento     bigint NOT NULL REFERENCES praxo_fin.titulo_pagar,
  data_baixa                         date,
  valor_pago                         numeric(15,2) NOT NULL DEFAULT 0
);

-- A conversion of payable titles: origin titles replaced by destination titles.
CREATE TABLE praxo_fin.conversao_titulo_pagar (
  id_conversao_titulo_pagar  bigint PRIMARY KEY,
  codigo_empresa             integer NOT NULL,
  data                       date NOT NULL,
  valor                      numeric(15,2) DEFAULT 0
);

CREATE TABLE praxo_fin.item_conversao_pagar (
  id_item_conversao_pagar    bigint PRIMARY KEY,
  id_conversao_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.conversao_titulo_pagar ON DELETE CASCADE,
  sequencial_titulo_origem   bigint REFERENCES praxo_fin.titulo_pagar,
  sequencial_titulo_destino  bigint REFERENCES praxo_fin.titulo_pagar,
  valor                      numeric(15,2) DEFAULT 0
);
