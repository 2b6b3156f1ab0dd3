-- The title lists read their first rows in their order (by key for the receivable titles,
-- by due date and key for the payable ones) and stop there; these indexes hand them over
-- in that order, the open titles apart, so that a company's settled history is never
-- walked to find the first open ones.
CREATE INDEX titulo_receber_aberto ON praxo_fin.titulo_receber (sequencial_titulo_receber)
  WHERE data_baixa IS NULL;
CREATE INDEX titulo_pagar_vencimento ON praxo_fin.titulo_pagar (data_vencimento, sequencial_titulo_pagar);
CREATE INDEX titulo_pagar_vencimento_aberto ON praxo_fin.titulo_pagar (data_vencimento, sequencial_titulo_pagar)
  WHERE data_baixa IS NULL;
