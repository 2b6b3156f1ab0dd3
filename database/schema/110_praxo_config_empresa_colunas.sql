-- Configuration and company columns the library's utility routines read.

-- 1 switches on the CPF/CNPJ checks of the suppliers in the payment files.
ALTER TABLE praxo.config_praxo ADD COLUMN validar_cnpj_cpf smallint DEFAULT 0;

ALTER TABLE praxo_fis.empresa
  ADD COLUMN logotipo       bytea,        -- image file (PNG, JPEG or BMP) for report headers
  ADD COLUMN ramo_atividade varchar(60);
