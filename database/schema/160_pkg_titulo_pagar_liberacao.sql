-- Payable-title package: due dates released, per title and user, for titles whose due date
-- is closer than the budget allows.
CREATE SCHEMA pkg_titulo_pagar;

CREATE TABLE praxo_fin.liberacao_vencimento_pagar (
  codigo_empresa    numeric(5)   NOT NULL,
  codigo_fornecedor numeric(15)  NOT NULL,
  numero_titulo     varchar(30)  NOT NULL,
  usuario_liberado  varchar(30)  NOT NULL,
  data_vencimento   timestamp(0) NOT NULL,
  data_liberacao    timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  PRIMARY KEY (codigo_empresa, codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento)
);

-- 1 when that due date of that title was released for that user, else 0. Users compare
-- without regard to case, dates by day.
CREATE FUNCTION pkg_titulo_pagar.liberacaovencimentopagar(
    p_codigo_empresa    numeric,
    p_codigo_fornecedor numeric,
    p_numero_titulo     varchar,
    p_usuario           varchar,
    p_data_vencimento   timestamp) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM praxo_fin.liberacao_vencimento_pagar l
            WHERE l.codigo_empresa = p_codigo_empresa
              AND l.codigo_fornecedor = p_codigo_fornecedor
              AND l.numero_titulo = p_numero_titulo
              AND upper(l.usuario_liberado) = upper(p_usuario)
              AND l.data_vencimento::date = p_data_vencimento::date)
         THEN 1 ELSE 0 END
$$;
