-- Indexes of the return import's loads: a reading loads the titles of the bank or of its
-- correspondent in one statement, which the bank's index alone cannot serve.
CREATE INDEX titulo_receber_banco_correspondente ON praxo_fin.titulo_receber (banco_correspondente);
