#include "TbqTituloList.h"

#include "platform/Errors.h"

namespace praxo::boleto {

void TbqTituloList::check(int index, int limit) const {
    if (index < 0 || index >= limit) throw Error(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}

TbqTitulo& TbqTituloList::Items(int index) {
    check(index, Count());
    return *items_[std::size_t(index)];
}

const TbqTitulo& TbqTituloList::Items(int index) const {
    check(index, Count());
    return *items_[std::size_t(index)];
}

void TbqTituloList::SetItems(int index, std::unique_ptr<TbqTitulo> titulo) {
    check(index, Count());
    items_[std::size_t(index)] = std::move(titulo);
}

int TbqTituloList::Add(const TbqTitulo& titulo) {
    auto copy = std::make_unique<TbqTitulo>();
    copy->Assign(titulo);
    items_.push_back(std::move(copy));
    return Count() - 1;
}

void TbqTituloList::Insert(int index, std::unique_ptr<TbqTitulo> titulo) {
    check(index, Count() + 1);
    items_.insert(items_.begin() + index, std::move(titulo));
}

int TbqTituloList::IndexOf(const TbqTitulo* titulo) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == titulo) return int(i);
    return -1;
}

int TbqTituloList::Remove(const TbqTitulo* titulo) {
    const int index = IndexOf(titulo);
    if (index >= 0) items_.erase(items_.begin() + index);
    return index;
}

} // namespace praxo::boleto
