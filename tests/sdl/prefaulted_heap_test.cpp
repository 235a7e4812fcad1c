// Memory faulted in ahead for the first frame's pictures: once given back, a picture-sized
// allocation lands on pages that are already there (the point of it), and the heap is usable
// as ever.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl/prefaulted_heap.h"

namespace {

// The share of the pages of [p, p + bytes) that are resident, without touching them.
double Resident(void* p, size_t bytes) {
  const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  auto first = reinterpret_cast<uintptr_t>(p) / page * page;
  size_t n = (reinterpret_cast<uintptr_t>(p) + bytes - first + page - 1) / page;
  std::vector<unsigned char> in(n);
  if (::mincore(reinterpret_cast<void*>(first), n * page, in.data()) != 0) return -1;
  size_t resident = 0;
  for (unsigned char c : in) resident += c & 1;
  return double(resident) / double(n);
}

TEST(PrefaultedHeap, APictureAfterTheReleaseLandsOnPagesAlreadyFaultedIn) {
  constexpr size_t kBlock = 12u << 20, kPicture = 4u << 20;  // a 1280 x 720 background: 3.7 MB
  eng::sdl::PrefaultedHeap heap;
  if (!heap.Start(kBlock)) GTEST_SKIP() << "not glibc's allocator (a sanitizer's, or another C library)";
  EXPECT_FALSE(heap.Start(kBlock)) << "one block at a time";
  heap.Release();
  void* picture = std::malloc(kPicture);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(Resident(picture, kPicture), 0.95);
  std::memset(picture, 0x5a, kPicture);  // and it is memory like any other
  std::free(picture);
  heap.Release();  // again: nothing
  EXPECT_TRUE(heap.Start(kBlock));  // and the heap is ready for another start
}

}  // namespace
