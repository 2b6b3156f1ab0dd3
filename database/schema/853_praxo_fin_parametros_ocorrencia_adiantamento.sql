-- The occurrence kind that compensates what is left of a supplier advance: an advance
-- carrying an occurrence of this kind counts its value less its due-date payments as
-- compensated.
ALTER TABLE praxo_fin.parametros ADD COLUMN ocorrencia_adiantamento integer;
