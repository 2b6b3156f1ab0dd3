-- What the receivable-title editor's history pages read beyond the receipts: whether the
-- company books foreign receipts in their own account (the currency summary then shows the
-- receipts' own currencies), and the settlement kinds whose conversion passes the title's
-- commission on to the new titles (2).

ALTER TABLE praxo.config_praxo
  ADD COLUMN conta_moeda_internacional smallint DEFAULT 0;

ALTER TABLE praxo_fin.tipo_baixa
  ADD COLUMN gerar_estorno_comissao smallint DEFAULT 0;
