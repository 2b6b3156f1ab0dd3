-- Merchandise returns: the reasons, the return of an order with its links to refund
-- payables and re-invoicing orders, order distributions, and the package that registers a
-- return and writes the returned quantities into the order.

CREATE SCHEMA pkg_devolucao_pedido;

CREATE TABLE praxo_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao  bigint PRIMARY KEY,
  descricao                      varchar(60) NOT NULL
);

CREATE TABLE praxo_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda  bigint PRIMARY KEY,
  descricao                      varchar(100) NOT NULL,
  quebra_peso                    smallint NOT NULL DEFAULT 0,
  confirmar_motivo               smallint NOT NULL DEFAULT 1,
  id_setor_ocorrencia_devolucao  bigint REFERENCES praxo_ven.setor_ocorrencia_devolucao,
  ativo                          smallint NOT NULL DEFAULT 1,
  gera_entrada_estoque           smallint DEFAULT 0,
  efetua_abatimento_titulo       smallint DEFAULT 0,
  codigo_baixa_devolucao         integer,
  deduzir_cota_venda             smallint DEFAULT 0,
  gera_debito_comissao_agente    smallint DEFAULT 0,
  instrucao_cobranca_com_envio   integer,
  instrucao_cobranca_sem_envio   integer
);
CREATE SEQUENCE praxo_ven.sq_motivo_devolucao_venda;

CREATE TABLE praxo_ven.devolucao_pedido (
  id_devolucao_pedido           bigint PRIMARY KEY,
  sequencial_pedido             bigint NOT NULL REFERENCES praxo_ven.pedido,
  sequencial_nota_saida         bigint,
  codigo_motivo_devolucao       bigint NOT NULL,
  tipo_devolucao                varchar(1) NOT NULL CHECK (tipo_devolucao IN ('D', 'R', 'B', 'O', 'Q')),
  sequencial_pedido_abatimento  bigint,
  data_devolucao                timestamp NOT NULL DEFAULT now(),
  usuario                       varchar(60) DEFAULT current_user
);
CREATE SEQUENCE praxo_ven.sq_devolucao_pedido;

-- One row per returned product of a return.
CREATE TABLE praxo_ven.item_devolucao_pedido (
  id_devolucao_pedido   bigint NOT NULL REFERENCES praxo_ven.devolucao_pedido,
  sequencial_produto    bigint NOT NULL,
  quantidade_devolvida  numeric(15,4) NOT NULL,
  desconto              numeric(15,4),
  PRIMARY KEY (id_devolucao_pedido, sequencial_produto)
);

CREATE TABLE praxo_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido       bigint NOT NULL REFERENCES praxo_ven.devolucao_pedido,
  sequencial_instrucao      bigint NOT NULL,
  PRIMARY KEY (id_devolucao_pedido, sequencial_instrucao)
);

CREATE TABLE praxo_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar  bigint PRIMARY KEY,
  id_devolucao_pedido        bigint NOT NULL REFERENCES praxo_ven.devolucao_pedido,
  sequencial_titulo_pagar    bigint NOT NULL
);
CREATE SEQUENCE praxo_ven.sq_devolucao_pedido_pagar;

CREATE TABLE praxo_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado  bigint PRIMARY KEY,
  id_devolucao_pedido             bigint,
  sequencial_pedido               bigint NOT NULL
);
CREATE SEQUENCE praxo_ven.sq_devolucao_pedido_refaturado;

-- Orders invoiced together: the distribution's own order holds the invoice.
CREATE TABLE praxo_ven.distribuicao_pedido (
  id_distribuicao_pedido  bigint PRIMARY KEY,
  sequencial_pedido       bigint NOT NULL REFERENCES praxo_ven.pedido
);
CREATE TABLE praxo_ven.item_distribuicao_pedido (
  id_distribuicao_pedido  bigint NOT NULL REFERENCES praxo_ven.distribuicao_pedido,
  sequencial_pedido       bigint NOT NULL REFERENCES praxo_ven.pedido,
  PRIMARY KEY (id_distribuicao_pedido, sequencial_pedido)
);
ALTER TABLE praxo_ven.nota_saida ADD COLUMN sequencial_pedido bigint;

-- The invoice numbers of an order as text.
CREATE FUNCTION praxo_ven.notas_pedido(p_sequencial_pedido bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(numero_nota::text, ', ' ORDER BY numero_nota)
    FROM praxo_ven.nota_saida WHERE sequencial_pedido = p_sequencial_pedido::bigint
$$;

-- Registers a return of an order and answers its id.
CREATE FUNCTION pkg_devolucao_pedido.inclui_devolucao(
    p_sequencial_pedido numeric, p_sequencial_nota_saida numeric, p_codigo_motivo_devolucao numeric,
    p_tipo_devolucao text, p_sequencial_pedido_abatimento numeric) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM praxo_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido::bigint) THEN
    RAISE EXCEPTION 'Pedido % não encontrado!', p_sequencial_pedido;
  END IF;
  IF coalesce(p_codigo_motivo_devolucao, 0) = 0 THEN
    RAISE EXCEPTION 'É necessário informar o motivo da Devolução!';
  END IF;
  v_id := nextval('praxo_ven.sq_devolucao_pedido');
  INSERT INTO praxo_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida,
         codigo_motivo_devolucao, tipo_devolucao, sequencial_pedido_abatimento)
  VALUES (v_id, p_sequencial_pedido, p_sequencial_nota_saida, p_codigo_motivo_devolucao, p_tipo_devolucao,
          nullif(p_sequencial_pedido_abatimento, 0));
  RETURN v_id;
END $$;

-- Writes one returned product into the returned order: its returned quantity, discount,
-- reason and return type. A product the order does not hold is refused.
CREATE PROCEDURE pkg_devolucao_pedido.atualiza_pedido(
    p_id_devolucao_pedido numeric, p_sequencial_pedido numeric, p_codigo_motivo_devolucao numeric,
    p_sequencial_produto numeric, p_tipo_devolucao text, p_desconto numeric, p_quantidade_devolvida numeric,
    p_sequencial_pedido_abatimento numeric)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE praxo_ven.item_pedido
     SET quantidade_devolvida = coalesce(quantidade_devolvida, 0) + coalesce(p_quantidade_devolvida, 0),
         desconto = coalesce(p_desconto, 0),
         codigo_motivo_devolucao = p_codigo_motivo_devolucao,
         tipo_devolucao = p_tipo_devolucao
   WHERE sequencial_pedido = p_sequencial_pedido::bigint AND sequencial_produto = p_sequencial_produto::bigint;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Produto % não pertence ao pedido %!', p_sequencial_produto, p_sequencial_pedido;
  END IF;
  INSERT INTO praxo_ven.item_devolucao_pedido (id_devolucao_pedido, sequencial_produto, quantidade_devolvida, desconto)
  VALUES (p_id_devolucao_pedido, p_sequencial_produto, coalesce(p_quantidade_devolvida, 0), p_desconto);
END $$;

-- Links a collection instruction given on the instruction screen to the return.
CREATE PROCEDURE pkg_devolucao_pedido.relaciona_instrucao(p_id_devolucao_pedido numeric, p_sequencial_instrucao numeric)
LANGUAGE sql AS $$
  INSERT INTO praxo_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao)
  VALUES (p_id_devolucao_pedido, p_sequencial_instrucao)
$$;
