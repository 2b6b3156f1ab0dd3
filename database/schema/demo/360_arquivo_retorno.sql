-- Demo returns for the return-file list (praxo-host --gui abrir Ex_F_ArquivoRetorno): both
-- companies may be chosen (the demo user has no company rows, so every company is
-- permitted); company 1 has, at Bradesco today, a processed return, a pending
-- one with no lines (it can be deleted), a pending one whose lines were all excluded (it
-- is ignored instead) and an ignored one; and a pending return of two days ago.
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, nome_arquivo,
                               sequencial_conta_corrente, excluido) VALUES
  (9001, 237, 1, date_trunc('day', now()) + interval '8 hours', 'CB010101.RET', 5, 0),
  (9002, 237, 1, date_trunc('day', now()) + interval '9 hours', 'CB010102.RET', 5, 0),
  (9003, 237, 1, date_trunc('day', now()) + interval '10 hours', 'CB010103.RET', 5, 0),
  (9004, 237, 1, date_trunc('day', now()) + interval '11 hours', 'CB010104.RET', 5, 1),
  (9005, 237, 1, date_trunc('day', now()) - interval '2 days', 'CB290101.RET', 5, 0);

INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo, estrutura, registros,
                                   importados, rejeitados, processado, excluido) VALUES
  (9001, 9001, now(), 'CB010101.RET', 'CNAB 400', 2, 2, 0, 1, 0),
  (9003, 9003, now(), 'CB010103.RET', 'CNAB 400', 1, 0, 0, 0, 1),
  (9005, 9005, now(), 'CB290101.RET', 'CNAB 400', 1, 1, 0, 0, 0);

INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, codigo_empresa, nosso_numero,
                                       codigo_ocorrencia, valor_pago, excluido) VALUES
  (9003, 9003, 2, 1, '00000000001', 6, 0, 1),
  (9005, 9005, 2, 1, '00000000002', 6, 0, 0);
