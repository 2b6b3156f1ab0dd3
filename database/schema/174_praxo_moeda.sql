-- Currencies and their latest rate: the small register the sample list and editor of the
-- base forms work on.
CREATE TABLE praxo.moeda (
  codigo_moeda  numeric(5) PRIMARY KEY,
  nome          varchar(40) NOT NULL,
  simbolo       varchar(5),
  cotacao       numeric(15,6),
  data_cotacao  date
);
