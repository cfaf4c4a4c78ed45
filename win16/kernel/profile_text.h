// The pieces of a profile file's syntax that the document and the store
// both read: blanks, names folded for comparison, a value as the readers
// see it.
#pragma once

#include <string>
#include <string_view>

namespace win16::profile_text {

// Blanks around names and values; a CR is one too, so a stray CR before the
// line ending is not part of a value.
inline constexpr std::string_view kBlanks = " \t\r\v\f";

inline std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

inline std::string_view trimRight(std::string_view s) {
    const auto last = s.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// Names compare with the ASCII letters folded; accented letters stay as they are.
inline char foldChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string fold(std::string_view s) {
    std::string folded(s);
    for (char& c : folded) c = foldChar(c);
    return folded;
}

inline bool foldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldChar(a[i]) != foldChar(b[i])) return false;
    }
    return true;
}

// The API hands out C strings: a NUL byte in the file ends the value.
inline std::string_view readerValue(std::string_view raw) {
    raw = trim(raw.substr(0, raw.find('\0')));
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
    return raw;
}

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace win16::profile_text
