-- Indexes of the return import's fetches: a batch of lines asks for the titles of the bank or
-- of its correspondent by key and by the digits of the bank's number, which the bank's index
-- alone cannot serve.
-- Only the titles that have a correspondent bank (most have none).
CREATE INDEX titulo_receber_banco_correspondente ON praxo_fin.titulo_receber (banco_correspondente)
  WHERE banco_correspondente IS NOT NULL;
-- The printed number is worked out from the account, the agency and the portfolio as well as
-- the title, so no index holds it; the try that needs it reads only the bank's open titles,
-- a company's current work rather than its whole history.
CREATE INDEX titulo_receber_banco_aberto ON praxo_fin.titulo_receber (codigo_banco, sequencial_titulo_receber)
  WHERE data_baixa IS NULL;
