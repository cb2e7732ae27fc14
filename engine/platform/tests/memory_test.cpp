#include "engine/platform/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Picture-sized blocks of several sizes, freed and made again in turn, as scene changes do: each
// one alive is a block mapped on its own, never a piece of the heap that stays when freed.
TEST(Memory, LargeBlocksStayMappedOnTheirOwnAfterOthersWereFreed) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the allocator has no mapping threshold";
#else
  if (kOwnAllocator) GTEST_SKIP() << "the address sanitizer brings its own allocator";
  ASSERT_TRUE(returnLargeBlocksWhenFreed());
  const size_t sizes[] = {4u << 20, 3u << 20, 6u << 20, size_t(kLargeBlockBytes), 5u << 20};
  for (int round = 0; round < 3; ++round) {
    for (const size_t size : sizes) {
      const size_t mappedBefore = mallinfo2().hblkhd;
      void* block = std::malloc(size);
      ASSERT_NE(block, nullptr);
      std::memset(block, 1, size);
      EXPECT_GE(mallinfo2().hblkhd, mappedBefore + size) << size << " bytes, round " << round;
      std::free(block);
      EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "handed back when freed";
    }
  }
  // Small blocks still come from the heap.
  const size_t mappedBefore = mallinfo2().hblkhd;
  std::vector<char> small(kLargeBlockBytes / 4, 1);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
#endif
}

}  // namespace
}  // namespace eng
