-- Conversions of open titles of one customer into new titles: the conversion, and its items
-- naming each old (origin) and each new (destination) title. An origin item settles its
-- title with a single settlement of a kind of type 'V' for its open value; deleting the
-- items undoes the conversion: the old titles reopen and the new ones are removed, which is
-- refused once a new title has receipts of its own.

CREATE SEQUENCE praxo_fin.sq_conversao_titulo_receber;
CREATE TABLE praxo_fin.conversao_titulo_receber (
  sequencial_conversao  bigint PRIMARY KEY,
  data                  date NOT NULL,
  codigo_cliente        bigint REFERENCES praxo_fin.cliente,
  usuario               varchar(60) DEFAULT session_user
);
CREATE INDEX conversao_titulo_receber_data ON praxo_fin.conversao_titulo_receber (data);

CREATE SEQUENCE praxo_fin.sq_item_conversao_receber;
CREATE TABLE praxo_fin.item_conversao_receber (
  sequencial_item_conversao  bigint PRIMARY KEY,
  sequencial_conversao       bigint NOT NULL REFERENCES praxo_fin.conversao_titulo_receber,
  sequencial_titulo_origem   bigint REFERENCES praxo_fin.titulo_receber,
  sequencial_titulo_destino  bigint,
  CHECK ((sequencial_titulo_origem IS NULL) <> (sequencial_titulo_destino IS NULL))
);
CREATE INDEX item_conversao_receber_conversao ON praxo_fin.item_conversao_receber (sequencial_conversao);

CREATE FUNCTION pkg_liquidacao.item_conversao_incluido() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_tipo  integer;
  v_data  date;
BEGIN
  IF NEW.sequencial_titulo_origem IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM pkg_liquidacao.trava_titulo(NEW.sequencial_titulo_origem);
  -- The kind of the session's settlement line of this title, else the first conversion kind.
  SELECT w.codigo_tipo_baixa INTO v_tipo
    FROM praxo_fin.work_recebimento w
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = w.codigo_tipo_baixa AND b.tipo = 'V'
   WHERE w.backend_pid = pg_backend_pid() AND w.sequencial_titulo_receber = NEW.sequencial_titulo_origem
   LIMIT 1;
  IF v_tipo IS NULL THEN
    SELECT min(codigo_tipo_baixa) INTO v_tipo FROM praxo_fin.tipo_baixa WHERE tipo = 'V';
  END IF;
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Não há tipo de baixa de conversão (tipo V) cadastrado !';
  END IF;
  SELECT data INTO v_data FROM praxo_fin.conversao_titulo_receber WHERE sequencial_conversao = NEW.sequencial_conversao;
  INSERT INTO praxo_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido,
                                            data, sequencial_conversao)
  SELECT NEW.sequencial_titulo_origem, v_tipo, a.aberto, a.aberto, v_data, NEW.sequencial_conversao
    FROM (SELECT pkg_titulo_receber.valor_aberto(NEW.sequencial_titulo_origem) AS aberto) a;
  RETURN NEW;
END
$$;

CREATE FUNCTION pkg_liquidacao.item_conversao_excluido() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_numero text;
BEGIN
  IF OLD.sequencial_titulo_origem IS NOT NULL THEN
    DELETE FROM praxo_fin.recebimento_fatura
     WHERE sequencial_conversao = OLD.sequencial_conversao
       AND sequencial_titulo_receber = OLD.sequencial_titulo_origem;
    RETURN OLD;
  END IF;
  SELECT t.numero_titulo INTO v_numero FROM praxo_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = OLD.sequencial_titulo_destino
     AND (EXISTS (SELECT 1 FROM praxo_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)
          OR EXISTS (SELECT 1 FROM praxo_fin.recebimento_fatura r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)
          OR EXISTS (SELECT 1 FROM praxo_fin.recebimento_titulo_cheque r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber));
  IF FOUND THEN
    RAISE EXCEPTION 'O título % da conversão já possui recebimentos; a conversão não pode ser cancelada !', v_numero;
  END IF;
  DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = OLD.sequencial_titulo_destino;
  RETURN OLD;
END
$$;

CREATE TRIGGER item_conversao_receber_incluido AFTER INSERT ON praxo_fin.item_conversao_receber
  FOR EACH ROW EXECUTE FUNCTION pkg_liquidacao.item_conversao_incluido();
CREATE TRIGGER item_conversao_receber_excluido AFTER DELETE ON praxo_fin.item_conversao_receber
  FOR EACH ROW EXECUTE FUNCTION pkg_liquidacao.item_conversao_excluido();
