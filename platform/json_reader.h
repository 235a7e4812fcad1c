// Strict reading of the game's JSON data (scene files): comments allowed, but no key twice in
// one object and no nesting deeper than a limit, so that nothing later (copies, messages,
// destruction) recurses without bound. Every refusal names the line and column.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

// Deeper than any scene needs: objects nest 64 levels at most, two JSON levels each.
constexpr int kMaxJsonDepth = 160;

// The document, or nothing with `error` set to "<label>: line L, column C: <why>".
std::optional<nlohmann::json> ReadJson(const std::string& text, const std::string& label, std::string& error,
                                       int maxDepth = kMaxJsonDepth);

}  // namespace eng
