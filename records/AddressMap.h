// A small table from a text's address to what was found for that text: the writers name
// columns and composed values by literals, whose texts live as long as the program, so a
// name seen once is found again by its address alone, without hashing or comparing it.
// Open addressing over a power-of-two array; entries are never removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace praxo::records {

template <typename Value>
class AddressMap {
public:
    // The value kept for the text at `address` of `size` characters, or null.
    const Value* Find(const void* address, std::ptrdiff_t size) const {
        if (slots_.empty())
            return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(address) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (!s.address)
                return nullptr;
            if (s.address == address && s.size == size)
                return &s.value;
        }
    }

    void Insert(const void* address, std::ptrdiff_t size, Value value) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        place(slots_, address, size, std::move(value));
        ++count_;
    }

private:
    struct Slot {
        const void* address = nullptr;
        std::ptrdiff_t size = 0;
        Value value{};
    };

    static std::size_t hash(const void* address) {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(address);
        x ^= x >> 29;
        x *= 0x9E3779B97F4A7C15ull;
        return std::size_t(x >> 32);
    }

    static void place(std::vector<Slot>& table, const void* address, std::ptrdiff_t size, Value value) {
        const std::size_t mask = table.size() - 1;
        std::size_t i = hash(address) & mask;
        while (table[i].address && !(table[i].address == address && table[i].size == size))
            i = (i + 1) & mask;
        table[i] = Slot{address, size, std::move(value)};
    }

    void grow() {
        std::vector<Slot> bigger(slots_.empty() ? 64 : slots_.size() * 2);
        for (Slot& s : slots_)
            if (s.address)
                place(bigger, s.address, s.size, std::move(s.value));
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace praxo::records
