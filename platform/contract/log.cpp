/*
 * Sends each log line to one process-wide sink, or to stderr when that is empty; a capture swaps
 * in its own sink and puts the old one back when destroyed.
 */
#include "platform/contract/log.h"

#include <cstdio>

namespace eng {
namespace {
// A function-local static is built on first use, so logging during static initialisation works
// too.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
void Emit(LogLevel level, const std::string& text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "WARNING: " : "ERROR: ";
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}
}  // namespace

namespace Log {
void Info(const std::string& text) { Emit(LogLevel::Info, text); }
void Warning(const std::string& text) { Emit(LogLevel::Warning, text); }
void Error(const std::string& text) { Emit(LogLevel::Error, text); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
}  // namespace Log

// The sink keeps this object's address, so the capture must not move, and nested captures must end
// in reverse order.
LogCapture::LogCapture() : previous_(CurrentSink()) {
  Log::SetSink([this](LogLevel l, const std::string& t) { lines.push_back({l, t}); });
}
LogCapture::~LogCapture() { Log::SetSink(previous_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}
// Matches whole lines, at any level.
bool LogCapture::Contains(const std::string& text) const {
  for (auto& l : lines)
    if (l.text == text) return true;
  return false;
}

}  // namespace eng
