-- Electronic payments: the payment sent to the bank in one file, its items (payable titles)
-- and transfers, the paying account's parameters and the validation log of the generators.
CREATE TABLE praxo_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente   bigint PRIMARY KEY REFERENCES praxo_fin.conta_corrente,
  quantidade_aprovacao        integer DEFAULT 1,
  codigo_tipo_baixa           integer,
  codigo_especie_movimento    varchar(5),
  codigo_historico_bancario   integer,
  diretorio_arquivo_remessa   varchar(250),
  diretorio_arquivo_retorno   varchar(250),
  sequencial_paga_eletronico  integer          -- files generated for the account
);

CREATE TABLE praxo_fin.pagamento_eletronico (
  sequencial_pagamento       bigint PRIMARY KEY,
  codigo_empresa             integer NOT NULL,
  numero_pagamento           integer NOT NULL,
  data_pagamento             date NOT NULL,
  sequencial_conta_corrente  bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  tipo                       char(1) NOT NULL DEFAULT 'E',
  situacao                   char(1) NOT NULL DEFAULT 'A',   -- 'E' sent to the bank
  nome_arquivo               varchar(100),                    -- without folder and extension
  remessa_pix                smallint DEFAULT 0
);

CREATE SEQUENCE praxo_fin.sq_pagamento_eletronico;
CREATE INDEX pagamento_eletronico_data ON praxo_fin.pagamento_eletronico (data_pagamento);

CREATE TABLE praxo_fin.item_pagamento_eletronico (
  sequencial_item_pagamento   bigint PRIMARY KEY,
  sequencial_pagamento        bigint NOT NULL REFERENCES praxo_fin.pagamento_eletronico,
  sequencial_titulo_pagar     bigint NOT NULL REFERENCES praxo_fin.titulo_pagar,
  id_titulo_pagar_modalidade  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar_modalidade,
  retorno                     char(1)
);

CREATE SEQUENCE praxo_fin.sq_item_pagamento_eletronico;
CREATE INDEX item_pagamento_eletronico_pagamento ON praxo_fin.item_pagamento_eletronico (sequencial_pagamento);

-- A transfer to an account of another company of the group.
CREATE TABLE praxo_fin.item_pagamento_transferencia (
  id_item_pagamento_transf   bigint PRIMARY KEY,
  sequencial_pagamento       bigint NOT NULL REFERENCES praxo_fin.pagamento_eletronico,
  sequencial_conta_destino   bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  valor                      numeric(15,2) NOT NULL,
  documento                  varchar(30),
  complemento                varchar(30),
  modalidade_pagamento       varchar(3),
  finalidade_doc             varchar(5),
  tipo_conta                 varchar(2),
  tipo_doc                   varchar(5),
  retorno                    char(1)
);

CREATE SEQUENCE praxo_fin.sq_item_pagamento_transferencia;
CREATE INDEX item_pagamento_transferencia_pagamento ON praxo_fin.item_pagamento_transferencia (sequencial_pagamento);

-- The problems the validation of a generator found. Each row names the payment and the run
-- that logged it, so that runs never read each other's rows.
CREATE TABLE praxo_fin.log_remessa_pagfor (
  id_log                   bigserial PRIMARY KEY,
  sequencial_titulo_pagar  numeric(20),
  codigo_fornecedor        numeric(20),
  observacao               varchar(500),
  sequencial_pagamento     bigint,
  id_execucao              bigint,
  data_hora                timestamp DEFAULT LOCALTIMESTAMP(0)
);

CREATE SEQUENCE praxo_fin.sq_execucao_remessa_pagfor;
CREATE INDEX log_remessa_pagfor_execucao ON praxo_fin.log_remessa_pagfor (id_execucao);

-- The payments as the host's payment form lists them.
CREATE VIEW praxo_fin.v_pagamento_eletronico AS
SELECT p.sequencial_pagamento, p.codigo_empresa, p.numero_pagamento, p.data_pagamento,
       p.sequencial_conta_corrente, p.tipo, p.situacao, p.nome_arquivo, p.remessa_pix,
       e.razao_social AS razao_social_empresa, a.codigo_banco, b.nome AS nome_banco, b.leiaute_pagfor,
       b.remessa_pagamento_eletronico, c.numero_conta
  FROM praxo_fin.pagamento_eletronico p
  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = p.sequencial_conta_corrente
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco
  JOIN praxo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa;
