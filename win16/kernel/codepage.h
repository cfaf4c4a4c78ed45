// Windows-1252 at the edges: glyph lookup, keyboard text, OS window titles and
// the script runner's UTF-8 transcript. Everything inside is Windows-1252.
#pragma once

#include "win16/cp1252.h"

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// One character at a time: cp1252ToUnicode and unicodeToCp1252, constexpr in
// win16/cp1252.h, whose table the "..."_cp literals use too.

std::string cp1252ToUtf8(std::string_view cp1252);
// One code point as UTF-8.
std::string codepointToUtf8(char32_t u);
// Converts UTF-8 to Windows-1252; returns nothing if a character can't be
// held by the page or the UTF-8 is malformed.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);
// Splits UTF-8 into code points (malformed bytes become U+FFFD).
std::u32string utf8ToCodepoints(std::string_view utf8);

}  // namespace win16
