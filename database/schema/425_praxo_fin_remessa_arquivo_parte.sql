-- The stored copy of a remittance file written by the host, in parts of whole lines kept in
-- order (texto joined by parte gives the file, every line ended by CR LF): a file of a few
-- million titles does not fit one value, and a part at a time is all the writer holds.
-- The parts are compressed with lz4: a tenth of the time pglz takes over a mebibyte of lines.
-- remessa.arquivo keeps the file a boleto service built; a remittance has one or the other.
CREATE TABLE praxo_fin.remessa_arquivo_parte (
  sequencial_remessa  bigint NOT NULL REFERENCES praxo_fin.remessa ON DELETE CASCADE,
  parte               integer NOT NULL,
  texto               text COMPRESSION lz4 NOT NULL,
  PRIMARY KEY (sequencial_remessa, parte)
);

COMMENT ON TABLE praxo_fin.remessa_arquivo_parte IS 'Stored copy of a remittance file, in parts of whole lines';

-- The copy of a remittance's file as one text: the service's file, else the parts in order.
-- For the small files a homologation sends again; a large file is read by parts.
CREATE FUNCTION praxo_fin.arquivo_remessa(p_remessa bigint) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(r.arquivo,
                  (SELECT string_agg(p.texto, '' ORDER BY p.parte)
                     FROM praxo_fin.remessa_arquivo_parte p
                    WHERE p.sequencial_remessa = r.sequencial_remessa))
    FROM praxo_fin.remessa r
   WHERE r.sequencial_remessa = p_remessa
$$;

-- Every time a remittance's file was written at its path: the first send, then each re-send
-- of the stored copy, as a payment's (praxo_fin.pagamento_eletronico_gravacao).
CREATE TABLE praxo_fin.remessa_gravacao (
  sequencial_remessa  bigint NOT NULL REFERENCES praxo_fin.remessa ON DELETE CASCADE,
  gravacao            integer NOT NULL,           -- 1 the first send, then each re-send
  caminho             text NOT NULL,              -- the file written
  arquivo_provisorio  text NOT NULL,              -- the aside file it was written in
  data_gravacao       timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  data_colocacao      timestamp(0),               -- null: never moved into place
  PRIMARY KEY (sequencial_remessa, gravacao)
);

CREATE INDEX remessa_gravacao_provisorio ON praxo_fin.remessa_gravacao (arquivo_provisorio);
-- The remittance last sent at a path: its file there is never replaced.
CREATE INDEX remessa_gravacao_caminho ON praxo_fin.remessa_gravacao (caminho, data_colocacao);

COMMENT ON TABLE praxo_fin.remessa_gravacao IS 'Each write of a sent remittance file at its path';
