-- A payable title paid by a Banrisul PIX transfer: its instruction opens on the Banrisul tab,
-- whose kinds of payment and purposes come from the database lists of bank 41.
INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
    data_emissao, data_vencimento, data_vencimento_original, valor) VALUES
  (8041, 1, 6001, '8041', '2026-12-10', '2026-12-28', '2026-12-28', 320.00);

INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
    codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, codigo_compensacao, tipo_chave, chave_pix,
    tipo_conta, tipo_pessoa_favorecido, tipo_contribuinte, finalidade_doc, finalidade_ted, comp_tipo_servico,
    indicativo_forma_pagamento) VALUES
  (8041, 8041, 320.00, 41, '45', 'Pix Transferência', '009', '02', 'FINANCEIRO@FORNECEDOR.COM.BR',
   '01', 'J', '2', '20', '5', '01', '01');
