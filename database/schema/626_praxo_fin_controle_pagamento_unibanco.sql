-- The 18-digit control number of a Unibanco supplier-payment detail: (favoured party's
-- digits + value in centavos) times the clearing digit, in exact numeric, written with at
-- least 18 digits and sliced as the file takes it: 18 digits taken whole, a longer result
-- from its length minus 18 on (so 19 digits give their first 18), zero-filled to 18.
-- Operands that are not whole numbers are refused with a message naming them.
CREATE FUNCTION praxo_fin.controle_pagamento_unibanco(dados varchar, valor varchar, tipo varchar)
RETURNS varchar
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  resultado varchar;
  inicio integer;
BEGIN
  IF coalesce(dados, '') !~ '^\s*-?[0-9]+\s*$' THEN
    RAISE EXCEPTION 'Número de controle do Unibanco: os dados do favorecido "%" não são numéricos.', dados;
  END IF;
  IF coalesce(valor, '') !~ '^\s*-?[0-9]+\s*$' THEN
    RAISE EXCEPTION 'Número de controle do Unibanco: o valor "%" não é numérico.', valor;
  END IF;
  IF coalesce(tipo, '') !~ '^\s*-?[0-9]+\s*$' THEN
    RAISE EXCEPTION 'Número de controle do Unibanco: a câmara de compensação "%" não é numérica.', tipo;
  END IF;
  resultado := coalesce(to_char((trim(dados)::numeric + trim(valor)::numeric) * trim(tipo)::numeric,
                                'FM999999999999000000000000000000'), '');
  inicio := greatest(length(resultado) - 18, 1);
  RETURN lpad(substr(resultado, inicio, 18), 18, '0');
END;
$$;
