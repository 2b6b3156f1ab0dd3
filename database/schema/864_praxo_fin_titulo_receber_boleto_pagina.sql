-- What the title editor's boleto page reads: the electronic invoice of a title's sale and
-- its authorisation, whether the title has the instruction that withdraws it from the
-- bank, the code of that instruction, and the mark of conversion items that came from a
-- substitute or complementary boleto.
CREATE SCHEMA praxo_nfe;

CREATE TABLE praxo_nfe.nota_fiscal (
  id_nota_fiscal         bigint PRIMARY KEY,
  sequencial_nota_saida  bigint NOT NULL REFERENCES praxo_ven.nota_saida,
  numero_documento       varchar(20),
  situacao               char(1)   -- 'A' authorised
);
CREATE INDEX nota_fiscal_nota_saida ON praxo_nfe.nota_fiscal (sequencial_nota_saida);

ALTER TABLE praxo_ven.parametros ADD COLUMN codigo_instrucao_cancelamento integer;

-- 'B': the destination title came from a substitute or complementary boleto.
ALTER TABLE praxo_fin.item_conversao_receber ADD COLUMN origem char(1);

-- 1 when the title carries its company's withdrawal instruction.
CREATE FUNCTION pkg_titulo_receber.possui_retirada_banco(p_titulo numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM praxo_fin.instrucao_titulo it
             JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber
             JOIN praxo_ven.parametros p ON p.codigo_empresa = t.codigo_empresa
            WHERE it.sequencial_titulo_receber = p_titulo
              AND it.codigo_instrucao_cobranca = p.codigo_instrucao_cancelamento)
         THEN 1 ELSE 0 END
$$;
