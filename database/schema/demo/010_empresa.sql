-- Demo companies: head office and a branch of the same firm (same CNPJ root).
INSERT INTO praxo_fis.empresa
  (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual,
   endereco, numero, bairro, cidade, uf, cep, telefone, email, ativo)
VALUES
  (1, 'PRAXO DEMONSTRAÇÃO LTDA', 'PRAXO DEMONSTRAÇÃO', '47381629000192', '110482532111',
   'AVENIDA PAULISTA', '1000', 'BELA VISTA', 'SÃO PAULO', 'SP', '01310100',
   '(11) 3141-5926', 'financeiro@praxo-demo.example', 1),
  (2, 'PRAXO DEMONSTRAÇÃO LTDA - FILIAL CONSOLAÇÃO', 'PRAXO CONSOLAÇÃO', '47381629000273', '110482541203',
   'RUA DA CONSOLAÇÃO', '930', 'CONSOLAÇÃO', 'SÃO PAULO', 'SP', '01302000',
   '(11) 3258-4100', 'consolacao@praxo-demo.example', 1);
