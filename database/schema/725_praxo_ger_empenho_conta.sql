-- Which budget items a company pairs with which cost objects ('0': the item used without a
-- cost object), and the cost objects each employee may charge: the apportionment lines of a
-- payable title are checked against both.
CREATE TABLE praxo_ger.empenho_conta (
  codigo_empresa       integer NOT NULL,
  codigo_empenho       varchar(30) NOT NULL REFERENCES praxo_ger.empenho,
  codigo_objeto_custo  varchar(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_empenho, codigo_objeto_custo)
);

CREATE TABLE praxo_ger.objeto_custo_funcionario (
  codigo_objeto_custo  varchar(30) NOT NULL REFERENCES praxo_ger.objeto_custo,
  id_funcionario       numeric(10) NOT NULL REFERENCES praxo_rh.funcionario,
  PRIMARY KEY (codigo_objeto_custo, id_funcionario)
);
