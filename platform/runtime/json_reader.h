// Strict reading of the game's JSON data (scene files): comments allowed, but no key twice in
// one object and no nesting deeper than a limit, so that nothing later (copies, messages,
// destruction) recurses without bound. Every refusal names the line and column.
//
// nlohmann's parser reads the text; its events build one block of values: the scene file is on
// the way to the first frame, and a tree of maps and strings made value by value costs several
// times the reading itself. Strings and keys are views into the document's own copy of them, so
// a value lives as long as its document.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Deeper than any scene needs: objects nest 64 levels at most, two JSON levels each.
constexpr int kMaxJsonDepth = 160;

class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  // A whole number without fraction or exponent: Unsigned when it has no minus sign, Integer
  // when it has one; one beyond 64 bits is read as a Float (as nlohmann reads them).
  bool isInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
  bool isUnsigned() const { return type_ == Type::Unsigned; }
  bool isNumber() const { return isInteger() || type_ == Type::Float; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }

  bool boolean() const { return bool_; }
  int64_t integer() const { return type_ == Type::Float ? static_cast<int64_t>(d_) : i_; }
  uint64_t unsignedInteger() const { return type_ == Type::Float ? static_cast<uint64_t>(d_) : u_; }
  double number() const {
    return type_ == Type::Float ? d_ : type_ == Type::Unsigned ? static_cast<double>(u_) : static_cast<double>(i_);
  }
  std::string_view text() const { return type_ == Type::String ? std::string_view(str_, size_) : std::string_view(); }

  // Elements of an array, members of an object (in the order of the text), each with its key.
  size_t size() const { return isArray() || isObject() ? size_ : 0; }
  const JsonValue& operator[](size_t i) const { return first_[i]; }
  const JsonValue* begin() const { return size() ? first_ : nullptr; }
  const JsonValue* end() const { return size() ? first_ + size_ : nullptr; }
  std::string_view key() const { return key_; }
  // The member of that key, or none (also when this is no object).
  const JsonValue* Find(std::string_view key) const;

  // Compact JSON text of the value, cut after about `limit` bytes (for messages).
  std::string Text(size_t limit) const;

 private:
  friend class JsonReading;
  Type type_ = Type::Null;
  bool bool_ = false;
  uint32_t size_ = 0;  // elements, members or string bytes
  std::string_view key_;
  union {
    int64_t i_ = 0;
    uint64_t u_;
    double d_;
    const char* str_;
    const JsonValue* first_;
    size_t firstIndex_;  // while reading: where the children will be
  };
};

class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  const JsonValue& root() const { return root_; }

 private:
  friend class JsonReading;
  std::string text_;
  std::string decoded_;  // the strings and keys, decoded; never grows past its first reserve
  std::vector<JsonValue> values_;
  JsonValue root_;
};

// The document, or nothing with `error` set to "<label>: line L, column C: <why>".
std::unique_ptr<JsonDocument> ReadJson(std::string text, const std::string& label, std::string& error,
                                       int maxDepth = kMaxJsonDepth);

}  // namespace eng
