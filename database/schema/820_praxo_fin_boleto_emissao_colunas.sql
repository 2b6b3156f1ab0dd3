-- The settings the boleto issuing reads and the columns it writes: payee data, numbering and
-- observation texts of banks and accounts, the species' boleto options, the per-company
-- boleto parameters, the title's typeable line and the user's document output mode.

ALTER TABLE praxo_fin.banco
  -- 'B': the bank keeps one nosso-número counter (also when null); 'C': each account does.
  ADD COLUMN tipo_numeracao_boleto  char(1),
  ADD COLUMN numero_boleto          numeric(20) DEFAULT 0,
  ADD COLUMN codigo_empresa_banco   varchar(30),
  ADD COLUMN digito_empresa_banco   varchar(2),
  ADD COLUMN html_boleto_cobrebemx  text;

ALTER TABLE praxo_fin.conta_corrente
  ADD COLUMN imprime_endereco_cedente       smallint DEFAULT 0,
  ADD COLUMN imprime_digito_verificador     smallint DEFAULT 0,
  ADD COLUMN nosso_numero_regra_padrao      smallint DEFAULT 0,
  ADD COLUMN id_tipo_conta                  varchar(10),
  ADD COLUMN linha_digitavel_recib_pagador  smallint DEFAULT 0,
  ADD COLUMN nome_beneficiario              varchar(100),
  ADD COLUMN prefixo_boleto                 varchar(20),
  -- How many numbers before the range end the near-end warning starts, and whether it is wanted.
  ADD COLUMN quantidade_resta_msg           numeric(20) DEFAULT 0,
  ADD COLUMN flag_mensagem                  smallint DEFAULT 0,
  ADD COLUMN boleto_responsabilidade        char(1),
  ADD COLUMN cip                            varchar(3),
  ADD COLUMN codigo_convenio_pagamento      varchar(30),
  ADD COLUMN codigo_operacao                varchar(10),
  ADD COLUMN utiliza_observacao_boleto      smallint DEFAULT 0,
  ADD COLUMN observacao_boleto              varchar(302),
  ADD COLUMN gerar_obs_padrao_variaveis     smallint DEFAULT 0,
  -- The payee address printed when imprime_endereco_cedente is 1.
  ADD COLUMN endereco                       varchar(100),
  ADD COLUMN numero                         varchar(10),
  ADD COLUMN bairro                         varchar(60),
  ADD COLUMN cidade                         varchar(60),
  ADD COLUMN uf                             char(2),
  ADD COLUMN cep                            varchar(8);

ALTER TABLE praxo_fin.especie_cobranca
  ADD COLUMN valor_minimo               numeric(15,2),
  ADD COLUMN taxa_adicional             numeric(15,2),
  ADD COLUMN tipo_identificador_boleto  smallint;

ALTER TABLE praxo_fin.instrucao_cobranca
  -- 'S': the instruction's amount is subtracted from the rebate.
  ADD COLUMN tipo_modificacao  char(1);

ALTER TABLE praxo_fis.empresa
  ADD COLUMN email_financeiro  varchar(200);

ALTER TABLE praxo_fin.parametros
  ADD COLUMN imprime_comprovante_entrega  smallint DEFAULT 0,
  ADD COLUMN caminho_imagens_cobrebemx    varchar(255);

ALTER TABLE praxo_fin.titulo_receber
  ADD COLUMN supplier_codigo_autorizacao  varchar(60),
  ADD COLUMN linha_digitavel_boleto       varchar(60);

-- 'V': the user always views documents instead of printing them.
ALTER TABLE praxo_rh.funcionario
  ADD COLUMN modo_emissao_documento_edoc  char(1);

-- Sales parameters of a company that the boleto reads.
ALTER TABLE praxo_ven.parametros
  ADD COLUMN valor_minimo_boleto         numeric(15,2),
  ADD COLUMN taxa_adicional              numeric(15,2),
  -- 1: the title's rebate instructions go on the boleto as its rebate.
  ADD COLUMN desconto_abatimento_boleto  smallint DEFAULT 0;
