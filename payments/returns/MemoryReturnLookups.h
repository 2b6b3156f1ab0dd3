// The look-ups over items held in memory: the benchmark's and the fuzz target's stand-in for
// the database, and the tests' way to say which items are open.
#pragma once

#include "ReturnLookups.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace praxo::pagamento {

class MemoryReturnLookups : public ReturnLookups {
public:
    struct Item {
        qint64 titulo = 0;
        qint64 modalidade = 0;
        bool retornado = false;  // RETORNO 'O'
    };
    std::unordered_map<qint64, Item> itens;           // by sequencial_item_pagamento
    std::unordered_map<qint64, bool> transferencias;  // by id_item_pagamento_transf: returned
    std::map<QString, qint64> rastreamento;           // tracking code -> modality row
    // Called before every look-up; a test raises from it to stand for a failing database.
    std::function<void()> antes;
    int buscas = 0;

    void AddItem(qint64 sequencial, qint64 titulo, qint64 modalidade, bool retornado = false) {
        itens[sequencial] = {titulo, modalidade, retornado};
    }

    std::optional<ItemEncontrado> Item(TextoBusca texto, qint64 sequencial) override;
    bool Transferencia(TextoBusca texto, qint64 sequencial) override;
    std::optional<ItemRastreado> Rastreamento(const QString& codigo) override;
};

} // namespace praxo::pagamento
