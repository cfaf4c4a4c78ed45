// The order of Windows-1252 text that lstrcmpi and lstrcmp give, and with
// them a sorted combo box: punctuation and symbols first, then digits, then
// letters; accented letters stand beside their base letter.
#pragma once

#include <string_view>

namespace win16 {

// lstrcmpi: base letters decide first (case and accents aside), then accents;
// texts that differ only in letter case are equal. Returns -1, 0 or 1.
int compareTextInsensitive(std::string_view a, std::string_view b);

// lstrcmp: the same order, then lower case before upper case; 0 only for
// equal texts. Returns -1, 0 or 1.
int compareText(std::string_view a, std::string_view b);

}  // namespace win16
