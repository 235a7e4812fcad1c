#include "platform/services/plain_picture.h"

#include <cstdlib>
#include <cctype>
#include <vector>

namespace eng {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The value of attr="..." (or '...') in one element's text, the attribute's name after a space;
// none when missing. By hand rather than with std::regex: this runs for every small picture on
// the way to the first frame, where building the regexes took some 8 ms of the main menu's.
std::optional<std::string> Attribute(const std::string& element, const std::string& attr) {
  const std::string& e = element;
  auto quote = [](char c) { return c == '"' || c == '\''; };
  for (size_t i = 0; i < e.size(); ++i) {
    if (!IsSpace(e[i]) || e.compare(i + 1, attr.size(), attr) != 0) continue;
    size_t p = i + 1 + attr.size();
    while (p < e.size() && IsSpace(e[p])) ++p;
    if (p >= e.size() || e[p] != '=') continue;
    for (++p; p < e.size() && IsSpace(e[p]);) ++p;
    if (p >= e.size() || !quote(e[p])) continue;
    const size_t start = ++p;
    while (p < e.size() && !quote(e[p])) ++p;
    if (p < e.size()) return e.substr(start, p - start);
  }
  return std::nullopt;
}

std::optional<double> Number(const std::optional<std::string>& s) {
  if (!s || s->empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s->c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return v;
}

std::optional<Color> HexColour(const std::string& s) {
  if (s.size() != 4 && s.size() != 7) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  auto digit = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 1).c_str(), nullptr, 16)); };
  if (s.size() == 4) return Color{digit(1) / 15, digit(2) / 15, digit(3) / 15, 1};
  auto pair = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255; };
  return Color{pair(1), pair(3), pair(5), 1};
}

}  // namespace

std::optional<Color> PlainFillOf(const std::string& svg) {
  if (svg.size() > 2048) return std::nullopt;  // real art is longer than one rectangle
  // Exactly two elements: the <svg> root and one <rect>, nothing else (no defs, groups, paths).
  std::vector<std::string> elements;
  for (size_t at = 0; (at = svg.find('<', at)) != std::string::npos;) {
    size_t end = svg.find('>', at);
    if (end == std::string::npos) return std::nullopt;
    std::string e = svg.substr(at, end - at + 1);
    at = end + 1;
    if (e.rfind("<?", 0) == 0 || e.rfind("<!--", 0) == 0 || e.rfind("</", 0) == 0) continue;
    elements.push_back(e);
  }
  if (elements.size() != 2 || elements[0].rfind("<svg", 0) != 0 || elements[1].rfind("<rect", 0) != 0) return std::nullopt;
  const std::string& root = elements[0];
  const std::string& rect = elements[1];
  // The rectangle covers the view box (or, without one, the width and height).
  double vx = 0, vy = 0, vw = 0, vh = 0;
  if (auto vb = Attribute(root, "viewBox")) {
    char* p = vb->data();
    double v[4];
    for (double& x : v) {
      char* end = nullptr;
      x = std::strtod(p, &end);
      if (end == p) return std::nullopt;
      p = end;
      while (*p == ',' || *p == ' ') ++p;
    }
    vx = v[0], vy = v[1], vw = v[2], vh = v[3];
  } else {
    auto w = Number(Attribute(root, "width")), h = Number(Attribute(root, "height"));
    if (!w || !h) return std::nullopt;
    vw = *w, vh = *h;
  }
  if (vw <= 0 || vh <= 0) return std::nullopt;
  double x = Number(Attribute(rect, "x")).value_or(0), y = Number(Attribute(rect, "y")).value_or(0);
  auto w = Number(Attribute(rect, "width")), h = Number(Attribute(rect, "height"));
  if (!w || !h || x > vx || y > vy || x + *w < vx + vw || y + *h < vy + vh) return std::nullopt;
  for (const char* a : {"transform", "rx", "ry", "stroke", "style", "filter", "mask", "clip-path", "opacity"})
    if (Attribute(root, a)) return std::nullopt;
  for (const char* a : {"transform", "rx", "ry", "stroke", "style", "filter", "mask", "clip-path"})
    if (Attribute(rect, a)) return std::nullopt;
  auto fill = Attribute(rect, "fill");
  if (!fill) return std::nullopt;
  auto colour = HexColour(*fill);
  if (!colour) return std::nullopt;
  for (const char* a : {"fill-opacity", "opacity"}) {
    if (auto o = Attribute(rect, a)) {
      auto v = Number(o);
      if (!v || *v < 0 || *v > 1) return std::nullopt;
      colour->a *= static_cast<float>(*v);
    }
  }
  return colour;
}

}  // namespace eng
