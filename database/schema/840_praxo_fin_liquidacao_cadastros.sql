-- What the settlement of receivable titles reads from the registers: the settlement kinds
-- usable on receivables with their default account and history, who may use a kind and on
-- which accounts, the collection species a kind may not settle, the movement species, the
-- additions and discounts of the financial parameters with their switches, the company's
-- receipt history, the cheque reader kind of a workstation, and the right to cancel.

ALTER TABLE praxo_fin.tipo_baixa
  ADD COLUMN receber                    smallint DEFAULT 1,   -- 1: usable on receivables
  ADD COLUMN sequencial_conta_corrente  bigint REFERENCES praxo_fin.conta_corrente,
  ADD COLUMN permite_alterar_conta      smallint DEFAULT 0,
  ADD COLUMN codigo_historico_bancario  integer REFERENCES praxo_fin.historico_bancario,
  ADD COLUMN permite_alterar_historico  smallint DEFAULT 0;

ALTER TABLE praxo_fin.historico_bancario ADD COLUMN permite_alterar_especie smallint DEFAULT 0;

-- Movement species ('C' credit, 'D' debit).
CREATE TABLE praxo_fin.especie_movimento (
  codigo_especie_movimento  varchar(10) PRIMARY KEY,
  descricao                 varchar(60),
  tipo                      char(1) NOT NULL DEFAULT 'C'
);

-- Collection species a settlement kind may not be used on.
CREATE TABLE praxo_fin.tipo_baixa_especie_cobranca (
  codigo_tipo_baixa    integer NOT NULL REFERENCES praxo_fin.tipo_baixa,
  id_especie_cobranca  bigint NOT NULL REFERENCES praxo_fin.especie_cobranca,
  PRIMARY KEY (codigo_tipo_baixa, id_especie_cobranca)
);

-- Users allowed to use a kind and accounts a kind may move; a kind without rows is open
-- to every user, or to every account.
CREATE TABLE praxo_fin.tipo_baixa_usuario (
  codigo_tipo_baixa  integer NOT NULL REFERENCES praxo_fin.tipo_baixa,
  username           varchar(60) NOT NULL,
  PRIMARY KEY (codigo_tipo_baixa, username)
);

CREATE TABLE praxo_fin.tipo_baixa_conta_corrente (
  codigo_tipo_baixa          integer NOT NULL REFERENCES praxo_fin.tipo_baixa,
  sequencial_conta_corrente  bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  PRIMARY KEY (codigo_tipo_baixa, sequencial_conta_corrente)
);

CREATE SCHEMA pkg_tipo_baixa;

CREATE FUNCTION pkg_tipo_baixa.permissao_usuario(p_tipo_baixa numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM praxo_fin.tipo_baixa_usuario u WHERE u.codigo_tipo_baixa = p_tipo_baixa)
                OR EXISTS (SELECT 1 FROM praxo_fin.tipo_baixa_usuario u
                            WHERE u.codigo_tipo_baixa = p_tipo_baixa AND u.username = session_user::text)
              THEN 1 ELSE 0 END
$$;

CREATE FUNCTION pkg_tipo_baixa.permissao_conta_corrente(p_tipo_baixa numeric, p_conta numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM praxo_fin.tipo_baixa_conta_corrente c WHERE c.codigo_tipo_baixa = p_tipo_baixa)
                OR EXISTS (SELECT 1 FROM praxo_fin.tipo_baixa_conta_corrente c
                            WHERE c.codigo_tipo_baixa = p_tipo_baixa AND c.sequencial_conta_corrente = p_conta)
              THEN 1 ELSE 0 END
$$;

-- Additions and discounts of a settlement: ledger accounts (keys of praxo_fis.conta_contabil)
-- and what each takes (1 = on); whether the user may change each account and amount; the
-- title species of a received cheque.
ALTER TABLE praxo_fin.parametros
  ADD COLUMN rec_acrescimo2                 numeric(15),
  ADD COLUMN rec_desconto2                  numeric(15),
  ADD COLUMN rec_acrescimo1_multa           smallint DEFAULT 0,
  ADD COLUMN rec_acrescimo1_mora            smallint DEFAULT 0,
  ADD COLUMN rec_acrescimo2_multa           smallint DEFAULT 0,
  ADD COLUMN rec_acrescimo2_mora            smallint DEFAULT 0,
  ADD COLUMN rec_desconto1_desconto_ate     smallint DEFAULT 0,
  ADD COLUMN rec_desconto1_abatimento       smallint DEFAULT 0,
  ADD COLUMN rec_desconto2_desconto_ate     smallint DEFAULT 0,
  ADD COLUMN rec_desconto2_abatimento       smallint DEFAULT 0,
  ADD COLUMN rec_acrescimo1_permite_conta   smallint DEFAULT 1,
  ADD COLUMN rec_acrescimo2_permite_conta   smallint DEFAULT 1,
  ADD COLUMN rec_acrescimo1_permite_valor   smallint DEFAULT 1,
  ADD COLUMN rec_acrescimo2_permite_valor   smallint DEFAULT 1,
  ADD COLUMN rec_desconto1_permite_conta    smallint DEFAULT 1,
  ADD COLUMN rec_desconto2_permite_conta    smallint DEFAULT 1,
  ADD COLUMN rec_desconto1_permite_valor    smallint DEFAULT 1,
  ADD COLUMN rec_desconto2_permite_valor    smallint DEFAULT 1,
  ADD COLUMN sequencial_especie_cheque      bigint REFERENCES praxo_fin.especie_titulo;

ALTER TABLE praxo_fis.empresa ADD COLUMN codigo_historico_recebimento integer;

ALTER TABLE praxo.config_praxo
  ADD COLUMN gera_doc_sequencial_bancario  smallint DEFAULT 0,   -- 1: a movement's document is its key
  ADD COLUMN utiliza_leitor_cheque         smallint DEFAULT 0;   -- 1: cheques are read by a CMC-7 reader

-- 'S' a reader on a serial port, 'L' a reader that types into the code field.
ALTER TABLE praxo_pcp.parametro_balanca ADD COLUMN tipo_leitor char(1);

-- 1: the employee may cancel settlements.
ALTER TABLE praxo_rh.funcionario ADD COLUMN cancelar_liquidacao smallint DEFAULT 0;

-- The issuer's identity document printed on a promissory note is the customer's
-- inscricao_estadual (added with the printouts' columns).
