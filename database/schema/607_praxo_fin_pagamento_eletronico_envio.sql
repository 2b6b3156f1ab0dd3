-- When a payment was marked sent: stamped by the database the moment its situation turns
-- to 'E', whoever marks it, so that a second attempt can say when and in which file.
ALTER TABLE praxo_fin.pagamento_eletronico ADD COLUMN data_envio timestamp(0);

CREATE FUNCTION praxo_fin.pagamento_eletronico_marca_envio() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF NEW.situacao = 'E' AND OLD.situacao IS DISTINCT FROM 'E' THEN
    NEW.data_envio := LOCALTIMESTAMP(0);
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER pagamento_eletronico_envio BEFORE UPDATE OF situacao ON praxo_fin.pagamento_eletronico
  FOR EACH ROW EXECUTE FUNCTION praxo_fin.pagamento_eletronico_marca_envio();
