// Text from files (names, words of a script) quoted in a message that reaches a terminal.
#pragma once
#include <string>

namespace eng {

// Keeps `s` one harmless line: line breaks, tabs, C0 and C1 control characters, bidirectional
// overrides and isolates, line and paragraph separators and bytes that are not UTF-8 become
// visible escapes (\n, \x1b, \u202e, ...); a NUL does not end it. Other text stays as it is.
std::string OneLine(const std::string& s);

}  // namespace eng
