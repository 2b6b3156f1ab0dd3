-- States and postal codes of the demo addresses, so that the payee address of a collection
-- parameter row can be looked up.
INSERT INTO praxo_mat.estado (uf, nome) VALUES
  ('SP', 'SÃO PAULO'), ('RJ', 'RIO DE JANEIRO'), ('MG', 'MINAS GERAIS'), ('PR', 'PARANÁ'), ('RS', 'RIO GRANDE DO SUL');
INSERT INTO praxo_fin.cidade (id_cidade, nome, uf) VALUES
  (3550308, 'SÃO PAULO', 'SP'), (3304557, 'RIO DE JANEIRO', 'RJ'), (3106200, 'BELO HORIZONTE', 'MG');
INSERT INTO praxo_fin.cep (cep, logradouro, bairro, codigo_cidade) VALUES
  ('01310100', 'AVENIDA PAULISTA', 'BELA VISTA', 3550308),
  ('01302000', 'RUA DA CONSOLAÇÃO', 'CONSOLAÇÃO', 3550308),
  ('20040002', 'AVENIDA RIO BRANCO', 'CENTRO', 3304557),
  ('30130010', 'AVENIDA AFONSO PENA', 'CENTRO', 3106200);
