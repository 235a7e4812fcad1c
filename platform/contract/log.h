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

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);

using Sink = std::function<void(LogLevel, const std::string&)>;
// Replaces the output of all three channels; an empty sink restores stderr.
void SetSink(Sink sink);
}  // namespace Log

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
  Log::Sink previous_;
};

}  // namespace eng
