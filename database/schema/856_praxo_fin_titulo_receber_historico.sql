-- What the receivable-title editor's history pages read beyond the receipts: the settlement
-- kinds whose conversion passes the title's commission on to the new titles (2), the
-- bordereau a title was negotiated in, and the history of undone settlements.

ALTER TABLE praxo_fin.tipo_baixa
  ADD COLUMN gerar_estorno_comissao smallint DEFAULT 0;

-- The bordereau a title was negotiated in (discounted at a bank or sold to a factoring).
ALTER TABLE praxo_fin.bordero
  ADD COLUMN data                       date,
  ADD COLUMN taxa                       numeric(9,4) DEFAULT 0,
  ADD COLUMN custo_registro             numeric(15,2) DEFAULT 0,
  ADD COLUMN codigo_representante       bigint,
  ADD COLUMN codigo_empresa_coligada    integer,
  ADD COLUMN sequencial_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente,
  ADD COLUMN id_produto_financeiro      bigint REFERENCES praxo_fin.produto_financeiro,
  ADD COLUMN valor_bruto                numeric(15,2),
  ADD COLUMN valor_juros                numeric(15,2),
  ADD COLUMN valor_tarifa               numeric(15,2),
  ADD COLUMN recompra                   numeric(15,2),
  ADD COLUMN outras_taxas               numeric(15,2),
  ADD COLUMN valor_liquido              numeric(15,2);

-- The portfolio a title is in now: its collection kind's.
CREATE FUNCTION praxo_fin.carteira_atual(p_titulo numeric) RETURNS bigint
  LANGUAGE sql STABLE
AS $$
  SELECT e.codigo_carteira
    FROM praxo_fin.titulo_receber t
    JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca
   WHERE t.sequencial_titulo_receber = p_titulo::bigint
$$;

-- Every settlement undone (a receipt of any kind deleted) leaves a line in the title's
-- cancellation history: when, by whom, the settlement's date and its net value.
CREATE SEQUENCE praxo_fin.sq_cancelamento_baixa_receber;
CREATE TABLE praxo_fin.cancelamento_baixa_receber (
  id_cancelamento_baixa_receber  bigint PRIMARY KEY DEFAULT nextval('praxo_fin.sq_cancelamento_baixa_receber'),
  sequencial_titulo_receber      bigint NOT NULL,
  data_cancelamento              timestamp NOT NULL DEFAULT now(),
  usuario                        varchar(60) NOT NULL DEFAULT session_user,
  data_baixa                     date,
  valor                          numeric(15,2)
);
CREATE INDEX cancelamento_baixa_receber_titulo ON praxo_fin.cancelamento_baixa_receber (sequencial_titulo_receber);

CREATE VIEW praxo_fin.v_cancelamento_tit_receber AS
  SELECT c.sequencial_titulo_receber, c.data_cancelamento, c.usuario, c.data_baixa, c.valor
    FROM praxo_fin.cancelamento_baixa_receber c;

CREATE FUNCTION pkg_titulo_receber.registra_cancelamento_baixa() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  INSERT INTO praxo_fin.cancelamento_baixa_receber (sequencial_titulo_receber, data_baixa, valor)
  VALUES (OLD.sequencial_titulo_receber, OLD.data::date, OLD.valor_liquido);
  RETURN OLD;
END
$$;

CREATE TRIGGER recebimento_titulo_cancelado AFTER DELETE ON praxo_fin.recebimento_titulo
  FOR EACH ROW EXECUTE FUNCTION pkg_titulo_receber.registra_cancelamento_baixa();
CREATE TRIGGER recebimento_titulo_cheque_cancelado AFTER DELETE ON praxo_fin.recebimento_titulo_cheque
  FOR EACH ROW EXECUTE FUNCTION pkg_titulo_receber.registra_cancelamento_baixa();
CREATE TRIGGER recebimento_fatura_cancelado AFTER DELETE ON praxo_fin.recebimento_fatura
  FOR EACH ROW EXECUTE FUNCTION pkg_titulo_receber.registra_cancelamento_baixa();
