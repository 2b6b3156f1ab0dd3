// Blocks of memory for bulk stores (a return's titles, a dataset's columns). Blocks of 2 MB
// and more are aligned to 2 MB and offered to the kernel for transparent huge pages: on
// virtual machines a first touch of a 4 kB page can cost microseconds, and a 100,000-title
// return touches some 70,000 of them. Smaller blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <memory>

namespace praxo {

inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

struct BulkMemoryDeleter {
    std::size_t bytes = 0;  // 0: an ordinary heap block
    void operator()(std::byte* block) const;
};

using BulkBlock = std::unique_ptr<std::byte[], BulkMemoryDeleter>;

// A block of at least `bytes` bytes, uninitialised; raises std::bad_alloc when none.
BulkBlock AllocateBulk(std::size_t bytes);

} // namespace praxo
