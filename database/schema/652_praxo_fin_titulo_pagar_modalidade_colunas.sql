-- The columns of a payment instruction that the modality form edits beyond those the
-- payment files read: the payee's bank account as the form keeps it, the TED purpose, the
-- Citibank branch, the boleto's barcode type and company, the tax fields.
ALTER TABLE praxo_fin.titulo_pagar_modalidade
  ADD COLUMN finalidade_ted               varchar(5),
  ADD COLUMN cnpj_cpf_favorecido          varchar(18),
  ADD COLUMN codigo_banco_fornecedor      integer,
  ADD COLUMN codigo_agencia_fornecedor    varchar(10),
  ADD COLUMN digito_agencia_fornecedor    varchar(2),
  ADD COLUMN conta_corrente_fornecedor    varchar(20),
  ADD COLUMN digito_conta_fornecedor      varchar(3),
  ADD COLUMN codigo_filial                varchar(3),
  ADD COLUMN id_tipo_codbar               bigint REFERENCES praxo_fin.tipo_codbar,
  ADD COLUMN codigo_empresa_local         varchar(20),
  ADD COLUMN inscricao_estadual           varchar(20),
  ADD COLUMN id_parametro_pagamento_inss  bigint;
