-- Every demo receivable title shows in the title list, which reads a title with its title
-- species and its commitment: the titles the other demo files add for the banks, the
-- returns, the printouts and the settlement kinds are trade bills of merchandise sales
-- ("DM", "VENDA DE MERCADORIAS") unless they name their own.
UPDATE praxo_fin.titulo_receber
   SET sequencial_especie_titulo = coalesce(sequencial_especie_titulo, 7001),
       codigo_empenho = coalesce(codigo_empenho, '3101')
 WHERE sequencial_especie_titulo IS NULL OR codigo_empenho IS NULL;
