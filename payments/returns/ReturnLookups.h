// The look-ups the return processors make for each record: the open payment item of a key,
// the open transfer item of a key, and the modality row of a tracking code with its open
// item. "Open" is an item whose RETORNO is not 'O'. A failing look-up raises: a database
// error ends the reading, it never passes for "not found".
#pragma once

#include <QString>

#include <optional>

namespace praxo::pagamento {

// Whose program number the statements carry; each processor keeps its own.
enum class TextoBusca { Prg8027, Prg7328, Prg7327, Prg7967, Prg7973, Santander };

struct ItemEncontrado {
    qint64 titulo = 0;      // sequencial_titulo_pagar
    qint64 modalidade = 0;  // id_titulo_pagar_modalidade
};

struct ItemRastreado {
    qint64 modalidade = 0;  // the modality row of the tracking code
    qint64 item = 0;        // its open payment item (sequencial_item_pagamento)
};

class ReturnLookups {
public:
    virtual ~ReturnLookups() = default;
    virtual std::optional<ItemEncontrado> Item(TextoBusca texto, qint64 sequencial) = 0;
    virtual bool Transferencia(TextoBusca texto, qint64 sequencial) = 0;
    virtual std::optional<ItemRastreado> Rastreamento(const QString& codigo) = 0;
};

} // namespace praxo::pagamento
