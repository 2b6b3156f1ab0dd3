-- The stored copy of a payment file as it was marked sent, in parts of whole lines kept in
-- order (texto joined by parte gives the file, every line ended by CR LF), like a remittance's:
-- a run stopped between the mark and the file's move, or a file lost from the folder, is
-- written again from here, the same bytes the bank was meant to get.
CREATE TABLE praxo_fin.pagamento_eletronico_arquivo_parte (
  sequencial_pagamento  bigint NOT NULL REFERENCES praxo_fin.pagamento_eletronico ON DELETE CASCADE,
  parte                 integer NOT NULL,
  texto                 text COMPRESSION lz4 NOT NULL,
  PRIMARY KEY (sequencial_pagamento, parte)
);

COMMENT ON TABLE praxo_fin.pagamento_eletronico_arquivo_parte IS 'Stored copy of a sent payment file, in parts of whole lines';
