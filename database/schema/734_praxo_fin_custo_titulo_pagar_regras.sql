-- What the apportionment lines of a payable title are checked against beyond the budget
-- items: the accounting histories a line may carry, the minimum term of a budget item, and
-- the entry invoices whose apportionment, from a configured date on, is the invoice's own.
CREATE TABLE praxo_fis.historico (
  id_historico      bigint PRIMARY KEY,
  codigo_historico  integer NOT NULL UNIQUE,
  descricao         varchar(100) NOT NULL
);
-- A line of origin 'A' keeps the budget item and cost object its creator gave it.
ALTER TABLE praxo_fin.custo_titulo_pagar ADD COLUMN id_historico bigint REFERENCES praxo_fis.historico,
                                         ADD COLUMN origem char(1);

-- A budget item's own minimum number of days from issue to due date, per company.
CREATE TABLE praxo_fin.parametros_empenho (
  codigo_empresa          integer NOT NULL REFERENCES praxo_fin.parametros,
  codigo_empenho          varchar(30) NOT NULL REFERENCES praxo_ger.empenho,
  dias_minimo_vencimento  integer NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, codigo_empenho)
);

-- From this date on, an entry-invoice title's apportionment comes from its invoice.
ALTER TABLE praxo.config_praxo ADD COLUMN data_sistema_custo_ne date;
ALTER TABLE praxo_mat.nota_entrada ADD COLUMN origem char(1) DEFAULT 'M', ADD COLUMN data_entrada date;

-- The ledger account a budget item posts to for a company and a cost object: the unified
-- chart's account of the item's code, of the company or of its head company.
CREATE FUNCTION praxo_fin.procura_conta_empenho(p_empenho varchar, p_empresa integer, p_objeto varchar) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT c.conta FROM praxo_fis.conta_contabil c
   WHERE c.conta = p_empenho
     AND (c.codigo_empresa = p_empresa
          OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = p_empresa))
     AND (p_objeto IS NULL OR p_objeto IN ('', '0')
          OR NOT EXISTS (SELECT 1 FROM praxo_fis.conta_contabil_objeto_custo o WHERE o.codigo_conta_contabil = c.codigo_conta_contabil)
          OR EXISTS (SELECT 1 FROM praxo_fis.conta_contabil_objeto_custo o
                      WHERE o.codigo_conta_contabil = c.codigo_conta_contabil AND o.codigo_objeto_custo = p_objeto))
   ORDER BY c.codigo_empresa = p_empresa DESC
   LIMIT 1
$$;
