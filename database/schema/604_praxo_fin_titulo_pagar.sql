-- Payable titles and their payment instructions, with the columns the payment files read.
CREATE TABLE praxo_fin.titulo_pagar (
  sequencial_titulo_pagar  bigint PRIMARY KEY,
  codigo_empresa           integer NOT NULL,
  codigo_filial            integer,
  codigo_fornecedor        bigint NOT NULL REFERENCES praxo_mat.fornecedor,
  numero_titulo            varchar(40) NOT NULL,
  numero_titulo_banco      varchar(40),
  data_emissao             date,
  data_vencimento          date,
  data_vencimento_original date,
  data_baixa               date,         -- filled when the title is settled
  valor                    numeric(15,2) NOT NULL DEFAULT 0,
  observacao_pagfor        varchar(100)
);

CREATE SEQUENCE praxo_fin.sq_titulo_pagar;
CREATE INDEX titulo_pagar_fornecedor ON praxo_fin.titulo_pagar (codigo_fornecedor);

-- The payment instruction of a title for one paying bank and kind of payment.
CREATE TABLE praxo_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade  bigint PRIMARY KEY,
  sequencial_titulo_pagar     bigint NOT NULL REFERENCES praxo_fin.titulo_pagar,
  codigo_banco_modalidade     integer,       -- the paying bank whose page the row was entered on
  modalidade_pagamento        varchar(3),
  descricao_modalidade        varchar(60),
  finalidade_doc              varchar(5),    -- service type
  tipo_conta_titulo_pagar     varchar(2),
  comp_tipo_servico           varchar(2),
  codigo_compensacao          varchar(3),
  indicativo_forma_pagamento  varchar(2),
  -- payee and payee account (for a boleto, the bank that issued it)
  codigo_banco_fornecedor     integer,
  codigo_agencia_fornecedor   varchar(10),
  digito_agencia_fornecedor   varchar(2),
  conta_corrente_fornecedor   varchar(20),
  digito_conta_fornecedor     varchar(3),
  codigo_filial               varchar(3),    -- Citibank's destination branch
  tipo_conta                  varchar(2),    -- 'CC' checking, 'PP' savings
  razao_social_favorecido     varchar(100),
  tipo_pessoa_favorecido      char(1),
  cnpj_cpf_favorecido         varchar(18),
  -- amounts
  valor                       numeric(15,2) NOT NULL DEFAULT 0,   -- the amount to pay
  valor_documento             numeric(15,2) DEFAULT 0,
  valor_nominal_titulo        numeric(15,2) DEFAULT 0,
  tipo_desconto               char(1),       -- 'P' percentage
  desconto                    numeric(15,2) DEFAULT 0,
  data_desconto               date,
  desconto_diario             numeric(15,2) DEFAULT 0,
  despesas                    numeric(15,2) DEFAULT 0,
  abatimento                  numeric(15,2) DEFAULT 0,
  multa                       numeric(15,2) DEFAULT 0,
  mora_diaria                 numeric(15,2) DEFAULT 0,
  valor_honorario             numeric(15,2) DEFAULT 0,
  taxa_boleto                 numeric(15,2) DEFAULT 0,
  valor_outras_entidades      numeric(15,2) DEFAULT 0,
  tipo_documento              varchar(2),
  -- boleto: its bank as the barcode gives it, and its parts
  codigo_banco                integer,
  digito_codigo_barra         varchar(1),
  data_vencimento_boleto      date,
  data_pagamento_boleto       date,
  codigo_indice               integer,
  codigo_moeda                integer,
  moeda                       varchar(1),
  carteira                    varchar(3),
  nosso_numero                varchar(20),
  fator_vencimento            varchar(4),
  campo_livre                 varchar(50),
  instrucao                   varchar(100),
  linha_digitavel_boleto      varchar(60),
  codigo_barra_boleto         varchar(60),
  codigo_rastreamento         varchar(30),
  codigo_motivo_alegacao      varchar(4),
  reconhecimento_divida       varchar(2),
  razao_social_pagador        varchar(100),
  tipo_pessoa_pagador         char(1),
  cnpj_cpf_pagador            varchar(18),
  razao_social_sacador        varchar(100),
  tipo_pessoa_sacador         char(1),
  cnpj_cpf_sacador            varchar(18),
  hora_consulta_saldo         timestamp,
  -- tax and FGTS
  codigo_parametro_pag_inss   integer,
  tipo_contribuinte           varchar(2),
  id_contribuinte             varchar(20),
  nome_contribuinte           varchar(100),
  codigo_receita_tributo      varchar(6),
  numero_referencia_tributo   varchar(20),
  codigo_divida_ativa         varchar(20),
  inscricao_estadual          varchar(20),
  numero_parcela_notificacao  varchar(20),
  exercicio                   varchar(8),
  renavam                     varchar(20),
  novo_renavam                varchar(20),
  unidade_federativa          char(2),
  codigo_municipio            varchar(10),
  placa                       varchar(10),
  valor_receita_bruta_acumulada numeric(15,2) DEFAULT 0,
  pagamento_fgts              smallint DEFAULT 0,
  id_fgts                     varchar(16),
  numero_lacre_conect_social  varchar(9),
  digito_lacre_conect_social  varchar(2),
  -- PIX
  tipo_chave                  varchar(2),
  chave_pix                   varchar(100),
  pix_qrcode                  varchar(500)
);

CREATE SEQUENCE praxo_fin.sq_titulo_pagar_modalidade;
CREATE INDEX titulo_pagar_modalidade_titulo ON praxo_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);
