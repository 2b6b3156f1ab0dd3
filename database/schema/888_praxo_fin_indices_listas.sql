-- The title lists read their first rows in their order (by key for the receivable titles,
-- by due date and key for the payable ones) and stop there; these indexes hand them over
-- in that order, the open titles apart, so that a company's settled history is never
-- walked to find the first open ones.
-- The open receivable titles carry their due date beside the key: a list of the open titles
-- not yet due, walked in key order, passes over the overdue ones inside the index without
-- reading their rows, however many of the open titles are overdue.
CREATE INDEX titulo_receber_aberto ON praxo_fin.titulo_receber (sequencial_titulo_receber, data_vencimento)
  WHERE data_baixa IS NULL;
CREATE INDEX titulo_pagar_vencimento ON praxo_fin.titulo_pagar (data_vencimento, sequencial_titulo_pagar);
CREATE INDEX titulo_pagar_vencimento_aberto ON praxo_fin.titulo_pagar (data_vencimento, sequencial_titulo_pagar)
  WHERE data_baixa IS NULL;
