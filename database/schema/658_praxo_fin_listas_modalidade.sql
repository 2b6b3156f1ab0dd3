-- The lists of the four banks whose modality form tabs take their kinds of payment and
-- purposes from the database (Banrisul 41, Safra 422, Sofisa 637, Sicoob 756), one table per
-- list and the views the form reads, filtered by the paying bank.
CREATE TABLE praxo_fin.modalidade_pagto_banco (
  codigo_banco          integer NOT NULL,
  modalidade_pagamento  varchar(3) NOT NULL,
  descricao_modalidade  varchar(80) NOT NULL,
  tipo                  varchar(10),
  eviar_observacao      smallint DEFAULT 0,
  PRIMARY KEY (codigo_banco, modalidade_pagamento)
);

CREATE TABLE praxo_fin.finalidade_doc_pagto (
  codigo_banco              integer NOT NULL,
  finalidade_doc            varchar(5) NOT NULL,
  descricao_finalidade_doc  varchar(80) NOT NULL,
  PRIMARY KEY (codigo_banco, finalidade_doc)
);

CREATE TABLE praxo_fin.comp_tipo_servico_pagto (
  codigo_banco                 integer NOT NULL,
  comp_tipo_servico            varchar(2) NOT NULL,
  descricao_comp_tipo_servico  varchar(80) NOT NULL,
  PRIMARY KEY (codigo_banco, comp_tipo_servico)
);

CREATE TABLE praxo_fin.finalidade_ted_pagto (
  codigo_banco              integer NOT NULL,
  finalidade_ted            varchar(5) NOT NULL,
  descricao_finalidade_ted  varchar(80) NOT NULL,
  PRIMARY KEY (codigo_banco, finalidade_ted)
);

CREATE VIEW praxo_fin.v_descricao_modalidade_pagto AS
SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
  FROM praxo_fin.modalidade_pagto_banco;
CREATE VIEW praxo_fin.v_finalidade_doc_pagto AS
SELECT finalidade_doc, descricao_finalidade_doc, codigo_banco FROM praxo_fin.finalidade_doc_pagto;
CREATE VIEW praxo_fin.v_comp_tipo_servico_pagto AS
SELECT comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco FROM praxo_fin.comp_tipo_servico_pagto;
CREATE VIEW praxo_fin.v_finalidade_ted_pagto AS
SELECT finalidade_ted, descricao_finalidade_ted, codigo_banco FROM praxo_fin.finalidade_ted_pagto;

-- The CNAB 240 forms of launch each bank's page takes.
INSERT INTO praxo_fin.modalidade_pagto_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo, eviar_observacao)
SELECT b.banco, m.codigo, m.descricao, m.tipo, m.observacao
  FROM (VALUES
    ('01', 'Crédito em Conta Corrente', 'CREDITO', 1), ('03', 'DOC/TED', 'CREDITO', 1),
    ('04', 'Cartão Salário', 'CREDITO', 0), ('05', 'Crédito em Conta Poupança', 'CREDITO', 1),
    ('10', 'OP à Disposição', 'CREDITO', 1), ('11', 'Pagamento de Contas e Tributos com Código de Barras', 'CONTAS', 0),
    ('16', 'Tributo - DARF Normal', 'TRIBUTO', 0), ('17', 'Tributo - GPS (Guia da Previdência Social)', 'TRIBUTO', 0),
    ('18', 'Tributo - DARF Simples', 'TRIBUTO', 0), ('20', 'Pagamento com Autenticação', 'BOLETO', 0),
    ('30', 'Liquidação de Títulos do Próprio Banco', 'BOLETO', 0), ('31', 'Pagamento de Títulos de Outros Bancos', 'BOLETO', 0),
    ('41', 'TED - Outra Titularidade', 'CREDITO', 1), ('43', 'TED - Mesma Titularidade', 'CREDITO', 1),
    ('44', 'TED para Transferência de Conta Investimento', 'CREDITO', 1), ('45', 'Pix Transferência', 'PIX', 1),
    ('47', 'Pix QR-CODE', 'PIX', 1), ('50', 'Débito em Conta Corrente', 'CREDITO', 0),
    ('70', 'Extrato para Gestão de Caixa', 'CREDITO', 0)
  ) AS m(codigo, descricao, tipo, observacao)
  JOIN (VALUES
    (41, '01 03 05 10 11 16 17 18 20 30 31 41 43 45'),
    (637, '01 03 04 05 11 16 17 18 30 31 41 43 44 45 47 50 70'),
    (756, '01 03 05 11 16 17 18 30 31 41 43')
  ) AS b(banco, codigos) ON position(m.codigo IN b.codigos) > 0;

INSERT INTO praxo_fin.modalidade_pagto_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo, eviar_observacao) VALUES
  (422, 'CC', 'Crédito em Conta Corrente', 'CREDITO', 1),
  (422, 'DOC', 'DOC', 'CREDITO', 1),
  (422, 'TED', 'TED', 'CREDITO', 1),
  (422, 'CHQ', 'Cheque Administrativo', 'CREDITO', 1),
  (422, 'CAB', 'Liquidação de Cobrança Safra', 'BOLETO', 0),
  (422, 'COB', 'Liquidação de Cobrança de Outros Bancos', 'BOLETO', 0);

INSERT INTO praxo_fin.finalidade_doc_pagto (codigo_banco, finalidade_doc, descricao_finalidade_doc)
SELECT b.banco, f.codigo, f.descricao
  FROM (VALUES ('01', 'Crédito em Conta'), ('03', 'Pagamento de Duplicata/Títulos'), ('05', 'Pagamento de Mensalidade Escolar'),
               ('06', 'Pagamento de Salários'), ('07', 'Pagamento a Fornecedores/Honorários'),
               ('20', 'Pagamento a Fornecedores'), ('99', 'Outros')) AS f(codigo, descricao)
 CROSS JOIN (VALUES (41), (422), (637), (756)) AS b(banco);

INSERT INTO praxo_fin.comp_tipo_servico_pagto (codigo_banco, comp_tipo_servico, descricao_comp_tipo_servico)
SELECT b.banco, c.codigo, c.descricao
  FROM (VALUES ('01', 'Crédito em Conta'), ('02', 'Pagamento de Aluguel/Condomínio'),
               ('03', 'Pagamento de Duplicata/Títulos'), ('04', 'Pagamento de Dividendos'),
               ('05', 'Pagamento de Mensalidade Escolar'), ('06', 'Pagamento de Salários'),
               ('07', 'Pagamento a Fornecedores/Honorários'), ('99', 'Outros')) AS c(codigo, descricao)
 CROSS JOIN (VALUES (41), (422), (637), (756)) AS b(banco);

INSERT INTO praxo_fin.finalidade_ted_pagto (codigo_banco, finalidade_ted, descricao_finalidade_ted)
SELECT b.banco, t.codigo, t.descricao
  FROM (VALUES ('1', 'Pagamento de Impostos, Tributos e Taxas'), ('3', 'Pagamento de Dividendos'),
               ('4', 'Pagamento de Salários'), ('5', 'Pagamento de Fornecedores'),
               ('10', 'Crédito em Conta'), ('99999', 'Outros')) AS t(codigo, descricao)
 CROSS JOIN (VALUES (41), (422), (637), (756)) AS b(banco);
