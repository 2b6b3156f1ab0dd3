#include "BulkMemory.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace praxo {

void BulkMemoryDeleter::operator()(std::byte* block) const {
    if (!block) return;
    if (bytes == 0)
        ::operator delete[](block);
    else
        ::munmap(block, bytes);
}

BulkBlock AllocateBulk(std::size_t bytes) {
    if (bytes < kHugePageBytes) return BulkBlock(static_cast<std::byte*>(::operator new[](bytes)), BulkMemoryDeleter{});
    const std::size_t size = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    // Map one huge page more than needed and cut the ends off so the block starts on a
    // 2 MB boundary, where the kernel can back it with huge pages.
    void* raw = ::mmap(nullptr, size + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto* begin = static_cast<std::byte*>(raw);
    const std::size_t offset = (kHugePageBytes - reinterpret_cast<std::uintptr_t>(begin) % kHugePageBytes) % kHugePageBytes;
    if (offset) ::munmap(begin, offset);
    std::byte* block = begin + offset;
    const std::size_t tail = kHugePageBytes - offset;
    if (tail) ::munmap(block + size, tail);
    ::madvise(block, size, MADV_HUGEPAGE);  // a hint; without huge pages the block still works
    return BulkBlock(block, BulkMemoryDeleter{size});
}

} // namespace praxo
