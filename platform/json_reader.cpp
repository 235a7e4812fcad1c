#include "platform/json_reader.h"

#include <vector>

namespace eng {
namespace {
using nlohmann::json;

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

// Builds the document from the parser's events, checking depth and keys on the way.
class Builder : public json::json_sax_t {
 public:
  Builder(const std::string& text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override { return Value(v); }
  bool number_float(number_float_t v, const string_t&) override { return Value(v); }
  bool string(string_t& v) override {
    ++strings_;
    return Value(std::move(v));
  }
  bool binary(binary_t&) override { return Fail(text_.size(), "binary values are not JSON text"); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    ++strings_;
    json& obj = *stack_.back();
    if (obj.contains(k)) return Fail(NthToken(text_, strings_, true), "the key \"" + k + "\" appears twice in one object");
    slot_ = &obj[k];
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

  json root;
  std::string why;
  size_t where = 0;

 private:
  template <class V>
  bool Value(V&& v) {
    Put(json(std::forward<V>(v)));
    return true;
  }
  json* Put(json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool Open(json empty) {
    ++opened_;
    if (static_cast<int>(stack_.size()) >= maxDepth_)
      return Fail(NthToken(text_, opened_, false), "nested more than " + std::to_string(maxDepth_) + " levels deep");
    stack_.push_back(Put(std::move(empty)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }
  bool Fail(size_t at, std::string reason) {
    if (why.empty()) {
      why = std::move(reason);
      where = at;
    }
    return false;
  }

  const std::string& text_;
  int maxDepth_;
  std::vector<json*> stack_;
  json* slot_ = nullptr;
  size_t opened_ = 0, strings_ = 0;
};
}  // namespace

std::optional<json> ReadJson(const std::string& text, const std::string& label, std::string& error, int maxDepth) {
  Builder b(text, maxDepth);
  bool ok = json::sax_parse(text, &b, json::input_format_t::json, true, true);
  if (!ok || !b.why.empty()) {
    error = label + ": " + Place(text, b.where) + ": " + (b.why.empty() ? "not JSON" : b.why);
    return std::nullopt;
  }
  return std::move(b.root);
}

}  // namespace eng
