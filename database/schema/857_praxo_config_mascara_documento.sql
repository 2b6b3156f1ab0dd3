-- The edit masks of a company's and a person's tax number, as the screens show them (each
-- "9" one digit).
ALTER TABLE praxo.config_praxo ADD COLUMN mascara_cnpj varchar(30) DEFAULT '99.999.999/9999-99',
                               ADD COLUMN mascara_cpf varchar(30) DEFAULT '999.999.999-99';
UPDATE praxo.config_praxo SET mascara_cnpj = '99.999.999/9999-99', mascara_cpf = '999.999.999-99';
