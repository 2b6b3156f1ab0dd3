-- Complementary and substitute boletos: a title is converted into a new title that takes
-- over its open or updated value and carries a boleto of its own. The conversion settles
-- the old title (the conversion triggers do it); undoing it removes the new title and
-- reopens the old one.
ALTER TABLE praxo_fin.parametros ADD COLUMN separador_sufixo_parcela varchar(1) DEFAULT '-';

-- The key of the new title. p_tipo_valor: 'VT' the updated value, 'VA' the open value.
CREATE FUNCTION pkg_titulo_receber.gera_titulo_complementar(
    p_sequencial_titulo_receber numeric, p_numero_titulo text, p_conta_contabil text, p_especie_cobranca numeric,
    p_banco numeric, p_conta_corrente numeric, p_data_vencimento date, p_origem_processo text, p_tipo_valor text)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_titulo     praxo_fin.titulo_receber%ROWTYPE;
  v_novo       bigint;
  v_conversao  bigint;
  v_valor      numeric;
BEGIN
  SELECT * INTO v_titulo FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = p_sequencial_titulo_receber FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado.', p_sequencial_titulo_receber;
  END IF;
  IF v_titulo.data_baixa IS NOT NULL THEN
    RAISE EXCEPTION 'O título % já está baixado.', v_titulo.numero_titulo;
  END IF;
  IF coalesce(p_origem_processo, '') NOT IN ('C', 'S') THEN
    RAISE EXCEPTION 'Origem do processo inválida: %', p_origem_processo;
  END IF;
  v_valor := CASE WHEN p_tipo_valor = 'VT' THEN pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber)
                  ELSE pkg_titulo_receber.valor_aberto(CAST(p_sequencial_titulo_receber AS bigint)) END;
  IF coalesce(v_valor, 0) <= 0 THEN
    RAISE EXCEPTION 'O título % não possui valor em aberto.', v_titulo.numero_titulo;
  END IF;
  v_novo := nextval('praxo_fin.sq_titulo_receber');
  INSERT INTO praxo_fin.titulo_receber
  SELECT (jsonb_populate_record(v_titulo, jsonb_build_object(
            'sequencial_titulo_receber', v_novo, 'numero_titulo', p_numero_titulo, 'codigo_empenho', p_conta_contabil,
            'id_especie_cobranca', p_especie_cobranca, 'codigo_banco', p_banco, 'sequencial_conta_corrente', p_conta_corrente,
            'banco_correspondente', NULL, 'seq_conta_correspondente', NULL,
            'data_emissao', current_date, 'data_vencimento', p_data_vencimento, 'data_vencimento_original', p_data_vencimento,
            'valor', round(v_valor, 2), 'abatimento', 0, 'numero_titulo_banco', '.', 'data_baixa', NULL,
            'valor_recebido', 0, 'usuario_baixa', NULL, 'origem', 'O', 'id_integracao_plugboleto', NULL,
            'linha_digitavel_boleto', NULL, 'situacao', NULL))).*;
  v_conversao := nextval('praxo_fin.sq_conversao_titulo_receber');
  INSERT INTO praxo_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)
  VALUES (v_conversao, current_date, v_titulo.codigo_cliente);
  INSERT INTO praxo_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem, origem)
  VALUES (nextval('praxo_fin.sq_item_conversao_receber'), v_conversao, p_sequencial_titulo_receber, 'B');
  INSERT INTO praxo_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_destino, origem)
  VALUES (nextval('praxo_fin.sq_item_conversao_receber'), v_conversao, v_novo, 'B');
  RETURN v_novo;
END
$$;

-- Takes back the boleto conversions of a title: the new titles go, the old one reopens.
CREATE FUNCTION pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_conversao bigint;
BEGIN
  FOR v_conversao IN
    SELECT DISTINCT i.sequencial_conversao FROM praxo_fin.item_conversao_receber i
     WHERE i.sequencial_titulo_origem = p_sequencial_titulo_receber AND i.origem = 'B'
  LOOP
    DELETE FROM praxo_fin.item_conversao_receber WHERE sequencial_conversao = v_conversao AND sequencial_titulo_destino IS NOT NULL;
    DELETE FROM praxo_fin.item_conversao_receber WHERE sequencial_conversao = v_conversao;
    DELETE FROM praxo_fin.conversao_titulo_receber WHERE sequencial_conversao = v_conversao;
  END LOOP;
END
$$;
