-- The agents' commission account: one row per commission credited or reversed on an order,
-- with the commission species whose operation "D" marks a debit for a return.
CREATE TABLE praxo_fin.especie_comissao (
  id_especie_comissao  bigint PRIMARY KEY,
  descricao            varchar(60) NOT NULL,
  operacao             varchar(1)
);

CREATE TABLE praxo_fin.conta_corrente_agente (
  id_conta_corrente_agente  bigint PRIMARY KEY,
  codigo_representante      bigint NOT NULL,
  sequencial_pedido         bigint,
  id_especie_comissao       bigint REFERENCES praxo_fin.especie_comissao,
  tipo_liberacao            varchar(1),
  data_criacao              timestamp DEFAULT now(),
  usuario                   varchar(60) DEFAULT current_user,
  data                      date,
  documento                 varchar(30),
  valor                     numeric(15,2) DEFAULT 0,
  valor_base                numeric(15,2) DEFAULT 0,
  aliquota_comissao         numeric(7,4) DEFAULT 0
);
CREATE SEQUENCE praxo_fin.sq_conta_corrente_agente;
CREATE INDEX conta_corrente_agente_pedido ON praxo_fin.conta_corrente_agente (sequencial_pedido);
