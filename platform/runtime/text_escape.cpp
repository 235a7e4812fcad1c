/*
 * Rewrites arbitrary bytes as text that stays on one line. OneLine handles ASCII itself and passes
 * higher bytes to Decode; Disturbs then picks the decoded characters that must be shown as
 * escapes.
 */
#include "platform/runtime/text_escape.h"

#include <cstdint>
#include <cstdio>

namespace eng {
namespace {
// The code point of the UTF-8 sequence at s[i] and its length, or length 0 when it is not a
// well-formed (shortest-form, non-surrogate) sequence.
uint32_t Decode(const std::string& s, size_t i, size_t& len) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  uint32_t cp;
  size_t n;
  // 0xc0 and 0xc1 could only begin overlong forms, so two-byte sequences need no such test below.
  if (c >= 0xc2 && c <= 0xdf) cp = c & 0x1f, n = 2;
  else if (c >= 0xe0 && c <= 0xef) cp = c & 0x0f, n = 3;
  else if (c >= 0xf0 && c <= 0xf4) cp = c & 0x07, n = 4;
  else return len = 0, 0;
  if (i + n > s.size()) return len = 0, 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xc0) != 0x80) return len = 0, 0;
    cp = (cp << 6) | (b(i + k) & 0x3f);
  }
  // The bytes e0 80 af decode to 0x2f, which fits in one byte, so they are refused as overlong.
  bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return len = 0, 0;
  len = n;
  return cp;
}

bool Disturbs(uint32_t cp) {
  return (cp >= 0x80 && cp <= 0x9f)                       // C1 controls (CSI, NEL, ...)
         || cp == 0x061c || cp == 0x200e || cp == 0x200f   // bidirectional marks
         || (cp >= 0x202a && cp <= 0x202e)                 // embeddings and overrides
         || (cp >= 0x2066 && cp <= 0x2069)                 // isolates
         || cp == 0x2028 || cp == 0x2029;                  // line and paragraph separators
}
}  // namespace

std::string OneLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  char buf[12];
  for (size_t i = 0; i < s.size();) {
    unsigned char ch = static_cast<unsigned char>(s[i]);
    if (ch < 0x80) {
      if (ch == '\n') out += "\\n";
      else if (ch == '\r') out += "\\r";
      else if (ch == '\t') out += "\\t";
      else if (ch < 0x20 || ch == 0x7f) {
        std::snprintf(buf, sizeof buf, "\\x%02x", ch);
        out += buf;
      } else {
        out += char(ch);
      }
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = Decode(s, i, len);
    // Only the one bad byte is used up, so a valid character right after it is still recognised:
    // e2 followed by 'A' gives \xe2A.
    if (len == 0) {
      std::snprintf(buf, sizeof buf, "\\x%02x", ch);
      out += buf;
      ++i;
    } else if (Disturbs(cp)) {
      // The highest value Disturbs accepts is 0x2069, so four digits suffice and the six
      // characters plus the terminator fit in buf.
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
      out += buf;
      i += len;
    } else {
      out.append(s, i, len);
      i += len;
    }
  }
  return out;
}

}  // namespace eng
