-- The columns of a payment instruction that the modality form edits beyond those the
-- payment files read: the TED purpose, the boleto's barcode type and company, the INSS payment
-- parameter.
ALTER TABLE praxo_fin.titulo_pagar_modalidade
  ADD COLUMN finalidade_ted               varchar(5),
  ADD COLUMN id_tipo_codbar               bigint REFERENCES praxo_fin.tipo_codbar,
  ADD COLUMN codigo_empresa_local         varchar(20),
  ADD COLUMN id_parametro_pagamento_inss  bigint;
