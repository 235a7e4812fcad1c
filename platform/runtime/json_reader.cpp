#include "platform/runtime/json_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

namespace eng {

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!isObject()) return nullptr;
  for (const JsonValue& m : *this)
    if (m.key_ == key) return &m;
  return nullptr;
}

namespace {
void Quote(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    auto u = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", u);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void Dump(const JsonValue& v, std::string& out, size_t limit) {
  if (out.size() > limit) return;
  switch (v.type()) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Bool: out += v.boolean() ? "true" : "false"; break;
    case JsonValue::Type::Integer: out += std::to_string(v.integer()); break;
    case JsonValue::Type::Unsigned: out += std::to_string(v.unsignedInteger()); break;
    case JsonValue::Type::Float: {
      // The shortest text that reads back as the same number.
      char buf[32];
      for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v.number());
        if (std::strtod(buf, nullptr) == v.number()) break;
      }
      out += buf;
      if (std::strpbrk(buf, ".eEn") == nullptr) out += ".0";
      break;
    }
    case JsonValue::Type::String: Quote(out, v.text()); break;
    case JsonValue::Type::Array:
    case JsonValue::Type::Object: {
      bool object = v.isObject();
      out += object ? '{' : '[';
      bool first = true;
      for (const JsonValue& e : v) {
        if (out.size() > limit) return;
        if (!first) out += ',';
        first = false;
        if (object) {
          Quote(out, e.key());
          out += ':';
        }
        Dump(e, out, limit);
      }
      out += object ? '}' : ']';
      break;
    }
  }
}

// Line and column (both from 1) of byte `at` of `text`.
std::string Place(const std::string& text, size_t at) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The byte where the `n`-th (from 1) opening bracket, or the n-th string, of `text` starts,
// skipping comments and the insides of strings. The parser has read the text up to there
// without fault, so a plain scan finds the same tokens it did.
size_t NthToken(const std::string& text, size_t n, bool strings) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '"') {
      if (strings && ++seen == n) return i;
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (!strings && (c == '{' || c == '[')) {
      if (++seen == n) return i;
    }
  }
  return text.size();
}
}  // namespace

std::string JsonValue::Text(size_t limit) const {
  std::string out;
  Dump(*this, out, limit);
  return out;
}

// One reading of one text, from nlohmann's parser events: values are gathered on a scratch
// stack while their container is open, and moved into the document's block, all together, when
// it closes; strings are copied once, into the document's own text.
class JsonReading : public nlohmann::json::json_sax_t {
 public:
  JsonReading(JsonDocument& doc, std::string text, int maxDepth) : doc_(doc), s_(doc.text_), maxDepth_(maxDepth) {
    doc.text_ = std::move(text);
  }

  bool Read() {
    doc_.values_.reserve(s_.size() / 16);
    // Strings are never longer than they are in the text, so this is all the room they need:
    // views into it stay valid.
    doc_.decoded_.reserve(s_.size());
    bool ok = nlohmann::json::sax_parse(s_, this, nlohmann::json::input_format_t::json, true, true);
    if (!ok || !why_.empty()) {
      if (why_.empty()) Fail(0, "not JSON");
      return false;
    }
    // The block is whole now: children are found by address from here on.
    auto fix = [&](JsonValue& v) {
      if (v.isArray() || v.isObject()) v.first_ = v.size_ ? doc_.values_.data() + v.firstIndex_ : nullptr;
    };
    for (JsonValue& v : doc_.values_) fix(v);
    fix(doc_.root_);
    return true;
  }

  // Why the text was refused, with its line and column.
  std::string Refusal() const { return Place(s_, where_) + ": " + why_; }

  bool null() override { return Put(JsonValue::Type::Null); }
  bool boolean(bool v) override {
    JsonValue x = Make(JsonValue::Type::Bool);
    x.bool_ = v;
    return Put(x);
  }
  bool number_integer(number_integer_t v) override {
    JsonValue x = Make(JsonValue::Type::Integer);
    x.i_ = v;
    return Put(x);
  }
  bool number_unsigned(number_unsigned_t v) override {
    JsonValue x = Make(JsonValue::Type::Unsigned);
    x.u_ = v;
    return Put(x);
  }
  bool number_float(number_float_t v, const string_t&) override {
    JsonValue x = Make(JsonValue::Type::Float);
    x.d_ = v;
    return Put(x);
  }
  bool string(string_t& v) override {
    ++strings_;
    std::string_view text = Keep(v);
    JsonValue x = Make(JsonValue::Type::String);
    x.str_ = text.data();
    x.size_ = static_cast<uint32_t>(text.size());
    return Put(x);
  }
  bool binary(binary_t&) override { return Fail(s_.size(), "binary values are not JSON text"); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    ++strings_;
    Frame& top = stack_.back();
    if (!NewKey(k, top)) return Fail(NthToken(s_, strings_, true), "the key \"" + k + "\" appears twice in one object");
    key_ = Keep(k);
    if (top.keys) top.keys->insert(key_);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." or
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'": the reason only.
    std::string what = e.what();
    if (auto b = what.find("] "); what.rfind("[json.exception.", 0) == 0 && b != std::string::npos) what.erase(0, b + 2);
    if (what.rfind("parse error", 0) == 0)
      if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    // The parser's position is one past the byte it stopped on.
    return Fail(position > 0 ? position - 1 : 0, what);
  }

 private:
  struct Frame {
    size_t start;            // its first child on the scratch stack
    bool object;
    std::string_view key;    // its own key in the object around it
    std::optional<std::unordered_set<std::string_view>> keys;  // only for a large object
  };

  JsonValue Make(JsonValue::Type type) {
    JsonValue x;
    x.type_ = type;
    return x;
  }
  bool Put(JsonValue::Type type) { return Put(Make(type)); }
  bool Put(JsonValue x) {
    if (stack_.empty()) {
      doc_.root_ = x;
      return true;
    }
    if (stack_.back().object) x.key_ = key_;
    scratch_.push_back(x);
    return true;
  }
  std::string_view Keep(const std::string& v) {
    size_t at = doc_.decoded_.size();
    doc_.decoded_.append(v);
    return std::string_view(doc_.decoded_.data() + at, v.size());
  }
  bool Open(bool object) {
    ++opened_;
    if (static_cast<int>(stack_.size()) >= maxDepth_)
      return Fail(NthToken(s_, opened_, false), "nested more than " + std::to_string(maxDepth_) + " levels deep");
    std::string_view key = !stack_.empty() && stack_.back().object ? key_ : std::string_view();
    stack_.push_back(Frame{scratch_.size(), object, key, std::nullopt});
    return true;
  }
  bool Close() {
    Frame& top = stack_.back();
    JsonValue x = Make(top.object ? JsonValue::Type::Object : JsonValue::Type::Array);
    x.size_ = static_cast<uint32_t>(scratch_.size() - top.start);
    x.firstIndex_ = doc_.values_.size();
    doc_.values_.insert(doc_.values_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(top.start), scratch_.end());
    scratch_.resize(top.start);
    std::string_view key = top.key;
    stack_.pop_back();
    key_ = key;
    return Put(x);
  }

  // False when the open object has the key already.
  bool NewKey(const std::string& key, Frame& top) {
    constexpr size_t kScanned = 16;  // a plain scan up to here; a set for larger objects
    size_t n = scratch_.size() - top.start;
    if (n < kScanned) {
      for (size_t i = top.start; i < scratch_.size(); ++i)
        if (scratch_[i].key_ == key) return false;
      return true;
    }
    if (!top.keys) {
      top.keys.emplace();
      for (size_t i = top.start; i < scratch_.size(); ++i) top.keys->insert(scratch_[i].key_);
    }
    return top.keys->find(key) == top.keys->end();
  }
  bool Fail(size_t at, std::string reason) {
    if (why_.empty()) {
      why_ = std::move(reason);
      where_ = at;
    }
    return false;
  }

  JsonDocument& doc_;
  const std::string& s_;
  int maxDepth_;
  std::vector<Frame> stack_;
  std::vector<JsonValue> scratch_;
  std::string_view key_;  // the key of the next value in the open object
  size_t opened_ = 0, strings_ = 0;
  std::string why_;
  size_t where_ = 0;
};

std::unique_ptr<JsonDocument> ReadJson(std::string text, const std::string& label, std::string& error, int maxDepth) {
  auto doc = std::make_unique<JsonDocument>();
  JsonReading reading(*doc, std::move(text), maxDepth);
  if (!reading.Read()) {
    error = label + ": " + reading.Refusal();
    return nullptr;
  }
  return doc;
}

}  // namespace eng
