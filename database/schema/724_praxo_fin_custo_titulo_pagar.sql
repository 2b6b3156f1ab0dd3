-- Cost apportionment of a payable title by budget item and cost object, contracts a
-- title may belong to, exchange contracts, entry invoices and the payee accounts of an
-- entity.
CREATE TABLE praxo_fin.custo_titulo_pagar (
  id_custo_titulo_pagar    bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  codigo_empenho           varchar(30) NOT NULL REFERENCES praxo_ger.empenho,
  codigo_objeto_custo      varchar(30) REFERENCES praxo_ger.objeto_custo,
  valor                    numeric(15,2) NOT NULL DEFAULT 0,
  observacao               varchar(500),
  usuario                  varchar(60) DEFAULT current_user
);
CREATE SEQUENCE praxo_fin.sq_custo_titulo_pagar;
CREATE INDEX custo_titulo_pagar_titulo ON praxo_fin.custo_titulo_pagar (sequencial_titulo_pagar);

CREATE TABLE praxo_fin.tipo_contrato (
  id_tipo_contrato         bigint PRIMARY KEY,
  descricao                varchar(60) NOT NULL,
  tipo                     varchar(2) NOT NULL,   -- FO supplier, DP deposit, CG working capital, ...
  codigo_fornecedor_tit    bigint
);

CREATE TABLE praxo_fin.contrato (
  id_contrato        bigint PRIMARY KEY,
  codigo_empresa     integer NOT NULL,
  id_tipo_contrato   bigint NOT NULL REFERENCES praxo_fin.tipo_contrato,
  codigo_fornecedor  bigint REFERENCES praxo_mat.fornecedor,
  data_emissao       date,
  data_vencimento    date,
  valor              numeric(15,2) DEFAULT 0
);

CREATE TABLE praxo_fin.contrato_cambio (
  id_contrato_cambio       bigint PRIMARY KEY,
  sequencial_titulo_pagar  bigint REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  valor_cambio             numeric(15,6) NOT NULL
);

-- The payable list reads, per title, its exchange contracts and its items in payment files.
CREATE INDEX contrato_cambio_titulo ON praxo_fin.contrato_cambio (sequencial_titulo_pagar);
CREATE INDEX item_pagamento_eletronico_titulo ON praxo_fin.item_pagamento_eletronico (sequencial_titulo_pagar);

-- Entry invoices; a title points at its invoice, and the instalment rows of an invoice
-- (praxo_mat.vencimentos_nota) point at their titles.
CREATE TABLE praxo_mat.nota_entrada (
  sequencial_nota_entrada  bigint PRIMARY KEY,
  codigo_empresa           integer NOT NULL,
  codigo_fornecedor        bigint REFERENCES praxo_mat.fornecedor,
  numero_nota              varchar(20) NOT NULL,
  serie                    varchar(5),
  data_emissao             date,
  valor_total              numeric(15,2) DEFAULT 0
);
ALTER TABLE praxo_mat.vencimentos_nota ADD COLUMN sequencial_nota_entrada bigint REFERENCES praxo_mat.nota_entrada;

ALTER TABLE praxo_fin.conta_corrente_entidade
  ADD COLUMN id_entidade_favorecido  numeric(15) REFERENCES praxo_ven.entidade,
  ADD COLUMN cnpj_cpf                varchar(18),
  ADD COLUMN tipo_pessoa             char(1);

-- How an entry invoice splits its cost, in percentages of the value; the titles of the
-- invoice take their apportionment from it.
CREATE TABLE praxo_mat.custo_nota_entrada (
  id_custo_nota_entrada    bigint PRIMARY KEY,
  sequencial_nota_entrada  bigint NOT NULL REFERENCES praxo_mat.nota_entrada,
  codigo_empenho           varchar(30) NOT NULL REFERENCES praxo_ger.empenho,
  codigo_objeto_custo      varchar(30) REFERENCES praxo_ger.objeto_custo,
  percentual               numeric(9,4) NOT NULL
);

CREATE SCHEMA pkg_nota_entrada_custo;

-- Regenerates the cost lines of an entry-invoice title (origin 'M') for the value given,
-- from its invoice's split; titles of other origins, or of an invoice without a split, keep
-- theirs. A split that does not total 100% is refused and nothing changes.
CREATE FUNCTION pkg_nota_entrada_custo.gera_custo_titulo_pagar(p_titulo numeric, p_valor numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota   bigint;
  v_total  numeric;
BEGIN
  SELECT t.sequencial_nota_entrada INTO v_nota
    FROM praxo_fin.titulo_pagar t
   WHERE t.sequencial_titulo_pagar = p_titulo::bigint AND t.origem = 'M';
  IF v_nota IS NULL THEN
    RETURN;
  END IF;
  SELECT sum(c.percentual) INTO v_total FROM praxo_mat.custo_nota_entrada c WHERE c.sequencial_nota_entrada = v_nota;
  IF v_total IS NULL THEN
    RETURN;
  END IF;
  IF v_total <> 100 THEN
    RAISE EXCEPTION 'O rateio da nota de entrada % soma % %% e não 100 %%.', v_nota, v_total;
  END IF;
  DELETE FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_titulo::bigint;
  INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                            codigo_objeto_custo, valor)
  SELECT nextval('praxo_fin.sq_custo_titulo_pagar'), p_titulo, c.codigo_empenho, c.codigo_objeto_custo,
         round(p_valor * c.percentual / 100, 2)
    FROM praxo_mat.custo_nota_entrada c
   WHERE c.sequencial_nota_entrada = v_nota
   ORDER BY c.id_custo_nota_entrada;
END
$$;

-- 1: a title of the species must be apportioned in full.
ALTER TABLE praxo_fin.especie_titulo ADD COLUMN obrigatorio_rateio_custo_pagar smallint DEFAULT 0;
