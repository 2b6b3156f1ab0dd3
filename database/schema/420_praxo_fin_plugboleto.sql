-- The boleto web service (PlugBoleto): what the system keeps of the boletos it registered
-- there, the documents the service printed, the remittance batches it turned into bank
-- files and their failed items, and the service's movement codes of the collection
-- instructions.

-- A registered boleto: the service's id of it and the account's remittance kind at the time.
ALTER TABLE praxo_fin.titulo_receber
  ADD COLUMN id_integracao_plugboleto  varchar(60),
  ADD COLUMN tipo_remessa              varchar(2);

-- Only the titles the service registered (most never were).
CREATE INDEX titulo_receber_id_integracao ON praxo_fin.titulo_receber (id_integracao_plugboleto)
  WHERE id_integracao_plugboleto IS NOT NULL;

-- How the service prints an account's boletos (its "TipoImpressao").
ALTER TABLE praxo_fin.conta_corrente ADD COLUMN tipo_impressao_plugboleto integer DEFAULT 0;

-- A printed boleto document recorded on its title: the file name, the PDF itself, who and
-- from which module ('M' finance, 'A' sales), the amount printed and why it was printed.
ALTER TABLE praxo_fin.titulo_receber_boleto
  ADD COLUMN nome_arquivo     varchar(255),
  ADD COLUMN boleto_impresso  bytea,
  ADD COLUMN usuario_criacao  varchar(30),
  ADD COLUMN origem           char(1),
  ADD COLUMN valor_boleto     numeric(15,2),
  ADD COLUMN justificativa    varchar(500);

-- A remittance the service built: 'G' generated, 'F' failed, 'E' sent; the file's text and
-- the service's message.
ALTER TABLE praxo_fin.remessa
  ADD COLUMN situacao  char(1),
  ADD COLUMN arquivo   text,
  ADD COLUMN mensagem  varchar(1000);

-- The items of a remittance batch the service refused (id followed by the service's error).
CREATE TABLE praxo_fin.erros_remessa_plugboleto (
  id_erros_remessa_plugboleto  bigint PRIMARY KEY,
  sequencial_remessa           bigint NOT NULL REFERENCES praxo_fin.remessa ON DELETE CASCADE,
  erro                         varchar(4000),
  data                         timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0)
);

CREATE SEQUENCE praxo_fin.sq_erros_remessa_plugboleto;
CREATE INDEX erros_remessa_plugboleto_remessa ON praxo_fin.erros_remessa_plugboleto (sequencial_remessa);

-- The service's movement code that stands for a collection instruction in its returns.
ALTER TABLE praxo_fin.instrucao_cobranca ADD COLUMN ocorrencia_plugboleto integer;
