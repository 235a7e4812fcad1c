// The words the game shows, in the language it plays: a gettext catalogue (.mo, compiled from
// po/LANG.po when the game is built) looked up by the English text. With no catalogue (English,
// or none could be read) every text stands as written.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Texts {
 public:
  // Reads the compiled catalogue at `path` for `language`; false (and the reason in `why`, naming
  // the file) when it is missing or not a catalogue, and the texts stay English.
  bool Load(const std::string& path, const std::string& language, std::string* why);
  // Parses a catalogue's bytes; false when they are not one.
  bool Parse(std::string_view bytes, std::string* why);
  void Clear();

  // The translation of `english` (in `context`, gettext's msgctxt), or `english` itself.
  const std::string& Get(const std::string& english) const;
  std::string Get(std::string_view context, const std::string& english) const;

  // "en" until a catalogue is loaded.
  const std::string& language() const { return language_; }
  size_t size() const { return table_.size(); }

  static constexpr size_t kMaxCatalogBytes = 1u << 20;

 private:
  std::unordered_map<std::string, std::string> table_;  // "context\x04english" or "english"
  std::string language_ = "en";
};

}  // namespace eng
