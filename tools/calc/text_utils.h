// UTF-8 helpers for positions, widths, the data file's Windows-1252 names
// and messages; telling UTF-16 apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalto_calc {

// The 1-based character column of the byte at offset in a UTF-8 line.
int CharacterColumn(std::string_view line, size_t offset);
// The number of characters of a UTF-8 text (what a terminal shows of it).
size_t CharacterCount(std::string_view text);
bool IsUtf8(std::string_view text);
std::string Cp1252ToUtf8(std::string_view text);
// "little-endian" or "big-endian" for a text in UTF-16 as Windows saves
// "Unicode text": after its byte order mark, or without one an ASCII
// character beside its zero byte. Null for any other text.
const char* Utf16ByteOrder(std::string_view text);
// The text as a message may show it: a control character other than a tab
// (a CR, a NUL, ...) as \xNN (\u00NN for the C1 ones), and a byte that
// starts no whole UTF-8 character as \xNN, so that every character shown
// is whole.
std::string Escaped(std::string_view text);

}  // namespace kalto_calc
