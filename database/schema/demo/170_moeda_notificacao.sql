-- Currencies for the sample list, a notification process with its default sender and a
-- stock text, and e-mail addresses of the demo customers' entities.
INSERT INTO praxo.moeda VALUES
  (1, 'Real', 'R$', 1, DATE '2026-12-01'),
  (2, 'Dólar americano', 'US$', 5.412300, DATE '2026-12-01'),
  (3, 'Euro', '€', 5.893100, DATE '2026-12-01'),
  (4, 'Libra esterlina', '£', 6.871200, DATE '2026-12-01'),
  (5, 'Iene', '¥', 0.036100, DATE '2026-12-01'),
  (6, 'Peso argentino', 'AR$', 0.005400, DATE '2026-12-01');

INSERT INTO praxo.processo_notificacao VALUES
  (1, 'Avisos financeiros', 'financeiro@praxo.com.br'),
  (2, 'Avisos de compras', 'compras@praxo.com.br');
INSERT INTO praxo.auto_texto VALUES
  (1, 1, 'Boleto disponível', 'Segue em anexo o boleto do título <TITULO>.');
