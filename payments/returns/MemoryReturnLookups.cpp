/*
 * Answers each look-up from maps in memory. A call is counted first, then runs the hook if one is
 * set, and only then reads its map, so a hook that throws still leaves the call counted. Entries
 * marked as returned get the same answer as missing ones.
 */
#include "MemoryReturnLookups.h"

namespace praxo::pagamento {

std::optional<ItemEncontrado> MemoryReturnLookups::Item(TextoBusca, qint64 sequencial) {
    ++buscas;
    if (antes)
        antes();
    const auto it = itens.find(sequencial);
    if (it == itens.end() || it->second.retornado)
        return std::nullopt;
    return ItemEncontrado{it->second.titulo, it->second.modalidade};
}

bool MemoryReturnLookups::Transferencia(TextoBusca, qint64 sequencial) {
    ++buscas;
    if (antes)
        antes();
    const auto it = transferencias.find(sequencial);
    return it != transferencias.end() && !it->second;
}

std::optional<ItemRastreado> MemoryReturnLookups::Rastreamento(const QString& codigo) {
    ++buscas;
    if (antes)
        antes();
    const auto m = rastreamento.find(codigo);
    if (m == rastreamento.end())
        return std::nullopt;
    // A known code is not enough: when every item of its modality has returned, the search finds
    // nothing.
    for (const auto& [sequencial, item] : itens)
        if (item.modalidade == m->second && !item.retornado)
            return ItemRastreado{m->second, sequencial};
    return std::nullopt;
}

} // namespace praxo::pagamento
