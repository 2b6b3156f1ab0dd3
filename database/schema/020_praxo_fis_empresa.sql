-- Company register.
CREATE TABLE praxo_fis.empresa (
  codigo_empresa     integer PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  nome_fantasia      varchar(60),
  cnpj               varchar(14),
  inscricao_estadual varchar(20),
  endereco           varchar(100),
  numero             varchar(10),
  bairro             varchar(60),
  cidade             varchar(60),
  uf                 char(2),
  cep                varchar(8),
  telefone           varchar(20),
  email              varchar(100),
  ativo              smallint DEFAULT 1
);
