-- What the boleto and trade-bill printouts read and mark: the printed situations of a
-- receivable title, its observation lines (invoice numbers among them), the point-of-sale
-- sale and rural property a title may come from, the invoice's exit date and loading list,
-- the client's state registration, and the configuration's choice of the due date printed.

ALTER TABLE praxo_fin.titulo_receber
  -- 'I' once its boleto was printed.
  ADD COLUMN situacao             char(1),
  -- The trade bill: 'G' generated, 'I' printed.
  ADD COLUMN situacao_duplicata   char(1);

CREATE TABLE praxo_fin.titulo_receber_observacao (
  id_titulo_receber_observacao  bigint PRIMARY KEY,
  sequencial_titulo_receber     bigint NOT NULL REFERENCES praxo_fin.titulo_receber,
  observacao1                   varchar(100),
  observacao2                   varchar(100),
  observacao3                   varchar(100),
  observacao4                   numeric(15,2)
);

CREATE SEQUENCE praxo_fin.sq_titulo_receber_observacao;
ALTER TABLE praxo_fin.titulo_receber_observacao
  ALTER COLUMN id_titulo_receber_observacao SET DEFAULT nextval('praxo_fin.sq_titulo_receber_observacao');
CREATE INDEX titulo_receber_observacao_titulo ON praxo_fin.titulo_receber_observacao (sequencial_titulo_receber);

CREATE SCHEMA praxo_coop;

-- A member's rural property: a sale made there carries the producer's own address and
-- registration on its trade bill.
CREATE TABLE praxo_coop.propriedade_rural (
  id_propriedade_rural  bigint PRIMARY KEY,
  descricao             varchar(100),
  inscricao_produtor    varchar(30),
  endereco              varchar(100),
  cidade                varchar(60),
  cep                   varchar(9),
  uf                    char(2)
);

CREATE TABLE praxo_fin.venda_pdv (
  id_venda_pdv          bigint PRIMARY KEY,
  data_venda            date,
  id_propriedade_rural  bigint REFERENCES praxo_coop.propriedade_rural
);

ALTER TABLE praxo_fin.relacionamento_titulo_receber
  ADD COLUMN id_venda_pdv bigint REFERENCES praxo_fin.venda_pdv;

ALTER TABLE praxo_fin.cliente ADD COLUMN inscricao_estadual varchar(20);

-- 'O': trade bills show the original due date.
ALTER TABLE praxo.config_praxo ADD COLUMN impressao_vencimento_fat char(1) DEFAULT 'V';

ALTER TABLE praxo_ven.nota_saida
  ADD COLUMN data_saida           date,
  ADD COLUMN sequencial_romaneio  bigint REFERENCES praxo_ven.romaneio;
CREATE INDEX nota_saida_romaneio ON praxo_ven.nota_saida (sequencial_romaneio);

-- The invoices as the materials schema names them, with the invoice number as nota_saida.
CREATE VIEW praxo_mat.nota_saida AS
  SELECT n.sequencial_nota_saida, n.codigo_empresa, n.numero_nota AS nota_saida, n.serie, n.data_emissao,
         n.data_saida, n.valor_total, n.sequencial_romaneio
    FROM praxo_ven.nota_saida n;
