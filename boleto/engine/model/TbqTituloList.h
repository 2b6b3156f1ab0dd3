// The collection file's owned list of titles.
#pragma once

#include "TbqTitulo.h"

#include "platform/BulkMemory.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace praxo::boleto {

class TbqTituloList {
public:
    int Count() const { return int(items_.size()); }
    // Raises "Índice da lista fora dos limites (%d)" outside 0..Count-1.
    TbqTitulo& Items(int index);
    const TbqTitulo& Items(int index) const;
    // Replaces the title at the index; the list owns the new one.
    void SetItems(int index, std::unique_ptr<TbqTitulo> titulo);
    // Appends a copy made with TbqTitulo::Assign; the caller keeps its own title.
    int Add(const TbqTitulo& titulo);
    // Inserts the title itself; the list owns it.
    void Insert(int index, std::unique_ptr<TbqTitulo> titulo);
    int IndexOf(const TbqTitulo* titulo) const;
    // Removes and frees that very title; its former index, -1 when absent.
    int Remove(const TbqTitulo* titulo);
    // Frees every title. The slot blocks stay for the next titles: a collection object is
    // read or filled again with a file of about the same size, and fresh memory costs a
    // page fault per 4 kB touched. They go with the list.
    void Clear();
    // The first index from `inicio` on whose title is of class T exactly (exato) or of T or
    // a class derived from it; -1 when none or when `inicio` is past the end.
    template <class T>
    int FindInstanceOf(bool exato, int inicio = 0) const {
        for (int i = inicio < 0 ? 0 : inicio; i < Count(); ++i) {
            const TbqTitulo& item = *items_[std::size_t(i)];
            if (exato ? typeid(item) == typeid(T) : dynamic_cast<const T*>(&item) != nullptr) return i;
        }
        return -1;
    }

private:
    // Copies made by Add live in blocks of slots: a title is near 3 kB, and allocating
    // a hundred thousand of them one by one spends most of a return's reading in malloc.
    // Titles handed over by Insert or SetItems keep their own allocation.
    struct Deleter {
        bool pooled = false;  // the title lives in a slot of this list's blocks
        void operator()(TbqTitulo* titulo) const;
    };
    using Owned = std::unique_ptr<TbqTitulo, Deleter>;
    void check(int index, int limit) const;
    void* takeSlot();
    void release(Owned titulo);

    struct Block {
        BulkBlock memory;
        std::size_t capacity = 0;  // titles it holds
    };
    std::vector<Block> blocks_;  // destroyed after items_
    std::vector<void*> freeSlots_;
    std::size_t block_ = 0;      // the block slots are taken from (when blocks_ is not empty)
    std::size_t blockUsed_ = 0;  // slots of that block handed out
    std::vector<Owned> items_;
};

} // namespace praxo::boleto
