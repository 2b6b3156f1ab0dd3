-- The demo's Bradesco collection account prints the payee as a boleto must show it: the
-- company's legal name (the account's name is what the slip prints as payee), its address
-- and its CNPJ (the address line carries the CNPJ when the account prints its address).
UPDATE praxo_fin.conta_corrente
   SET nome = 'PRAXO DEMONSTRAÇÃO LTDA', imprime_endereco_cedente = 1,
       endereco = 'AVENIDA PAULISTA', numero = '1000', bairro = 'BELA VISTA', cidade = 'SÃO PAULO', uf = 'SP',
       cep = '01310100'
 WHERE sequencial_conta_corrente = 5;
