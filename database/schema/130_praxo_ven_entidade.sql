-- Entity register (customers, suppliers and carriers share one entity row); the library
-- reads whether an entity is active.
CREATE TABLE praxo_ven.entidade (
  id_entidade numeric(15) PRIMARY KEY,
  nome        varchar(100),
  ativa       smallint DEFAULT 1
);
