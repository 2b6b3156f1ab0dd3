-- Collection remittances: the remittance of an account and the approved instructions it
-- sends, plus the columns of the registers that the remittance query reads (account
-- collection settings, guarantor, billing address, invoices, the drawer's address).

-- Remittances --------------------------------------------------------------------------------
CREATE TABLE praxo_fin.remessa (
  sequencial_remessa         bigint PRIMARY KEY,
  codigo_empresa             integer NOT NULL,
  codigo_banco               integer NOT NULL REFERENCES praxo_fin.banco,
  sequencial_conta_corrente  bigint NOT NULL REFERENCES praxo_fin.conta_corrente,
  -- The number the bank sees in the file header, per account.
  numero_remessa             bigint NOT NULL,
  data_remessa               timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario                    varchar(30) DEFAULT current_user,
  -- Set by the host once the file was written.
  nome_arquivo               varchar(255),
  data_envio                 timestamp,
  UNIQUE (sequencial_conta_corrente, numero_remessa)
);

COMMENT ON TABLE praxo_fin.remessa IS 'Collection remittances, one row per file sent to a bank';

CREATE SEQUENCE praxo_fin.sq_remessa;
CREATE INDEX remessa_conta ON praxo_fin.remessa (sequencial_conta_corrente);

-- An instruction goes in a remittance once it is approved.
ALTER TABLE praxo_fin.instrucao_titulo
  ADD COLUMN sequencial_remessa  bigint REFERENCES praxo_fin.remessa,
  ADD COLUMN situacao_aprovacao  char(1),   -- 'A' approved, 'P' pending, 'R' refused
  ADD COLUMN usuario_aprovacao   varchar(30),
  ADD COLUMN data_aprovacao      timestamp;

-- A remittance's instructions; an instruction in none (those a return records) writes no entry.
CREATE INDEX instrucao_titulo_remessa ON praxo_fin.instrucao_titulo (sequencial_remessa)
  WHERE sequencial_remessa IS NOT NULL;
-- A title's instructions in one remittance (the rebate-only test runs once per row), and by
-- its first column a title's instructions: one index to write for each instruction booked.
CREATE INDEX instrucao_titulo_titulo_remessa ON praxo_fin.instrucao_titulo (sequencial_titulo_receber, sequencial_remessa);
-- The same instruction of a title (instruction and complement) in other remittances: the
-- remittance leaves out one already sent, and probes for it once per line, however many
-- instructions the title has.
CREATE INDEX instrucao_titulo_mesma_instrucao
  ON praxo_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, (coalesce(complemento, '')));

-- 1: the bank takes no such command in its files; the instruction stays out of them.
ALTER TABLE praxo_fin.instrucao_banco ADD COLUMN nao_enviar smallint DEFAULT 0;

-- How an instruction's complement reads: 'N' an amount, 'D' a date ("dd/mm/yyyy").
ALTER TABLE praxo_fin.instrucao_cobranca ADD COLUMN tipo_complemento char(1);

-- Registers --------------------------------------------------------------------------------
ALTER TABLE praxo_fin.banco
  ADD COLUMN layout_arquivo_remessa  varchar(20),   -- 'CNAB400' when empty
  ADD COLUMN prefixo_remessa         varchar(20),
  ADD COLUMN extensao_remessa        varchar(10);

ALTER TABLE praxo_fin.agencia ADD COLUMN cnpj varchar(18);

ALTER TABLE praxo_fin.conta_corrente
  ADD COLUMN aceite_cobranca             varchar(1) DEFAULT 'N',   -- 'S' accepted
  ADD COLUMN uso_banco_cobranca          varchar(30),
  ADD COLUMN tipo_cnpj_remessa           varchar(2),
  ADD COLUMN dias_receb_apos_vencimento  integer DEFAULT 0,
  ADD COLUMN numeracao_remessa_anual     smallint DEFAULT 0,
  ADD COLUMN prefixo_remessa             varchar(20),
  ADD COLUMN extensao_remessa            varchar(10),
  ADD COLUMN nome_empresa_mae            varchar(100),
  -- The guarantor (sacador/avalista) printed on the boletos and sent in the files.
  ADD COLUMN imprime_sacador_avalista    smallint DEFAULT 0,
  ADD COLUMN sacador_avalista            varchar(100),
  ADD COLUMN cpf_cnpj_avalista           varchar(18),
  ADD COLUMN tipo_pessoa_avalista        char(1) DEFAULT 'J' CHECK (tipo_pessoa_avalista IN ('F', 'J'));

ALTER TABLE praxo_fin.especie_cobranca ADD COLUMN cobranca_registrada smallint DEFAULT 1;

-- The customer's billing address, used instead of the main one when its street is filled.
ALTER TABLE praxo_fin.cliente
  ADD COLUMN endereco_cobranca  varchar(100),
  ADD COLUMN numero_cobranca    varchar(10),
  ADD COLUMN bairro_cobranca    varchar(60),
  ADD COLUMN cidade_cobranca    varchar(60),
  ADD COLUMN uf_cobranca        char(2),
  ADD COLUMN cep_cobranca       varchar(9),
  ADD COLUMN fone               varchar(20);

-- Sales invoices the titles come from (number, series, electronic-invoice key).
CREATE TABLE praxo_ven.nota_saida (
  sequencial_nota_saida  bigint PRIMARY KEY,
  codigo_empresa         integer NOT NULL,
  numero_nota            bigint NOT NULL,
  serie                  varchar(3),
  data_emissao           date,
  valor_total            numeric(15,2) DEFAULT 0,
  chave_acesso_nfe       varchar(44)
);

CREATE SEQUENCE praxo_ven.sq_nota_saida;

ALTER TABLE praxo_fin.titulo_receber ADD COLUMN sequencial_nota_saida bigint REFERENCES praxo_ven.nota_saida;

-- The entity register's tax number and address: the drawer's address of the Bradesco-layout
-- record 7 comes from here.
ALTER TABLE praxo_ven.entidade
  ADD COLUMN cpf_cnpj  varchar(18),
  ADD COLUMN endereco  varchar(100),
  ADD COLUMN numero    varchar(10),
  ADD COLUMN bairro    varchar(60),
  ADD COLUMN cep       varchar(9),
  ADD COLUMN cidade    varchar(60),
  ADD COLUMN uf        char(2);

CREATE INDEX entidade_cpf_cnpj ON praxo_ven.entidade ((praxo.so_numero(cpf_cnpj)));
