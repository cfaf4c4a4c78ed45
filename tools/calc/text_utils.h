// UTF-8 helpers for positions, widths and the data file's Windows-1252 names.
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

}  // namespace kalto_calc
