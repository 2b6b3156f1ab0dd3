// Bulk blocks: every size is usable to its last byte; the large ones start on a huge-page
// boundary so the kernel can back them with huge pages.
#include "platform/BulkMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace praxo;

TEST(BulkMemory, BlocksOfEverySizeAreWritableAndLargeOnesAligned) {
    for (std::size_t bytes : {std::size_t(1), std::size_t(4096), kHugePageBytes - 1, kHugePageBytes,
                              5 * kHugePageBytes + 3}) {
        BulkBlock block = AllocateBulk(bytes);
        ASSERT_NE(block.get(), nullptr) << bytes;
        std::memset(block.get(), 0xAB, bytes);
        EXPECT_EQ(block[bytes - 1], std::byte{0xAB}) << bytes;
        if (bytes >= kHugePageBytes)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.get()) % kHugePageBytes, 0u) << bytes;
    }
}
