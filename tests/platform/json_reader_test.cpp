// The scene files' JSON reader: nlohmann's parser (comments allowed) builds one block of values,
// which holds the same document nlohmann's own tree does; the refusals name the place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/runtime/json_reader.h"

namespace {
using eng::JsonValue;
using nlohmann::json;

// Ours as nlohmann's, the number kinds kept apart (their comparison would mix 1 and 1.0).
json AsReference(const JsonValue& v) {
  // Every case returns, and arrays and objects recurse, so the copy is as deep as the document.
  switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.boolean();
    // The explicit number types choose which kind of json is built, so an unsigned 1 does not turn
    // into a signed or floating one on the way.
    case JsonValue::Type::Integer: return json::number_integer_t(v.integer());
    case JsonValue::Type::Unsigned: return json::number_unsigned_t(v.unsignedInteger());
    case JsonValue::Type::Float: return json::number_float_t(v.number());
    case JsonValue::Type::String: return std::string(v.text());
    case JsonValue::Type::Array: {
      json out = json::array();
      for (const JsonValue& e : v) out.push_back(AsReference(e));
      return out;
    }
    case JsonValue::Type::Object: {
      json out = json::object();
      // Iterating an object yields its member values, each carrying its own key. The json object
      // sorts by key, so member order is not part of the comparison.
      for (const JsonValue& m : v) out[std::string(m.key())] = AsReference(m);
      return out;
    }
  }
  return nullptr;
}

// Needed beside ==, under which nlohmann holds 1 and 1.0 equal. It looks at kinds only and stops
// at the shorter container; differing sizes, keys or values are left to the == check made before
// it.
bool SameKinds(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array() || a.is_object()) {
    auto i = a.begin(), j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
      if (!SameKinds(*i, *j)) return false;
  }
  return true;
}

TEST(JsonReader, TakesWhatNlohmannTakesAndHoldsTheSameDocument) {
  // The reference parser decides what counts as accepted; the two headings below are only for the
  // reader. The integers sit on the 64-bit edges: 18446744073709551615 still fits unsigned, one
  // more becomes a float. A repeated key does not belong here, since nlohmann accepts it and
  // ReadJson refuses it. Texts with a zero byte need an explicit length, or the string would end
  // there.
  const std::string texts[] = {
      // Taken.
      R"({"a": [1, -2, 3.5, -0, 0.25e2, 1E-3, true, false, null, "x"], "b": {}, "c": []})",
      R"("plain")", "  42  ", "-9223372036854775808", "18446744073709551615", "18446744073709551616",
      "-9223372036854775809", "1e-400", "123456789012345678901234567890",
      R"("esc \" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u20ac \ud83d\ude00 \u0000 end")",
      "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
      "// a comment\n{ /* inside */ \"k\": 1 // after\n}\n/* at the end */",
      "\xEF\xBB\xBF{\"bom\": 1}", "[[[[]]]]", R"({"": "empty key", "k2": ""})",
      // Refused.
      "", "   ", "{", "[1, 2", "[1, 2,]", R"({"a": 1,})", R"({"a" 1})", R"({a: 1})", "[01]", "[1.]",
      "[.5]", "[1e]", "[+1]", "[-]", "tru", "nul", "[true false]", "{} {}", "1e999", "-1e999",
      "\"unclosed", "\"tab\tinside\"", "\"ctl\x01\"", R"("\x41")", R"("\u12")", R"("\ud83d")",
      R"("\ude00")", R"("\ud83d\u0041")", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"", "\"\xff\"", "/* never closed", "/ no comment", "[1] /", "\x01",
      std::string("[1,\0 2]", 7), std::string("\"a\0b\"", 5),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string error;
    auto ours = eng::ReadJson(text, "t.json", error);
    // With exceptions off, a refused text comes back as a discarded value; the last argument
    // allows comments.
    json reference = json::parse(text, nullptr, false, true);
    ASSERT_EQ(ours != nullptr, !reference.is_discarded()) << error;
    if (!ours) {
      EXPECT_EQ(error.rfind("t.json: line ", 0), 0u) << error;
      continue;
    }
    json mine = AsReference(ours->root());
    EXPECT_EQ(mine, reference);
    EXPECT_TRUE(SameKinds(mine, reference)) << mine.dump() << " vs " << reference.dump();
  }
}

TEST(JsonReader, RefusalsNameTheLineAndColumnOfTheFault) {
  // The column is where the reader noticed the fault: the second comma (14), the opening quote of
  // the repeated key (2), but the last character of 1e999 (10).
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": [1, 2,, 3]\n}", "t.json: line 3, column 14: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal"},
      {"{\"a\": 1,\n \"a\": 2}", "t.json: line 2, column 2: the key \"a\" appears twice in one object"},
      {"[[[[1]]]]", "t.json: line 1, column 4: nested more than 3 levels deep"},
      {"{\n\"n\": 1e999}", "t.json: line 2, column 10: number overflow parsing '1e999'"},
  };
  for (auto& c : cases) {
    std::string error;
    // The depth limit of 3 makes the fourth bracket fail, at column 4; the other cases nest at
    // most two deep.
    EXPECT_EQ(eng::ReadJson(c.text, "t.json", error, 3), nullptr) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// A large object is checked for repeated keys through a set: the same answer, and no time
// that grows with the square of its size.
TEST(JsonReader, FindsARepeatedKeyInALargeObject) {
  // Left open after a trailing comma, so each ending below completes it with one more member,
  // fresh or repeated.
  std::string text = "{";
  for (int i = 0; i < 20000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  std::string error;
  auto good = eng::ReadJson(text + "\"last\": 0}", "t.json", error);
  ASSERT_NE(good, nullptr) << error;
  EXPECT_EQ(good->root().size(), 20001u);
  ASSERT_NE(good->root().Find("k19999"), nullptr);
  EXPECT_EQ(good->root().Find("k19999")->integer(), 19999);
  EXPECT_EQ(eng::ReadJson(text + "\"k7\": 0}", "t.json", error), nullptr);
  EXPECT_NE(error.find("the key \"k7\" appears twice"), std::string::npos) << error;
}

TEST(JsonReader, TextOfAValueIsCompactJsonCutAtTheLimit) {
  std::string error;
  auto doc = eng::ReadJson(R"({"a": [1, -2, 0.5, "q\"\n", null, true], "b": {"c": 1e20}})", "t.json", error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(doc->root().Text(1000), R"({"a":[1,-2,0.5,"q\"\n",null,true],"b":{"c":1e+20}})");
  // The full text is 50 characters; the bound leaves room for a result slightly over the limit of
  // 10.
  EXPECT_LT(doc->root().Text(10).size(), 20u);
}

}  // namespace
