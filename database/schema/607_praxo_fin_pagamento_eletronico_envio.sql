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

-- Every time a payment's file was written into its folder: the first send, then each re-send
-- of the stored copy. A write is recorded with the aside file it is made in, in the transaction
-- that marks it; data_colocacao is committed once the file is in place. A sent payment whose
-- last write was never placed was stopped between the two (its aside file, when left, is that
-- write's); one that was placed and is gone was taken from the folder, and a re-send of it may
-- pay twice.
CREATE TABLE praxo_fin.pagamento_eletronico_gravacao (
  sequencial_pagamento  bigint NOT NULL REFERENCES praxo_fin.pagamento_eletronico ON DELETE CASCADE,
  gravacao              integer NOT NULL,           -- 1 the first send, then each re-send
  caminho               text NOT NULL,              -- the file written
  arquivo_provisorio    text NOT NULL,              -- the aside file it was written in
  data_gravacao         timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  data_colocacao        timestamp(0),               -- null: never moved into place
  PRIMARY KEY (sequencial_pagamento, gravacao)
);

CREATE INDEX pagamento_eletronico_gravacao_provisorio ON praxo_fin.pagamento_eletronico_gravacao (arquivo_provisorio);
-- The writes never placed: the payments "pagamento --listar" names as sent without their file.
CREATE INDEX pagamento_eletronico_gravacao_sem_arquivo ON praxo_fin.pagamento_eletronico_gravacao (sequencial_pagamento)
  WHERE data_colocacao IS NULL;

COMMENT ON TABLE praxo_fin.pagamento_eletronico_gravacao IS 'Each write of a sent payment file into its folder';
