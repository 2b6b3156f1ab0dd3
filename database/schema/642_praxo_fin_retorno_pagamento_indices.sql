-- The payment-return look-ups: a PAGFOR boleto line finds its title's modality row by the
-- tracking code, and the modality row's item through the item's modality key.
CREATE INDEX titulo_pagar_modalidade_rastreamento ON praxo_fin.titulo_pagar_modalidade (codigo_rastreamento);
CREATE INDEX item_pagamento_eletronico_modalidade ON praxo_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);
