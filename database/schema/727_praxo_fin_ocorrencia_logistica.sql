-- A logistics occurrence may record a payable title's occurrence of its own; such a title
-- occurrence is removed only from the logistics screen.
CREATE TABLE praxo_fin.ocorrencia_logistica (
  id_ocorrencia_logistica  bigint PRIMARY KEY,
  id_historico_ocorrencia  bigint REFERENCES praxo_fin.historico_ocorrencia ON DELETE SET NULL,
  descricao                varchar(250)
);
CREATE INDEX ocorrencia_logistica_historico ON praxo_fin.ocorrencia_logistica (id_historico_ocorrencia);
