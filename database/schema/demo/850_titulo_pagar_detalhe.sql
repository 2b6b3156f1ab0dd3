-- Demo of the payable-title editor's tabs, over the titles of 720_titulos_pagar:
--   D-7201 pays a separate payee (tab "Favorecido") through one Bradesco transfer
--   instruction (tab "Modalidade Pagamento"), and carries a due-date extension occurrence;
--   D-7205 had a payment reversed and a settlement cancelled (payment history, "Hist.
--   Cancelamento Baixa"). The demo login may record and delete occurrences.

INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (8501, 'MARIA APARECIDA SOUZA', 1);
INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, situacao, id_entidade) VALUES
  (8501, 'MARIA APARECIDA SOUZA', 'F', '529.982.247-25', 'A', 8501);
INSERT INTO praxo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, codigo_agencia,
    digito_agencia, conta_corrente, digito_conta, ativa, id_entidade_favorecido, cnpj_cpf, tipo_pessoa) VALUES
  (8501, 7201, 237, 1234, '5', 99887, '1', 1, 8501, '52998224725', 'F');
UPDATE praxo_fin.titulo_pagar SET codigo_favorecido = 8501, id_conta_corrente_entidade = 8501
 WHERE sequencial_titulo_pagar = 7201;

INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco_modalidade,
    modalidade_pagamento, descricao_modalidade, valor, codigo_banco_fornecedor, codigo_agencia_fornecedor,
    digito_agencia_fornecedor, conta_corrente_fornecedor, digito_conta_fornecedor, razao_social_favorecido,
    tipo_pessoa_favorecido, cnpj_cpf_favorecido, tipo_conta, codigo_indice) VALUES
  (8501, 7201, 237, '03', 'DOC/TED', 600.00, 237, '1234', '5', '99887', '1', 'MARIA APARECIDA SOUZA', 'F',
   '52998224725', '1', 1);

INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao,
    atualiza_titulo, permissao) VALUES
  (8501, 'PRORROGAÇÃO DE VENCIMENTO', 1, 'D', 'V', 0, 1),
  (8502, 'OBSERVAÇÃO', 0, NULL, NULL, 0, 1);
INSERT INTO praxo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, data,
    usuario, complemento, observacao, data_criacao) VALUES
  (8501, 8501, 7201, current_date - 3, 'PRAXO_APP', to_char(current_date + 20, 'DDMMYYYY'), 'Combinado com o locador',
   LOCALTIMESTAMP(0) - interval '3 days');
UPDATE praxo_rh.funcionario SET permite_excluir_ocorrencia = 1 WHERE username = 'praxo_app';

INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
    origem, codigo_especie_movimento, documento, data, valor, observacao) VALUES
  (8501, 5, 1, 'M', 'TED', '8501', current_date - 6, 200.00, 'Pagamento D-7205 estornado'),
  (8502, 5, 1, 'M', 'EST', '8501', current_date - 4, 200.00, 'Estorno do pagamento D-7205');
INSERT INTO praxo_fin.estorno_pagamento (id_estorno_pagamento, sequencial_movimento_bancario, data, usuario) VALUES
  (8501, 8502, current_date - 4, 'PRAXO_APP');
INSERT INTO praxo_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, sequencial_titulo_pagar,
    sequencial_movimento_bancario, data_pagamento, valor, codigo_indice, usuario, data_criacao) VALUES
  (8501, 8501, 7205, 8501, current_date - 6, 200.00, 1, 'PRAXO_APP', LOCALTIMESTAMP(0) - interval '6 days');
INSERT INTO praxo_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data_baixa,
    valor, usuario, data_criacao) VALUES
  (8501, 'P', 7205, current_date - 6, 200.00, 'PRAXO_APP', LOCALTIMESTAMP(0) - interval '4 days');

SELECT setval('praxo_fin.sq_titulo_pagar_modalidade', greatest(8600,
       (SELECT max(id_titulo_pagar_modalidade) FROM praxo_fin.titulo_pagar_modalidade)));
SELECT setval('praxo_fin.sq_historico_ocorrencia', greatest(8600,
       (SELECT max(id_historico_ocorrencia) FROM praxo_fin.historico_ocorrencia)));
SELECT setval('praxo_fin.sq_estorno_pagamento', 8600), setval('praxo_fin.sq_estorno_pagamento_titulo', 8600);
