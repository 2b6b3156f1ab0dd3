-- What the receivable-title list and editor write and read besides the collection columns:
-- exchange, reopening, legacy and contract references of a title, the log of reasons why a
-- title's boleto could not be produced, the title's invoice links, and the package values
-- the list shows (updated, liquidated and cancelled values, the extended due date).

ALTER TABLE praxo_fin.titulo_receber
  ADD COLUMN codigo_indice_lucro_perda   integer,
  ADD COLUMN data_lucro_perda            date,
  ADD COLUMN valor_lucro_perda           numeric(15,2) DEFAULT 0,
  ADD COLUMN data_fechamento_cambio      date,
  ADD COLUMN valor_fechamento_cambio     numeric(15,6) DEFAULT 0,
  ADD COLUMN valor_cambio_faturamento    numeric(15,6),
  ADD COLUMN sequencial_titulo_anterior  bigint,
  ADD COLUMN usuario_reabertura          integer,
  ADD COLUMN data_reabertura             date,
  ADD COLUMN sequencial_cobranca         bigint,
  ADD COLUMN sequencial_transportadora   bigint,
  ADD COLUMN sequencial_ad               bigint,
  ADD COLUMN numero_cobranca             numeric(15) DEFAULT 0,
  ADD COLUMN numero_recno_dataflex       varchar(20),
  ADD COLUMN data_integracao             date,
  ADD COLUMN id_contrato                 bigint,
  ADD COLUMN sequencial_romaneio         bigint,
  ADD COLUMN data_aprovacao              timestamp,
  ADD COLUMN usuario_aprovacao           varchar(30);

-- One row per reason why a title's boleto could not be produced in a batch.
CREATE TABLE praxo_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia  bigint PRIMARY KEY,
  sequencial_titulo_receber       bigint NOT NULL REFERENCES praxo_fin.titulo_receber ON DELETE CASCADE,
  mensagem                        text
);
CREATE SEQUENCE praxo_fin.sq_titulo_receb_inconsistencia;
CREATE INDEX titulo_receb_inconsistencia_titulo ON praxo_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);

-- Documents a title came from (an outgoing invoice, an order ...): a document without a
-- row of its own is kept by its number.
ALTER TABLE praxo_fin.relacionamento_titulo_receber ADD COLUMN numero_documento varchar(30);
ALTER TABLE praxo_fin.relacionamento_titulo_receber
  ALTER COLUMN sequencial_relacionamento SET DEFAULT nextval('praxo_fin.sq_relacionamento_titulo_receber');

CREATE VIEW praxo_fin.v_relacionamento_titulo_receb AS
  SELECT r.sequencial_titulo_receber,
         coalesce(r.numero_documento, n.numero_nota::text) AS numero_documento
    FROM praxo_fin.relacionamento_titulo_receber r
    LEFT JOIN praxo_ven.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida;

-- Value of a title settled by its receipts up to a day.
CREATE FUNCTION pkg_titulo_receber.valor_liquidado(p_titulo numeric, p_data date, p_indice numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$
  SELECT coalesce(sum(r.valor_bruto), 0)
    FROM praxo_fin.recebimento_titulo r
   WHERE r.sequencial_titulo_receber = p_titulo::bigint AND r.data <= p_data
$$;

-- Value written off by settlement kinds of type "N" (cancellation; "C" is the post-dated cheque).
CREATE FUNCTION pkg_titulo_receber.valor_cancelado(p_titulo numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(sum(r.valor_bruto), 0)
    FROM praxo_fin.recebimento_titulo r
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
   WHERE r.sequencial_titulo_receber = p_titulo::bigint AND b.tipo = 'N'
$$;

-- Open value today with the fine and the daily interest of an overdue title. Under the
-- "METODO_C" methods the interest is a daily percentage and the fine an amount.
CREATE FUNCTION pkg_titulo_receber.valor_atualizado(p_titulo numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL OR t.data_vencimento >= current_date THEN a.aberto
              ELSE round(a.aberto
                         + CASE WHEN upper(coalesce(c.calculo_multa, '')) = 'METODO_C' THEN coalesce(t.multa, 0)
                                ELSE a.aberto * coalesce(t.multa, 0) / 100 END
                         + (current_date - t.data_vencimento)
                           * CASE WHEN upper(coalesce(c.calculo_mora, '')) = 'METODO_C'
                                  THEN a.aberto * coalesce(t.mora_diaria, 0) / 100
                                  ELSE coalesce(t.mora_diaria, 0) END, 2)
         END
    FROM praxo_fin.titulo_receber t
    CROSS JOIN LATERAL (SELECT pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS aberto) a
    LEFT JOIN praxo.config_praxo c ON c.id = 1
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;

-- Holidays per company (company 0: every company).
CREATE TABLE praxo_fin.feriado (
  codigo_empresa  integer NOT NULL DEFAULT 0,
  data            date NOT NULL,
  descricao       varchar(60),
  PRIMARY KEY (codigo_empresa, data)
);

CREATE SCHEMA pkg_financeiro;

-- A due date that falls on a holiday of the company moves to the next day that is none.
CREATE FUNCTION pkg_financeiro.vencimento_prorrogado(p_empresa numeric, p_data date) RETURNS date
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_data date := p_data;
BEGIN
  IF v_data IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE EXISTS (SELECT 1 FROM praxo_fin.feriado f
                 WHERE f.data = v_data AND f.codigo_empresa IN (0, p_empresa)) LOOP
    v_data := v_data + 1;
  END LOOP;
  RETURN v_data;
END
$$;

-- Open titles, as the settlement and merchandise-return screens list them.
CREATE VIEW praxo_fin.v_titulo_receber_aberto AS
  SELECT t.*, pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto
    FROM praxo_fin.titulo_receber t
   WHERE t.data_baixa IS NULL;

-- The creator of a title is the database login (the list compares it with the session's
-- user), not the role the application works under.
ALTER TABLE praxo_fin.titulo_receber ALTER COLUMN usuario_criacao SET DEFAULT session_user;
