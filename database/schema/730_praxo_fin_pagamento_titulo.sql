-- Payments of payable titles, each carried by a bank movement, and the values of a title
-- the screens show: paid, open and updated on a day, and its description.
CREATE TABLE praxo_fin.pagamento_titulo (
  sequencial_pagamento_titulo    bigint PRIMARY KEY,
  sequencial_titulo_pagar        bigint NOT NULL REFERENCES praxo_fin.titulo_pagar ON DELETE CASCADE,
  sequencial_movimento_bancario  bigint,                      -- praxo_fin.movimento_bancario (loaded later)
  data_pagamento                 date NOT NULL,
  valor                          numeric(15,2) NOT NULL,      -- in the title's currency
  codigo_indice                  integer,                     -- currency the payment was made in
  valor_moeda                    numeric(15,2),               -- amount in that currency
  usuario                        varchar(60) DEFAULT current_user
);
CREATE SEQUENCE praxo_fin.sq_pagamento_titulo;
CREATE INDEX pagamento_titulo_titulo ON praxo_fin.pagamento_titulo (sequencial_titulo_pagar);

-- Paid amount of a title up to a day (in the title's currency).
CREATE FUNCTION pkg_titulo_pagar.valor_liquidado(p_titulo numeric, p_data date, p_indice numeric DEFAULT NULL)
  RETURNS numeric LANGUAGE sql STABLE
AS $$
  SELECT coalesce(sum(p.valor), 0) FROM praxo_fin.pagamento_titulo p
   WHERE p.sequencial_titulo_pagar = p_titulo::bigint AND p.data_pagamento <= p_data
$$;

-- A title's amounts on a day in one row: paid, open (value less rebate and payments, never
-- below 0) and updated (the open amount with expenses, interest amount and boleto fee, and after
-- the due date the fine and the daily interest; 0 for a settled title). A list joins it
-- laterally, so each title's payments are summed once however many amounts it shows.
CREATE FUNCTION pkg_titulo_pagar.valores_titulo(p_titulo bigint, p_data date)
  RETURNS TABLE (valor_liquidado numeric, valor_aberto numeric, valor_atualizado numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT l.pago,
         greatest(t.valor - coalesce(t.abatimento, 0) - l.pago, 0),
         CASE WHEN t.data_baixa IS NOT NULL THEN 0
              ELSE greatest(t.valor - coalesce(t.abatimento, 0) - l.pago, 0)
                   + coalesce(t.despesas, 0) + coalesce(t.valor_juros, 0) + coalesce(t.taxa_boleto, 0)
                   + CASE WHEN p_data > t.data_vencimento
                          THEN coalesce(t.multa, 0) + coalesce(t.mora_diaria, 0) * (p_data - t.data_vencimento)
                          ELSE 0 END
         END
    FROM praxo_fin.titulo_pagar t
   CROSS JOIN LATERAL (SELECT coalesce(sum(p.valor), 0) AS pago FROM praxo_fin.pagamento_titulo p
                        WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                          AND p.data_pagamento <= p_data) l
   WHERE t.sequencial_titulo_pagar = p_titulo
$$;

-- Open amount on a day.
CREATE FUNCTION pkg_titulo_pagar.valor_aberto(p_titulo numeric, p_data date)
  RETURNS numeric LANGUAGE sql STABLE
AS $$
  SELECT v.valor_aberto FROM pkg_titulo_pagar.valores_titulo(p_titulo::bigint, p_data) v
$$;

-- Updated amount on a day.
CREATE FUNCTION pkg_titulo_pagar.valor_atualizado(p_titulo numeric, p_data date)
  RETURNS numeric LANGUAGE sql STABLE
AS $$
  SELECT v.valor_atualizado FROM pkg_titulo_pagar.valores_titulo(p_titulo::bigint, p_data) v
$$;

-- What a title is for, as lists show it: its supplier's name, else its customer's.
CREATE FUNCTION praxo_fin.descricao_titulo(p_titulo numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(f.razao_social, c.razao_social, '')::varchar
    FROM praxo_fin.titulo_pagar t
    LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
   WHERE t.sequencial_titulo_pagar = p_titulo::bigint
$$;
