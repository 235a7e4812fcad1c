// What every fuzz target that runs game code needs once per process: the game's classes
// registered and the log silenced (a fuzzer's millions of refusals would flood it).
#pragma once
#include <string>

#include "game/register_classes.h"
#include "platform/contract/log.h"


inline void PrepareFuzzProcess() {
  static bool done = [] {
    RegisterGameClasses();
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    return true;
  }();
  (void)done;
}
