-- An invoice payment that is the rebate of a merchandise return: the outgoing return invoice
-- it comes from. The title's payment history names that invoice instead of the title.
CREATE TABLE praxo_mat.nota_devolucao_abatimento (
  id_nota_devolucao_abatimento  bigint PRIMARY KEY,
  id_pagamento_fatura           bigint NOT NULL REFERENCES praxo_fin.pagamento_fatura ON DELETE CASCADE,
  nota_devolucao                varchar(20) NOT NULL
);
CREATE INDEX nota_devolucao_abatimento_pagamento ON praxo_mat.nota_devolucao_abatimento (id_pagamento_fatura);
