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

// The lower-case form of a Windows-1252 letter (accented ones and the few
// letters of 0x80-0x9F included); any other byte as it is.
char lowerCp1252(char c);

}  // namespace win16
