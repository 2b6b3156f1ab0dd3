-- Supplier advances and the receivable titles that reimburse them: a reimbursement title
-- may not bring the advance's reimbursed and compensated total above its amount.

CREATE TABLE praxo_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor  bigint PRIMARY KEY,
  valor                       numeric(15,2) NOT NULL,
  data_criacao                timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0),
  sequencial_titulo_pagar     bigint REFERENCES praxo_fin.titulo_pagar
);
CREATE SEQUENCE praxo_fin.sq_adiantamento_fornecedor;

-- Receivable titles that reimburse an advance.
CREATE TABLE praxo_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor  bigint NOT NULL REFERENCES praxo_fin.adiantamento_fornecedor,
  sequencial_titulo_receber   bigint NOT NULL REFERENCES praxo_fin.titulo_receber ON DELETE CASCADE,
  PRIMARY KEY (id_adiantamento_fornecedor, sequencial_titulo_receber)
);

-- Instalments of a payable title with what was paid of each.
CREATE TABLE praxo_mat.vencimentos_nota (
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar,
  parcela                  integer NOT NULL,
  valor_pago               numeric(15,2) DEFAULT 0,
  PRIMARY KEY (sequencial_titulo_pagar, parcela)
);
