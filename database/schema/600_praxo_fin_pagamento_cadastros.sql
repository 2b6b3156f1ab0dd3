-- Supplier payment files: the columns of the shared registers that the payment generators
-- read. Other features add columns to the same tables, hence IF NOT EXISTS.

-- Bank: the export names of its payment generator and return processor, and its layout.
ALTER TABLE praxo_fin.banco
  ADD COLUMN IF NOT EXISTS remessa_pagamento_eletronico  varchar(100),
  ADD COLUMN IF NOT EXISTS retorno_pagamento_eletronico  varchar(100),
  ADD COLUMN IF NOT EXISTS leiaute_pagfor                varchar(20),   -- 'CNAB 240', 'CNAB 500', ...
  ADD COLUMN IF NOT EXISTS versao_leiaute_arquivo_pagfor varchar(5),
  ADD COLUMN IF NOT EXISTS densidade_gravacao_pagfor     varchar(5),
  ADD COLUMN IF NOT EXISTS codigo_ispb                   varchar(8);

-- Paying account: the payment agreement, the complementary account, the account's CNPJ.
ALTER TABLE praxo_fin.conta_corrente
  ADD COLUMN IF NOT EXISTS codigo_convenio_pagfor varchar(20),
  ADD COLUMN IF NOT EXISTS conta_complementar     varchar(7),
  ADD COLUMN IF NOT EXISTS cnpj                   varchar(14);

-- Company person kind ('J' a company); the payment files write '02' for it.
ALTER TABLE praxo_fis.empresa
  ADD COLUMN IF NOT EXISTS tipo_pessoa char(1) DEFAULT 'J';

-- 1: the payment generators that check tax numbers check the suppliers' CPF and CNPJ.
ALTER TABLE praxo.config_praxo
  ADD COLUMN IF NOT EXISTS validar_cnpj_cpf smallint DEFAULT 0;
