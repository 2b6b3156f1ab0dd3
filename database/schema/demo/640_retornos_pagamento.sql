-- Supplier payment returns: each bank names its return processor, and demo descriptions of
-- the occurrence codes its returns carry. The descriptions are short readings of the codes
-- written for the demo, not a bank's or FEBRABAN's published wording: a bank's layout manual
-- has the authoritative text of each code, and the return form always shows the code beside
-- its description. The return files under tests/data/payments/returns/ answer the demo
-- payments of 600_pagamentos.sql.

INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_pagamento_eletronico) VALUES
  (1, 'BANCO DO BRASIL S.A.', 'ex_processar_retorno_brasil'),
  (33, 'BANCO SANTANDER (BRASIL) S.A.', 'ex_processar_retorno_santander'),
  (41, 'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.', 'ex_processar_retorno_cnab240'),
  (237, 'BANCO BRADESCO S.A.', 'ex_processar_retorno_bradesco'),
  (341, 'ITAÚ UNIBANCO S.A.', 'ex_processar_retorno_itau'),
  (356, 'BANCO REAL S.A.', 'ex_processar_retorno_real'),
  (399, 'HSBC BANK BRASIL S.A.', 'ex_processar_retorno_hsbc'),
  (409, 'UNIBANCO - UNIÃO DE BANCOS BRASILEIROS S.A.', 'ex_processar_retorno_unibanco'),
  (422, 'BANCO SAFRA S.A.', 'ex_processar_retorno_safra')
ON CONFLICT (codigo_banco) DO UPDATE SET
  retorno_pagamento_eletronico = COALESCE(praxo_fin.banco.retorno_pagamento_eletronico, EXCLUDED.retorno_pagamento_eletronico);

-- The CNAB 240 banks that keep to FEBRABAN's codes: demo descriptions of the occurrence codes
-- of their returns.
INSERT INTO praxo_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao)
SELECT b.codigo_banco, c.codigo, c.descricao
  FROM (VALUES (1), (33), (41), (356), (399)) AS b (codigo_banco)
 CROSS JOIN (VALUES
  ('00', 'Crédito ou débito efetivado'),
  ('01', 'Insuficiência de fundos - débito não efetuado'),
  ('02', 'Crédito ou débito cancelado pelo pagador/credor'),
  ('03', 'Débito autorizado pela agência - efetuado'),
  ('AA', 'Controle inválido'),
  ('AB', 'Tipo de operação inválido'),
  ('AC', 'Tipo de serviço inválido'),
  ('AD', 'Forma de lançamento inválida'),
  ('AE', 'Tipo/número de inscrição inválido'),
  ('AF', 'Código de convênio inválido'),
  ('AG', 'Agência/conta corrente/DV inválido'),
  ('AH', 'Número sequencial do registro no lote inválido'),
  ('AI', 'Código de segmento de detalhe inválido'),
  ('AJ', 'Tipo de movimento inválido'),
  ('AL', 'Código do banco favorecido ou depositário inválido'),
  ('AM', 'Agência mantenedora da conta corrente do favorecido inválida'),
  ('AN', 'Conta corrente/DV do favorecido inválido'),
  ('AO', 'Nome do favorecido não informado'),
  ('AP', 'Data do lançamento inválida'),
  ('AR', 'Valor do lançamento inválido'),
  ('BD', 'Inclusão efetuada com sucesso: pagamento agendado'),
  ('BE', 'Alteração efetuada com sucesso'),
  ('TA', 'Lote não aceito: totais do lote com diferença'),
  ('YA', 'Título não encontrado'),
  ('ZA', 'Agência/conta do favorecido substituída')
 ) AS c (codigo, descricao);

-- Itaú: its own codes, with the readings of the return processor's code table (which pay,
-- which schedule, which refuse).
INSERT INTO praxo_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) VALUES
  (341, '00', 'Pagamento efetuado'),
  (341, '03', 'Débito autorizado pela agência - efetuado'),
  (341, 'CP', 'Ordem de pagamento cumprida: pagamento efetuado'),
  (341, 'FC', 'Pagamento efetuado por meio de financiamento (Compror)'),
  (341, 'FD', 'Pagamento efetuado por meio de financiamento (Descompror)'),
  (341, 'BD', 'Inclusão efetuada com sucesso: pagamento agendado'),
  (341, 'BE', 'Pagamento agendado com a forma alterada para ordem de pagamento'),
  (341, 'AE', 'Data de pagamento alterada: pagamento agendado para a nova data'),
  (341, 'EM', 'Ordem de pagamento emitida: aguarda o saque do favorecido'),
  (341, 'AG', 'Número do lote inválido'),
  (341, 'AH', 'Número sequencial do registro no lote inválido'),
  (341, 'AJ', 'Tipo de movimento inválido'),
  (341, 'AL', 'Código do banco favorecido inválido'),
  (341, 'AM', 'Agência do favorecido inválida'),
  (341, 'AN', 'Conta corrente do favorecido inválida'),
  (341, 'AO', 'Nome do favorecido inválido'),
  (341, 'AP', 'Data de pagamento inválida'),
  (341, 'AR', 'Valor do lançamento inválido'),
  (341, 'CE', 'Pagamento cancelado'),
  (341, 'DV', 'DOC/TED devolvido pelo banco favorecido'),
  (341, 'EX', 'Ordem de pagamento devolvida: não sacada pelo favorecido'),
  (341, 'HA', 'Lote não aceito'),
  (341, 'RJ', 'Registro rejeitado: conta em abertura ou bloqueada'),
  (341, 'SS', 'Pagamento cancelado: saldo insuficiente ou limite diário excedido'),
  (341, 'TA', 'Lote não aceito: totais do lote com diferença');

-- Bradesco PAGFOR.
INSERT INTO praxo_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) VALUES
  (237, 'BD', 'Confirmação de agendamento'),
  (237, 'HA', 'Agendamento confirmado com débito futuro'),
  (237, 'BW', 'Pagamento efetuado'),
  (237, 'HF', 'Pagamento efetuado e debitado'),
  (237, 'AG', 'Agência/conta do fornecedor inválida'),
  (237, 'JB', 'Pagamento rejeitado: data de pagamento inválida');

-- Unibanco: the occurrence codes of a rejected payment.
INSERT INTO praxo_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) VALUES
  (409, '01', 'Conta do favorecido inválida'),
  (409, '02', 'Agência do favorecido inválida'),
  (409, '03', 'Valor do pagamento inválido'),
  (409, '04', 'Data de pagamento inválida'),
  (409, '05', 'Saldo insuficiente');

-- Safra: the occurrences and return codes its processor reads.
INSERT INTO praxo_fin.ocorrencia_retorno (codigo_banco, digito_bancario, descricao) VALUES
  (422, '00', 'Pagamento efetuado'),
  (422, '01', 'Pagamento confirmado'),
  (422, '11', 'Pagamento rejeitado'),
  (422, '12', 'Pagamento rejeitado na consistência'),
  (422, '101', 'Conta do favorecido inválida'),
  (422, '102', 'Agência do favorecido inválida');
