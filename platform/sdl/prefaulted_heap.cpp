#include "platform/sdl/prefaulted_heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PRINCESS_SPA_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PRINCESS_SPA_OWN_ALLOCATOR 0
#endif
#endif
#if !defined(PRINCESS_SPA_OWN_ALLOCATOR) && defined(__GLIBC__)
#define PRINCESS_SPA_OWN_ALLOCATOR 1
#endif
#if !defined(PRINCESS_SPA_OWN_ALLOCATOR)
#define PRINCESS_SPA_OWN_ALLOCATOR 0
#endif

#if PRINCESS_SPA_OWN_ALLOCATOR
#include <malloc.h>
#include <pthread.h>
#endif

namespace eng::sdl {

void TouchPages(void* from, size_t bytes) {
  const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  for (size_t at = 0; at < bytes; at += page) static_cast<volatile uint8_t*>(from)[at] = 0;
}

#if PRINCESS_SPA_OWN_ALLOCATOR
static_assert(sizeof(pthread_t) <= sizeof(unsigned long), "a thread id fits");

namespace {

// Plain pthreads: they allocate and free nothing, so they never hold the allocator's lock
// while SDL's start-up forks a helper.
void* TouchPart(void* part) {
  const auto& t = *static_cast<const PrefaultedHeap::Part*>(part);
  TouchPages(t.from, t.bytes);
  return nullptr;
}

}  // namespace
#endif

void GiveBackFreePages() {
#if PRINCESS_SPA_OWN_ALLOCATOR
  // The start-up kept freed memory in the heap for the first frame's pictures; from here on a
  // free stretch at the end of a heap goes back as it is freed (the threads' heaps too, which
  // malloc_trim alone does not shrink), and the holes inside go back here.
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
  malloc_trim(0);
#endif
}

bool PrefaultedHeap::Start(size_t bytes) {
#if PRINCESS_SPA_OWN_ALLOCATOR
  if (block_ || bytes == 0) return false;
  // Pictures come from the heap, not from a mapping of their own each (which would be fresh
  // pages again), and memory given back stays in the heap: glibc's own dynamic thresholds end
  // up about there after the first big picture is freed.
  constexpr int kFromHeapBelow = 32 << 20, kKeepInHeap = 64 << 20;
  if (bytes >= size_t(kFromHeapBelow)) return false;
  mallopt(M_MMAP_THRESHOLD, kFromHeapBelow);
  mallopt(M_TRIM_THRESHOLD, kKeepInHeap);
  block_ = std::malloc(bytes);
  if (!block_) return false;
  bytes_ = bytes;
  // In parts on a few threads: 18 MB at 1920 x 1080 take longer to fault in than the scene
  // takes to load.
  const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  const size_t part = (bytes / kThreads + page - 1) / page * page;
  for (int i = 0; i < kThreads; ++i) {
    size_t at = std::min(bytes, part * size_t(i));
    parts_[i] = {static_cast<uint8_t*>(block_) + at, std::min(part, bytes - at)};
    pthread_t t;
    if (pthread_create(&t, nullptr, TouchPart, &parts_[i]) != 0) break;  // the rest faults in as used
    threads_[started_++] = static_cast<unsigned long>(t);
  }
  return true;
#else
  (void)bytes;
  return false;
#endif
}

void PrefaultedHeap::Release() {
#if PRINCESS_SPA_OWN_ALLOCATOR
  for (int i = 0; i < started_; ++i) pthread_join(static_cast<pthread_t>(threads_[i]), nullptr);
  started_ = 0;
  std::free(block_);
  block_ = nullptr;
  bytes_ = 0;
#endif
}

size_t PrefaultedHeap::FirstFrameBytes(int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  return size_t(w) * size_t(h) * 4 * 26 / 10;
}

}  // namespace eng::sdl
