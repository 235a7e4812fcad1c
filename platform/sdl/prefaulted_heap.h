// Memory for the first frame's pictures, faulted in ahead on a thread of its own. Fresh memory
// costs about a millisecond a megabyte to fault in here, and SDL clears every texture it makes
// on the drawing thread: the first frame's pictures (8 MB in a 1280 x 720 window) would pay it
// on the way to the first frame. Taken from the heap before SDL starts and touched while SDL
// connects to the display (or, headless, while the scene loads), then given back to the heap,
// where the textures' memory is then carved from pages already there.
// Only with glibc's allocator, and not under a sanitizer (which brings its own): elsewhere
// Start and Release do nothing.
#pragma once
#include <cstddef>

namespace eng::sdl {

// Writes a zero into every page of fresh (zeroed) memory, so that it is faulted in now. It
// allocates and frees nothing: a thread running it never holds the allocator's lock.
void TouchPages(void* from, size_t bytes);

// Gives the heap's free pages back to the system (glibc: malloc_trim; elsewhere nothing): the
// heap keeps what the start-up's pictures left free, and big pictures freed later would
// otherwise stay resident as holes between the ones kept.
void GiveBackFreePages();

class PrefaultedHeap {
 public:
  PrefaultedHeap() = default;
  PrefaultedHeap(const PrefaultedHeap&) = delete;
  PrefaultedHeap& operator=(const PrefaultedHeap&) = delete;
  ~PrefaultedHeap() { Release(); }

  // Takes `bytes` from the heap and starts touching its pages on a few threads; false when
  // nothing was taken (another allocator, no memory).
  bool Start(size_t bytes);
  // Waits for the thread and gives the memory back to the heap (again: nothing).
  void Release();

  // The memory a first frame's pictures take in an output of w x h pixels: the main menu's
  // come to about 2.2 screens, and a first start's consent popup to 0.4 more.
  static size_t FirstFrameBytes(int w, int h);

  // What one thread touches.
  struct Part {
    void* from;
    size_t bytes;
  };

 private:
  static constexpr int kThreads = 3;
  void* block_ = nullptr;
  size_t bytes_ = 0;
  Part parts_[kThreads] = {};
  unsigned long threads_[kThreads] = {};
  int started_ = 0;
};

}  // namespace eng::sdl
