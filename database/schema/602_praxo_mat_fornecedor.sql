-- Suppliers, as the payment files read them.
CREATE TABLE praxo_mat.fornecedor (
  codigo_fornecedor  bigint PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  tipo_pessoa        char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('F', 'J')),  -- 'F' an individual
  cgc                varchar(18),     -- CPF or CNPJ, as typed
  endereco           varchar(100),
  bairro             varchar(60),
  cidade             varchar(60),
  cep                varchar(9),
  uf                 char(2),
  email              varchar(100),
  fone               varchar(20)
);

COMMENT ON TABLE praxo_mat.fornecedor IS 'Suppliers: names, tax numbers and addresses of payees';
