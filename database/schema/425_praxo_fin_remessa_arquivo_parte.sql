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
