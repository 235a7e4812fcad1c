/*
 * Turns a compiled gettext catalogue into a hash table and answers lookups from it. Load reads the
 * bytes and hands them to Parse, which checks and copies them; both forms of Get then search the
 * table and fall back on the English they were given. A catalogue that fails leaves the earlier
 * table and language in place, since each is changed only after the last check.
 */
#include "platform/services/texts.h"

#include <cstdint>
#include <cstring>

#include "platform/services/file_read.h"

namespace eng {

namespace {
constexpr uint32_t kMagic = 0x950412de;

uint32_t Word(std::string_view b, size_t at, bool swap) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return swap ? __builtin_bswap32(v) : v;
}
}  // namespace

void Texts::Clear() {
  table_.clear();
  language_ = "en";
}

bool Texts::Parse(std::string_view b, std::string* why) {
  auto fail = [&](const char* what) {
    if (why) *why = what;
    return false;
  };
  if (b.size() < 28) return fail("too short for a catalogue");
  uint32_t magic = 0;
  std::memcpy(&magic, b.data(), 4);
  // A catalogue may be in either byte order: when the magic number matches only reversed, every
  // later word is reversed too.
  const bool swap = magic != kMagic;
  if (swap && __builtin_bswap32(magic) != kMagic) return fail("not a compiled gettext catalogue");
  // Held in 64 bits so that the bounds checks cannot wrap: n = 0x20000000 makes n * 8 0x100000000,
  // where 32 bits would give 0.
  const uint64_t n = Word(b, 8, swap), originals = Word(b, 12, swap), translations = Word(b, 16, swap);
  if (originals + n * 8 > b.size() || translations + n * 8 > b.size()) return fail("its tables run past its end");
  std::unordered_map<std::string, std::string> table;
  for (uint64_t i = 0; i < n; ++i) {
    // Each table entry is 8 bytes, a length and then an offset from the start of the file.
    const uint64_t ol = Word(b, originals + i * 8, swap), oo = Word(b, originals + i * 8 + 4, swap);
    const uint64_t tl = Word(b, translations + i * 8, swap), to = Word(b, translations + i * 8 + 4, swap);
    if (oo + ol > b.size() || to + tl > b.size()) return fail("a text runs past its end");
    if (ol == 0) continue;  // the header
    table.emplace(std::string(b.substr(oo, ol)), std::string(b.substr(to, tl)));
  }
  table_ = std::move(table);
  return true;
}

bool Texts::Load(const std::string& path, const std::string& language, std::string* why) {
  FileRead r = ReadRegularFile(path, kMaxCatalogBytes);
  if (!r.ok) {
    if (why) *why = path + ": " + r.error;
    return false;
  }
  std::string reason;
  if (!Parse(r.bytes, &reason)) {
    if (why) *why = path + ": " + reason;
    return false;
  }
  language_ = language;
  return true;
}

// The result refers to the table or to `english` itself, so it must not outlive that argument or
// the next Load, Parse or Clear.
const std::string& Texts::Get(const std::string& english) const {
  auto it = table_.find(english);
  return it == table_.end() ? english : it->second;
}

std::string Texts::Get(std::string_view context, const std::string& english) const {
  std::string key(context);
  key += '\x04';
  key += english;
  auto it = table_.find(key);
  return it == table_.end() ? english : it->second;
}

}  // namespace eng
