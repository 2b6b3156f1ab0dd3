-- A supplier's PIX key, the default of its payment instructions.
ALTER TABLE praxo_mat.fornecedor
  ADD COLUMN tipo_chave  varchar(2),    -- "01" phone, "02" e-mail, "03" CPF/CNPJ, "04" random
  ADD COLUMN chave_pix   varchar(100);
