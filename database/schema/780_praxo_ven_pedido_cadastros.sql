-- What a sales order header refers to and is checked against: products, categories, sales
-- teams, price tables, payment conditions, regions, commercial sections, the blocking
-- history of customers and the sales parameters of a company; the order's own columns.

ALTER TABLE praxo.config_praxo
  ADD COLUMN controla_numeracao_pedido   smallint DEFAULT 0,
  ADD COLUMN limite_itens_pedido         integer DEFAULT 0,
  ADD COLUMN utiliza_tabela_preco        smallint DEFAULT 0,
  ADD COLUMN condicao_pagamento_vista    bigint,
  ADD COLUMN valor_unitario_tabela_preco varchar(1);

ALTER TABLE praxo_rh.funcionario ADD COLUMN visualizar_pedidos smallint DEFAULT 0;

CREATE TABLE praxo_ven.parametros (
  codigo_empresa                 integer PRIMARY KEY,
  sq_pedido                      varchar(60),
  filtro_categoria_pedido        smallint DEFAULT 0,
  filtro_digitacao_pedido        varchar(1),
  tabela_preco_descentralizada   smallint DEFAULT 0,
  habilita_criterio_faturamento  smallint DEFAULT 0,
  -- collection instructions a return presets on the instruction screen
  codigo_instrucao_parcial       integer,
  codigo_instrucao_integral      integer,
  codigo_bonificacao             integer,
  classificacao_sem_envio        integer,
  devolucao_outra_venda_s_envio  integer
);

CREATE TABLE praxo_ven.produto (
  sequencial_produto             bigint PRIMARY KEY,
  codigo_produto                 bigint NOT NULL,
  descricao                      varchar(250) NOT NULL,
  peso_liquido                   numeric(15,4) DEFAULT 0,
  peso_bruto                     numeric(15,4) DEFAULT 0,
  sequencial_linha               bigint,
  permite_carregar_producao_dia  smallint DEFAULT 0,
  romaneio_composicao            smallint DEFAULT 0,
  codigo_material                bigint
);

CREATE TABLE praxo_ven.composicao (
  sequencial_produto        bigint NOT NULL REFERENCES praxo_ven.produto,
  sequencial_produto_filho  bigint NOT NULL REFERENCES praxo_ven.produto,
  quantidade                numeric(15,4) DEFAULT 1,
  PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);

CREATE TABLE praxo_ven.grupo_produto (
  id_grupo_produto     bigint PRIMARY KEY,
  sequencial_produto   bigint,
  produto_substituido  bigint
);

CREATE TABLE praxo_ven.categoria_pedido (
  sequencial_categoria_pedido  bigint PRIMARY KEY,
  descricao                    varchar(60) NOT NULL,
  operacao                     varchar(1),
  permissao_empresa            smallint DEFAULT 0,
  categoria_default            smallint DEFAULT 0,
  gera_consistencia_entrada    smallint DEFAULT 0
);
CREATE TABLE praxo_ven.categoria_pedido_representante (
  sequencial_categoria_pedido  bigint NOT NULL REFERENCES praxo_ven.categoria_pedido,
  codigo_representante         bigint NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_representante)
);
CREATE TABLE praxo_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido  bigint NOT NULL REFERENCES praxo_ven.categoria_pedido,
  codigo_cliente               bigint NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_cliente)
);
CREATE TABLE praxo_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido  bigint NOT NULL REFERENCES praxo_ven.categoria_pedido,
  codigo_empresa               integer NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_empresa)
);

CREATE TABLE praxo_ven.equipe_venda (
  id_equipe_venda      bigint PRIMARY KEY,
  codigo_equipe_venda  bigint NOT NULL,
  descricao            varchar(60) NOT NULL
);
CREATE TABLE praxo_ven.equipe_venda_usuario (
  id_equipe_venda  bigint NOT NULL REFERENCES praxo_ven.equipe_venda,
  username         varchar(60) NOT NULL,
  PRIMARY KEY (id_equipe_venda, username)
);
CREATE TABLE praxo_ven.equipe_venda_membro (
  id_equipe_venda       bigint NOT NULL REFERENCES praxo_ven.equipe_venda,
  codigo_representante  bigint NOT NULL,
  PRIMARY KEY (id_equipe_venda, codigo_representante)
);

CREATE TABLE praxo_ven.tabela_preco (
  sequencial_tabela_preco  bigint PRIMARY KEY,
  numero_tabela            bigint NOT NULL,
  descricao                varchar(60) NOT NULL,
  codigo_empresa           integer,
  cancelado                smallint DEFAULT 0,
  tipo_preco               varchar(2),
  tabela_preco_base        bigint DEFAULT 0
);
CREATE TABLE praxo_ven.tabela_preco_representante (
  sequencial_tabela_preco  bigint NOT NULL REFERENCES praxo_ven.tabela_preco,
  codigo_representante     bigint NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, codigo_representante)
);
-- The prices of a product on a table; a base table lends its base, released and
-- promotional prices.
CREATE TABLE praxo_ven.item_preco (
  sequencial_tabela_preco  bigint NOT NULL REFERENCES praxo_ven.tabela_preco,
  sequencial_produto       bigint NOT NULL REFERENCES praxo_ven.produto,
  preco_minimo             numeric(15,4) DEFAULT 0,
  preco_base               numeric(15,4) DEFAULT 0,
  preco_liberado           numeric(15,4) DEFAULT 0,
  preco_promocao           numeric(15,4) DEFAULT 0,
  peso_minimo_negociado    numeric(15,4) DEFAULT 0,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

CREATE TABLE praxo_ven.condicao_pagamento (
  sequencial_condicao_pagamento  bigint PRIMARY KEY,
  codigo_condicao_pagamento      bigint NOT NULL,
  descricao                      varchar(60) NOT NULL
);

CREATE TABLE praxo_fin.situacao_cliente (
  sequencial_situacao_cliente  bigint PRIMARY KEY,
  descricao                    varchar(60) NOT NULL
);
CREATE TABLE praxo_fin.condicao_situacao (
  sequencial_situacao_cliente    bigint NOT NULL REFERENCES praxo_fin.situacao_cliente,
  sequencial_condicao_pagamento  bigint NOT NULL REFERENCES praxo_ven.condicao_pagamento,
  PRIMARY KEY (sequencial_situacao_cliente, sequencial_condicao_pagamento)
);

CREATE TABLE praxo_fin.regiao_venda (
  sequencial_regiao_venda  bigint PRIMARY KEY,
  nome                     varchar(60) NOT NULL
);
CREATE TABLE praxo_fin.regiao_representante (
  sequencial_regiao_venda  bigint NOT NULL REFERENCES praxo_fin.regiao_venda,
  codigo_representante     bigint NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, codigo_representante)
);
CREATE TABLE praxo_fin.regiao_usuario (
  sequencial_regiao_venda  bigint NOT NULL REFERENCES praxo_fin.regiao_venda,
  usuario                  varchar(60) NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, usuario)
);

CREATE TABLE praxo_ven.secao_comercial (
  id_secao_comercial  bigint PRIMARY KEY,
  descricao           varchar(60) NOT NULL
);
CREATE TABLE praxo_ven.secao_comercial_cliente (
  id_secao_comercial       bigint NOT NULL REFERENCES praxo_ven.secao_comercial,
  codigo_cliente           bigint NOT NULL,
  sequencial_tabela_preco  bigint,
  PRIMARY KEY (id_secao_comercial, codigo_cliente)
);

CREATE TABLE praxo_fin.historico_bloqueio_cliente (
  id_historico_bloqueio  bigint PRIMARY KEY,
  codigo_cliente         bigint NOT NULL,
  data                   timestamp NOT NULL,
  tipo                   varchar(1) NOT NULL   -- 'B' blocked, 'D' released
);

CREATE TABLE praxo_fin.especie_cobranca_cliente (
  codigo_cliente       bigint NOT NULL,
  id_especie_cobranca  bigint NOT NULL,
  padrao               smallint DEFAULT 0,
  PRIMARY KEY (codigo_cliente, id_especie_cobranca)
);
CREATE TABLE praxo_fin.especie_cobranca_repres (
  codigo_representante  bigint NOT NULL,
  id_especie_cobranca   bigint NOT NULL,
  pedido_minimo         numeric(15,2) DEFAULT 0,
  PRIMARY KEY (codigo_representante, id_especie_cobranca)
);

CREATE TABLE praxo_fin.tipo_comissao (
  id_tipo_comissao  bigint PRIMARY KEY,
  composicao        varchar(1)
);

ALTER TABLE praxo_fin.representante
  ADD COLUMN venda_padrao                varchar(10),
  ADD COLUMN desconto_promocional        smallint DEFAULT 0,
  ADD COLUMN desconto_concedido          smallint DEFAULT 0,
  ADD COLUMN desconto_especial           smallint DEFAULT 0,
  ADD COLUMN id_tipo_comissao            bigint,
  ADD COLUMN tipo_agente                 varchar(1),
  ADD COLUMN percentual_limite_pedido    numeric(7,2) DEFAULT 0;

ALTER TABLE praxo_fin.cliente
  ADD COLUMN sequencial_regiao_venda      bigint,
  ADD COLUMN sequencial_situacao_cliente  bigint,
  ADD COLUMN sequencial_tabela_preco      bigint,
  ADD COLUMN permitir_desconto_especial   smallint DEFAULT 0,
  ADD COLUMN limite_credito               numeric(15,2),
  ADD COLUMN limite_pedido                numeric(15,2),
  ADD COLUMN cgc_matriz                   varchar(14);

-- The order header as the return screens read and write it.
ALTER TABLE praxo_ven.pedido
  ADD COLUMN data_emissao                   date,
  ADD COLUMN sequencial_categoria_pedido    bigint,
  ADD COLUMN sequencial_tabela_preco        bigint,
  ADD COLUMN sequencial_condicao_pagamento  bigint,
  ADD COLUMN codigo_representante           bigint,
  ADD COLUMN comissao                       numeric(7,2) DEFAULT 0,
  ADD COLUMN data_chegada                   date,
  ADD COLUMN sequencial_cota                bigint,
  ADD COLUMN sequencial_redespacho          bigint,
  ADD COLUMN desconto_promocional           numeric(7,2) DEFAULT 0,
  ADD COLUMN desconto_concedido             numeric(7,2) DEFAULT 0,
  ADD COLUMN desconto_duplicata             numeric(7,2) DEFAULT 0,
  ADD COLUMN desconto_especial              numeric(7,2) DEFAULT 0,
  ADD COLUMN pedido_cliente                 varchar(30),
  ADD COLUMN preferencia_faturamento        varchar(10),
  ADD COLUMN mercado                        varchar(1),
  ADD COLUMN observacao                     varchar(2000),
  ADD COLUMN observacao_nota                varchar(2000),
  ADD COLUMN valor_frete                    numeric(15,2),
  ADD COLUMN codigo_natureza_operacao       varchar(10),
  ADD COLUMN codigo_natureza_remessa        varchar(10),
  ADD COLUMN usuario_digitacao              varchar(60),
  ADD COLUMN forma_pedido                   varchar(10),
  ADD COLUMN id_especie_cobranca            bigint,
  ADD COLUMN sequencial_regiao_venda        bigint,
  ADD COLUMN data_cancelamento              date,
  ADD COLUMN data_entrega                   date,
  ADD COLUMN id_secao_comercial             bigint,
  ADD COLUMN id_equipe_venda                bigint,
  ADD COLUMN situacao                       varchar(1) DEFAULT 'A',
  ADD COLUMN ordem_carregamento             integer DEFAULT 0,
  ADD COLUMN sequencial_romaneio            bigint,
  ADD COLUMN percentual_faturamento         varchar(10),
  ADD COLUMN percentual_recebimento         varchar(10);

ALTER TABLE praxo_ven.item_pedido
  ADD COLUMN data_validade                  date,
  ADD COLUMN preco_custo                    numeric(15,4),
  ADD COLUMN rotulo                         varchar(60),
  ADD COLUMN quantidade_faturamento         numeric(15,4),
  ADD COLUMN unidade_medida_faturamento     varchar(3),
  ADD COLUMN valor_unitario_faturamento     numeric(15,4),
  ADD COLUMN peso_minimo_negociado          numeric(15,4),
  ADD COLUMN valor_unitario_minimo          numeric(15,4),
  ADD COLUMN permite_carregar_producao_dia  smallint,
  ADD COLUMN quantidade_expedido            numeric(15,4) DEFAULT 0,
  ADD COLUMN quantidade_peso                numeric(15,4) DEFAULT 0,
  ADD COLUMN quantidade_faturar             numeric(15,4) DEFAULT 0,
  ADD COLUMN quantidade_devolvida           numeric(15,4) DEFAULT 0,
  ADD COLUMN codigo_motivo_devolucao        bigint,
  ADD COLUMN tipo_devolucao                 varchar(1);

ALTER TABLE praxo_ven.romaneio
  ADD COLUMN placa_veiculo              varchar(10),
  ADD COLUMN numero_lacre               varchar(30),
  ADD COLUMN sequencial_transportadora  bigint;

CREATE TABLE praxo_ven.ocorrencia_pedido (
  id_ocorrencia_pedido     bigint PRIMARY KEY,
  sequencial_pedido        bigint NOT NULL,
  codigo_empresa           integer NOT NULL,
  data_ult_alteracao       timestamp,
  status_pedido            smallint,
  usuario_ult_alt_pedido   varchar(60),
  status_faturamento       smallint,
  data_pedido              timestamp
);
CREATE SEQUENCE praxo_ven.sq_ocorrencia_pedido;

-- The trade name the order screens show for a customer's or an agent's entity.
ALTER TABLE praxo_ven.entidade ADD COLUMN fantasia varchar(100);
