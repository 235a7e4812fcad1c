// A library the game opens when it first needs it instead of with the program (the mixer, the
// font library): opened once, its functions looked up by name, never closed.
#pragma once
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace eng::sdl {

template <class Functions>
struct LateLibrary {
  Functions functions{};
  bool ok = false;
  std::string error;  // the first thing that was missing

  // Opens `soname`, then looks up every function with `lookUp(lib)`; ok when all were found.
  template <class LookUp>
  void Open(const char* soname, LookUp lookUp) {
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = ::dlerror();
      error = e ? e : "cannot load " + std::string(soname);
      return;
    }
    ok = lookUp(lib);
  }
  // `symbol` of `lib` into `fn`; false, and the error says which, when it is missing.
  template <class Fn>
  bool Find(void* lib, const char* soname, const char* symbol, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(lib, symbol));
    if (!fn && error.empty()) error = std::string(soname) + " has no " + symbol;
    return fn != nullptr;
  }
  const Functions* Result(std::string* why) const {
    if (!ok && why) *why = error;
    return ok ? &functions : nullptr;
  }
};

}  // namespace eng::sdl
