-- The payable title as its list and editor read and write it: money terms, origin,
-- approval state, payee account and the links to contracts and entry invoices. A
-- customer's refund payable has no supplier, so the supplier is no longer required.
ALTER TABLE praxo_fin.titulo_pagar ALTER COLUMN codigo_fornecedor DROP NOT NULL;

ALTER TABLE praxo_fin.titulo_pagar
  ADD COLUMN codigo_empresa_local           integer,
  ADD COLUMN sequencial_especie_titulo      bigint REFERENCES praxo_fin.especie_titulo,
  ADD COLUMN origem                         char(1) DEFAULT 'D',  -- M T A D P C O L
  ADD COLUMN codigo_indice                  integer DEFAULT 1,
  ADD COLUMN codigo_usuario                 numeric(10),
  ADD COLUMN usuario_criacao                varchar(60),
  ADD COLUMN data_criacao                   timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  ADD COLUMN situacao_aprovacao             char(1) DEFAULT 'N',  -- N pending, V vistado, A approved, R refused
  ADD COLUMN multa                          numeric(15,2) DEFAULT 0,
  ADD COLUMN juros_multa                    numeric(9,4) DEFAULT 0,
  ADD COLUMN mora_diaria                    numeric(15,2) DEFAULT 0,
  ADD COLUMN juros_mora                     numeric(9,4) DEFAULT 0,
  ADD COLUMN valor_juros                    numeric(15,2) DEFAULT 0,
  ADD COLUMN desconto                       numeric(15,2) DEFAULT 0,
  ADD COLUMN data_desconto                  date,
  ADD COLUMN tipo_desconto                  char(1) DEFAULT 'P',  -- P percentage, V value
  ADD COLUMN desconto_diario                numeric(15,2) DEFAULT 0,
  ADD COLUMN abatimento                     numeric(15,2) DEFAULT 0,
  ADD COLUMN despesas                       numeric(15,2) DEFAULT 0,
  ADD COLUMN taxa_boleto                    numeric(15,2) DEFAULT 0,
  ADD COLUMN valor_pago                     numeric(15,2) DEFAULT 0,
  ADD COLUMN valor_carteira                 numeric(15,2) DEFAULT 0,
  ADD COLUMN valor_documento                numeric(15,2) DEFAULT 0,
  ADD COLUMN codigo_empenho                 varchar(30),
  ADD COLUMN codigo_objeto_custo            varchar(30),
  ADD COLUMN codigo_banco                   integer,
  ADD COLUMN codigo_cliente                 bigint,
  ADD COLUMN codigo_representante           bigint,
  ADD COLUMN codigo_tipo_baixa              integer,
  ADD COLUMN usuario_baixa                  varchar(60),
  ADD COLUMN justificativa                  varchar(400),
  ADD COLUMN observacao                     varchar(2000),
  ADD COLUMN documento                      varchar(30),
  ADD COLUMN id_contrato                    bigint,
  ADD COLUMN id_contrato_cambio             bigint,
  ADD COLUMN sequencial_nota_entrada        bigint,
  ADD COLUMN sequencial_tributacao_entrada  bigint,
  ADD COLUMN numero_recno_dataflex          numeric(15),
  ADD COLUMN data_integracao                timestamp(0),
  ADD COLUMN pedido_cheque                  smallint DEFAULT 0,
  ADD COLUMN finalidade_cheque              varchar(100),
  ADD COLUMN finalidade_titulo              varchar(100),
  ADD COLUMN modalidade_pagamento           varchar(3) DEFAULT '00',
  ADD COLUMN campo_livre                    varchar(50),
  ADD COLUMN codigo_banco_fornecedor        integer,
  ADD COLUMN codigo_agencia_fornecedor      varchar(10),
  ADD COLUMN digito_agencia_fornecedor      varchar(2),
  ADD COLUMN conta_corrente_fornecedor      varchar(20),
  ADD COLUMN digito_conta_fornecedor        varchar(3),
  ADD COLUMN tipo_documento                 varchar(2),
  ADD COLUMN finalidade_doc                 varchar(5),
  ADD COLUMN tipo_conta                     varchar(2),
  ADD COLUMN instrucao                      varchar(100),
  ADD COLUMN carteira                       varchar(3),
  ADD COLUMN fator_vencimento               varchar(4),
  ADD COLUMN digito_codigo_barra            varchar(1),
  ADD COLUMN nosso_numero                   varchar(20),
  ADD COLUMN ano_nosso_numero               varchar(4),
  ADD COLUMN status_pagfor                  varchar(2),
  ADD COLUMN data_baixa_pagfor              date,
  ADD COLUMN data_envio                     date,
  ADD COLUMN usuario_aprovacao_pagto        varchar(60),
  ADD COLUMN data_aprovacao_pagto           timestamp(0),
  ADD COLUMN usuario_redirecionamento       varchar(60),
  ADD COLUMN data_redirecionamento          timestamp(0),
  ADD COLUMN razao_social_favorecido        varchar(100),
  ADD COLUMN tipo_pessoa_favorecido         char(1),
  ADD COLUMN cnpj_cpf_favorecido            varchar(18),
  ADD COLUMN excluir_fluxo_caixa            smallint DEFAULT 0,
  ADD COLUMN data_fechamento_cambio         date,
  ADD COLUMN valor_fechamento_cambio        numeric(15,4) DEFAULT 0,
  ADD COLUMN compra_gado_aprovada           smallint,
  ADD COLUMN id_integracao_contabil         numeric(15),
  ADD COLUMN id_boletim_ocorrencia_dev      numeric(15),
  ADD COLUMN id_boletim_ocorrencia_gnre     numeric(15),
  ADD COLUMN codigo_favorecido              bigint,
  ADD COLUMN id_cte_viagem                  numeric(15),
  ADD COLUMN titulo_icms_frete              smallint,
  ADD COLUMN id_adiantamento_fornecedor     bigint,
  ADD COLUMN pagamento_antecipado_liberado  smallint,
  ADD COLUMN sequencial_romaneio            bigint,
  ADD COLUMN id_conta_corrente_entidade     bigint;

CREATE INDEX titulo_pagar_empresa_vencimento ON praxo_fin.titulo_pagar (codigo_empresa, data_vencimento);
CREATE INDEX titulo_pagar_numero ON praxo_fin.titulo_pagar (numero_titulo);

-- Suppliers: state ('A' active, 'I' inactive, 'B' blocked), entity, trade name and bank data.
ALTER TABLE praxo_mat.fornecedor
  ADD COLUMN situacao              char(1) DEFAULT 'A',
  ADD COLUMN nome_fantasia         varchar(60);

-- A supplier's situation as the screens see it: 'B' when blocked, else its own state.
CREATE FUNCTION praxo_mat.situacao_fornecedor(p_codigo_fornecedor numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT f.situacao::varchar FROM praxo_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;
