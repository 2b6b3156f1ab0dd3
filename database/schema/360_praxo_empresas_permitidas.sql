-- Companies the users may work with: the return-file list offers only these in its
-- company list (after the row "< Todas >").
CREATE TABLE praxo.empresas_permitidas (
  codigo_empresa integer PRIMARY KEY REFERENCES praxo_fis.empresa
);

COMMENT ON TABLE praxo.empresas_permitidas IS 'Companies offered by the company lists of the screens';
