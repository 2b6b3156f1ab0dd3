-- Prices of a product on an order's price table, as the order items check them, and the
-- customer's pending orders.

CREATE SCHEMA pkg_tabela_preco;
CREATE SCHEMA pkg_cliente;

-- One row: the table's minimum price of the product and, when the table has a base
-- table, the base table's number, product, base, released and promotional prices.
CREATE FUNCTION pkg_tabela_preco.ppl_tabela_preco(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
    p_seq_condicao_pagamento numeric, p_data date, p_sequencial_linha numeric, p_sequencial_regiao_venda numeric,
    p_codigo_representante numeric, p_seq_especie_cobranca numeric, p_id_secao_comercial numeric, p_peso numeric)
RETURNS TABLE (preco_minimo numeric, tabela_preco_base bigint, sequencial_produto_base bigint,
               numero_tabela_base bigint, preco_base numeric, preco_liberado numeric, preco_promocao numeric,
               peso_minimo_negociado numeric)
LANGUAGE sql STABLE AS $$
  SELECT ip.preco_minimo,
         coalesce(t.tabela_preco_base, 0),
         b.sequencial_produto,
         tb.numero_tabela,
         coalesce(b.preco_base, 0),
         coalesce(b.preco_liberado, 0),
         coalesce(b.preco_promocao, 0),
         ip.peso_minimo_negociado
    FROM praxo_ven.tabela_preco t
    LEFT JOIN praxo_ven.item_preco ip
           ON ip.sequencial_tabela_preco = t.sequencial_tabela_preco AND ip.sequencial_produto = p_seq_produto
    LEFT JOIN praxo_ven.tabela_preco tb ON tb.sequencial_tabela_preco = t.tabela_preco_base
    LEFT JOIN praxo_ven.item_preco b
           ON b.sequencial_tabela_preco = t.tabela_preco_base AND b.sequencial_produto = p_seq_produto
   WHERE t.sequencial_tabela_preco = p_seq_tabela_preco
$$;

-- The product's table value for a commission composed on the table price.
CREATE FUNCTION pkg_tabela_preco.valor_unitario_tabela(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_sequencial_linha numeric,
    p_seq_condicao_pagamento numeric, p_codigo_cliente numeric, p_sequencial_regiao_venda numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(coalesce(nullif(preco_base, 0), preco_minimo)), 0)
    FROM praxo_ven.item_preco
   WHERE sequencial_tabela_preco = p_seq_tabela_preco AND sequencial_produto = p_seq_produto
$$;

-- Value of the customer's open orders of the company other than the given one.
CREATE FUNCTION pkg_cliente.pedidos_pendentes(p_codigo_cliente numeric, p_codigo_empresa numeric,
                                              p_sequencial_pedido numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(i.quantidade * i.valor_unitario), 0)
    FROM praxo_ven.pedido p JOIN praxo_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
   WHERE p.codigo_cliente = p_codigo_cliente AND p.codigo_empresa = p_codigo_empresa
     AND p.sequencial_pedido <> coalesce(p_sequencial_pedido, 0) AND coalesce(p.situacao, 'A') = 'A'
$$;
