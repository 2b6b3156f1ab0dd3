-- Receivable titles: one row per instalment of a customer's debt, with the collection data
-- (bank, account, collection kind, the bank's "nosso número") and the settlement state, and
-- the receipts that settle them.

-- The package schema pkg_titulo_receber comes with the title-number routine (150).

CREATE TABLE praxo_fin.titulo_receber (
  sequencial_titulo_receber     bigint PRIMARY KEY,
  codigo_empresa                integer NOT NULL,
  codigo_empresa_local          integer NOT NULL,
  numero_titulo                 varchar(30) NOT NULL,
  parcela                       integer,
  sequencial_especie_titulo     bigint,
  codigo_cliente                bigint REFERENCES praxo_fin.cliente,
  codigo_cliente_emitente       bigint REFERENCES praxo_fin.cliente,
  codigo_cedente                bigint REFERENCES praxo_fin.cliente,
  codigo_representante          bigint,
  codigo_empenho                varchar(30),
  codigo_objeto_custo           varchar(30),
  data_emissao                  date,
  data_vencimento_original      date,
  data_vencimento               date NOT NULL,
  valor                         numeric(15,2) NOT NULL DEFAULT 0,
  multa                         numeric(9,4) DEFAULT 0,      -- percentage of valor
  mora_diaria                   numeric(15,4) DEFAULT 0,     -- amount, or percentage (METODO_C)
  desconto                      numeric(9,4) DEFAULT 0,      -- percentage of valor
  data_desconto                 date,
  abatimento                    numeric(15,2) DEFAULT 0,
  despesas                      numeric(15,2) DEFAULT 0,
  comissao                      numeric(9,4) DEFAULT 0,
  data_comissao                 date,
  origem                        char(1) DEFAULT 'D',
  manual                        smallint DEFAULT 0,
  -- Settlement: NULL data_baixa means open.
  data_baixa                    date,
  valor_recebido                numeric(15,2) DEFAULT 0,
  usuario_baixa                 varchar(30),
  codigo_tipo_baixa             integer,
  codigo_representante_baixa    bigint,
  justificativa                 varchar(500),
  termo_responsabilidade        smallint DEFAULT 0,
  codigo_indice                 integer,
  -- Collection: the bank and account the title is collected through, the correspondent
  -- when the account collects through another bank, and the collection kind (agreement).
  id_especie_cobranca           bigint REFERENCES praxo_fin.especie_cobranca,
  codigo_banco                  integer REFERENCES praxo_fin.banco,
  sequencial_conta_corrente     bigint REFERENCES praxo_fin.conta_corrente,
  banco_correspondente          integer REFERENCES praxo_fin.banco,
  seq_conta_correspondente      bigint REFERENCES praxo_fin.conta_corrente,
  -- The bank's number of the title; '.' until one is generated.
  numero_titulo_banco           varchar(30) DEFAULT '.',
  nosso_numero_bcocorrespondente varchar(30),
  carteira_retorno_banco        numeric(10),
  -- The factoring company's identifier of the title.
  identificador_titulo_banco    numeric(20),
  retornado_carteira_cobranca   smallint DEFAULT 0,
  usuario_retorno_carteira      varchar(30),
  data_retorno_carteira         timestamp,
  sequencial_bordero            bigint,
  homologacao                   smallint DEFAULT 0,
  observacao                    text,
  situacao_aprovacao            char(1),
  data_criacao                  timestamp DEFAULT LOCALTIMESTAMP(0),
  usuario_criacao               varchar(30) DEFAULT current_user
);

COMMENT ON TABLE praxo_fin.titulo_receber IS 'Receivable titles: one row per instalment';

CREATE SEQUENCE praxo_fin.sq_titulo_receber;

CREATE INDEX titulo_receber_empresa_numero ON praxo_fin.titulo_receber (codigo_empresa, numero_titulo);
CREATE INDEX titulo_receber_cliente ON praxo_fin.titulo_receber (codigo_cliente);
CREATE INDEX titulo_receber_banco ON praxo_fin.titulo_receber (codigo_banco);
-- The return readers look titles up by the digits of the bank's number.
CREATE INDEX titulo_receber_nosso_numero
  ON praxo_fin.titulo_receber ((praxo.so_numero(numero_titulo_banco)::numeric));
-- Most titles have no bank identifier (nor a correspondent bank, nor a boleto service id): the
-- indexes of those keys hold only the titles that have one, and a title written without one
-- writes no entry in them. A lookup by a value finds its titles there all the same.
CREATE INDEX titulo_receber_identificador ON praxo_fin.titulo_receber (identificador_titulo_banco)
  WHERE identificador_titulo_banco IS NOT NULL;

-- Receipts of a title: each settles part or all of its value.
CREATE TABLE praxo_fin.recebimento_titulo (
  sequencial_recebimento_titulo  bigint PRIMARY KEY,
  sequencial_titulo_receber      bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  data                           date NOT NULL,
  codigo_tipo_baixa              integer,
  valor_bruto                    numeric(15,2) NOT NULL DEFAULT 0,  -- part of the title's value settled
  valor_liquido                  numeric(15,2) NOT NULL DEFAULT 0,  -- amount received
  acrescimo                      numeric(15,2) DEFAULT 0,
  desconto                       numeric(15,2) DEFAULT 0,
  sequencial_movimento_bancario  bigint
);

CREATE SEQUENCE praxo_fin.sq_recebimento_titulo;
CREATE INDEX recebimento_titulo_titulo ON praxo_fin.recebimento_titulo (sequencial_titulo_receber);

-- Open value of a title: its value less rebate and the value every receipt of it settled
-- (bank, single and cheque receipts: praxo_fin.v_recebimentos_titulo, which comes with the
-- settlement tables further on; the body is resolved when called); 0 once the title is
-- settled. NULL for a title that does not exist. PL/pgSQL, so that a caller calling it line
-- after line (the settlement of a return) plans its statement once.
CREATE FUNCTION pkg_titulo_receber.valor_aberto(p_titulo bigint) RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_aberto numeric;
BEGIN
  SELECT CASE WHEN t.data_baixa IS NOT NULL THEN 0
              ELSE greatest(round(t.valor - coalesce(t.abatimento, 0)
                                  - coalesce((SELECT sum(r.valor_bruto)
                                                FROM praxo_fin.v_recebimentos_titulo r
                                               WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber), 0), 2), 0)
         END
    INTO v_aberto
    FROM praxo_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = p_titulo;
  RETURN v_aberto;
END;
$$;
