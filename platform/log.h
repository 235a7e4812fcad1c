// Debug log, warning and error channels. Lines go to stderr unless a sink is installed (tests).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Debug {
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

using Sink = std::function<void(LogLevel, const std::string&)>;
// Replaces the output of all three channels; an empty sink restores stderr.
void SetSink(Sink sink);
}  // namespace Debug

// Captures every line while alive (tests read `lines`).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<LogLine> lines;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(const std::string& text) const;
  void Clear() { lines.clear(); }

 private:
  Debug::Sink previous_;
};

}  // namespace eng
