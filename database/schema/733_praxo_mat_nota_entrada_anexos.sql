-- The files attached to an entry invoice by the entry-invoice screens; the payable-title
-- editor lists them beside the attachments of the invoice's titles.
CREATE TABLE praxo_mat.nota_entrada_anexos (
  id_nota_entrada_anexos   bigint PRIMARY KEY,
  sequencial_nota_entrada  bigint NOT NULL REFERENCES praxo_mat.nota_entrada ON DELETE CASCADE,
  descricao                varchar(250),
  nome_arquivo             varchar(250),
  arquivo                  bytea
);
CREATE INDEX nota_entrada_anexos_nota ON praxo_mat.nota_entrada_anexos (sequencial_nota_entrada);
