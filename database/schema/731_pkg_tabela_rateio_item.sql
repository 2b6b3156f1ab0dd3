-- Apportionment tables: a named split of a value over budget items and cost objects by
-- percentage. incluir_custo_titulo_pagar adds a payable title's cost lines from a table, the
-- last line taking what the rounding left, so that the lines add up to the title's value.
CREATE TABLE praxo_ger.tabela_rateio (
  id_tabela_rateio  bigint PRIMARY KEY,
  descricao         varchar(100) NOT NULL
);

CREATE TABLE praxo_ger.tabela_rateio_item (
  id_tabela_rateio_item  bigint PRIMARY KEY,
  id_tabela_rateio       bigint NOT NULL REFERENCES praxo_ger.tabela_rateio ON DELETE CASCADE,
  codigo_empenho         varchar(30) NOT NULL REFERENCES praxo_ger.empenho,
  codigo_objeto_custo    varchar(30) REFERENCES praxo_ger.objeto_custo,
  percentual             numeric(7,4) NOT NULL
);
CREATE INDEX tabela_rateio_item_tabela ON praxo_ger.tabela_rateio_item (id_tabela_rateio);

CREATE SCHEMA pkg_tabela_rateio_item;

CREATE PROCEDURE pkg_tabela_rateio_item.incluir_custo_titulo_pagar(p_id_tabela_rateio bigint,
                                                                  p_sequencial_titulo_pagar bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_valor numeric(15,2);
  v_resto numeric(15,2);
  v_parte numeric(15,2);
  v_n     integer;
  v_i     integer := 0;
  r       record;
BEGIN
  SELECT valor INTO v_valor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado.', p_sequencial_titulo_pagar;
  END IF;
  SELECT count(*) INTO v_n FROM praxo_ger.tabela_rateio_item WHERE id_tabela_rateio = p_id_tabela_rateio;
  IF v_n = 0 THEN
    RAISE EXCEPTION 'A Tabela de Rateio % não tem itens.', p_id_tabela_rateio;
  END IF;
  v_resto := v_valor;
  FOR r IN SELECT * FROM praxo_ger.tabela_rateio_item
            WHERE id_tabela_rateio = p_id_tabela_rateio ORDER BY id_tabela_rateio_item LOOP
    v_i := v_i + 1;
    v_parte := CASE WHEN v_i = v_n THEN v_resto ELSE round(v_valor * r.percentual / 100, 2) END;
    v_resto := v_resto - v_parte;
    INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                              codigo_objeto_custo, valor)
    VALUES (nextval('praxo_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, r.codigo_empenho,
            r.codigo_objeto_custo, v_parte);
  END LOOP;
END
$$;
