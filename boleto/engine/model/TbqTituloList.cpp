/*
 * Keeps titles in order through owning pointers, drawn from two sources: copies built by Add in
 * slots of shared blocks, and titles handed over with their own allocation. The deleter carried by
 * each pointer tells the two apart. A slot goes from takeSlot to a title and, through release,
 * back to the free list, while Clear makes all blocks available again at once.
 */
#include "TbqTituloList.h"

#include "platform/Errors.h"

#include <algorithm>
#include <new>

namespace praxo::boleto {

namespace {
constexpr std::size_t kSlotBytes = (sizeof(TbqTitulo) + alignof(TbqTitulo) - 1) / alignof(TbqTitulo) * alignof(TbqTitulo);
// Blocks start small (most lists carry one boleto) and double up to four huge pages.
constexpr std::size_t kMaxBlockBytes = 4 * kHugePageBytes;
constexpr std::size_t kMaxBlockSlots = kMaxBlockBytes / kSlotBytes;
} // namespace

void TbqTituloList::Deleter::operator()(TbqTitulo* titulo) const {
    // A slot is part of a larger block, so only the destructor runs here; delete would pass the
    // heap an address it never gave out.
    if (pooled)
        titulo->~TbqTitulo();
    else
        delete titulo;
}

void* TbqTituloList::takeSlot() {
    if (!freeSlots_.empty()) {
        void* slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    // Reached only with no freed slot to reuse. Blocks grow as 4, 8, 16 slots and so on up to the
    // cap.
    if (blocks_.empty() || blockUsed_ == blocks_[block_].capacity) {
        if (!blocks_.empty() && block_ + 1 < blocks_.size()) {
            ++block_;  // a block kept from before the last Clear
        } else {
            const std::size_t capacity = blocks_.empty() ? 4 : std::min(blocks_.back().capacity * 2, kMaxBlockSlots);
            blocks_.push_back({AllocateBulk(capacity == kMaxBlockSlots ? kMaxBlockBytes : capacity * kSlotBytes), capacity});
            block_ = blocks_.size() - 1;
        }
        blockUsed_ = 0;
    }
    return blocks_[block_].memory.get() + kSlotBytes * blockUsed_++;
}

void TbqTituloList::release(Owned titulo) {
    const bool pooled = titulo.get_deleter().pooled;
    // The address must be read before reset, which clears the pointer.
    void* slot = titulo.get();
    titulo.reset();
    if (pooled && slot) freeSlots_.push_back(slot);
}

void TbqTituloList::Clear() {
    // The titles are destroyed first, while their slots are still theirs. The free list is emptied
    // because every slot counts as unused again; a leftover entry would be handed out twice.
    items_.clear();
    freeSlots_.clear();
    block_ = blockUsed_ = 0;
}

// The limit is exclusive: Insert passes Count() + 1 so that an index equal to Count() appends.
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
    // Checked before ownership moves, so on a bad index the argument still frees the title.
    check(index, Count());
    Owned old(titulo.release(), Deleter{});
    std::swap(old, items_[std::size_t(index)]);
    release(std::move(old));
}

int TbqTituloList::Add(const TbqTitulo& titulo) {
    void* slot = takeSlot();
    Owned copy;
    try {
        copy = Owned(new (slot) TbqTitulo(), Deleter{true});
    } catch (...) {
        // No title was built, so no deleter will return this slot.
        freeSlots_.push_back(slot);
        throw;
    }
    // The source may be a title of this list: growing items_ moves pointers, not titles.
    copy->Assign(titulo);
    items_.push_back(std::move(copy));
    return Count() - 1;
}

void TbqTituloList::Insert(int index, std::unique_ptr<TbqTitulo> titulo) {
    check(index, Count() + 1);
    items_.insert(items_.begin() + index, Owned(titulo.release(), Deleter{}));
}

int TbqTituloList::IndexOf(const TbqTitulo* titulo) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == titulo) return int(i);
    return -1;
}

int TbqTituloList::Remove(const TbqTitulo* titulo) {
    const int index = IndexOf(titulo);
    if (index >= 0) {
        Owned gone = std::move(items_[std::size_t(index)]);
        items_.erase(items_.begin() + index);
        release(std::move(gone));
    }
    return index;
}

} // namespace praxo::boleto
