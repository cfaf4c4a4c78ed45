// Windows-1252, the code page of every narrow string, as constant tables.
//
// The layer converts with these functions at run time (kernel/codepage.h),
// and "..."_cp converts a literal with them at compile time, so the two can
// never disagree. Sources are UTF-8 and the compilers keep narrow literals
// in UTF-8, so a literal that holds a character beyond ASCII must be written
// "&Sì"_cp to be the bytes "&S\xEC" at run time; one the page can't hold
// ("☃"_cp), or a literal that is not UTF-8 ("\xE8"_cp), stops the build.
// Escapes in such a literal are UTF-8 too ("\u00E8"_cp and "\xC3\xA8"_cp
// are "è"_cp); a byte meant as itself is a plain escape without the suffix.
//
// clang 14 crashes, printing the literal, when a failed compile-time
// evaluation has to describe a temporary that holds a "..."_cp literal: an
// initializer list such as std::vector<std::string>{"è"_cp}, a std::pair, a
// reference bound to one. Name the array instead
// (const char* const texts[] = {"è"_cp, ...}).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace win16 {
namespace cp1252_detail {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1. The
// five holes keep their C1 value, as Windows' own conversion does.
inline constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The smallest code point that needs 1..3 continuation bytes: anything below
// is an overlong form.
inline constexpr std::array<char32_t, 4> kShortestForm = {0, 0x80, 0x800, 0x10000};

}  // namespace cp1252_detail

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes
// 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1 controls of the same value).
constexpr char32_t cp1252ToUnicode(unsigned char c) {
    return c >= 0x80 && c <= 0x9F ? cp1252_detail::kHigh[c - 0x80] : char32_t(c);
}

// The Windows-1252 byte of a code point, or nothing when the page lacks it.
constexpr std::optional<unsigned char> unicodeToCp1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (size_t k = 0; k < cp1252_detail::kHigh.size(); ++k)
        if (cp1252_detail::kHigh[k] == u) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

// Decodes the UTF-8 code point at s[i] into u and moves i past it. Returns
// false when it is malformed (overlong, a surrogate, beyond U+10FFFF, cut
// short); i then moves past the one byte, or past the whole sequence when
// only its value is wrong.
constexpr bool decodeUtf8(std::string_view s, size_t& i, char32_t& u) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
        ++i;
        return false;
    }
    if (extra == 0) {
        u = b;
        ++i;
        return true;
    }
    char32_t v = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        v = (v << 6) | (c & 0x3F);
    }
    i += size_t(extra) + 1;
    if (v < cp1252_detail::kShortestForm[size_t(extra)] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    u = v;
    return true;
}

namespace cp1252_detail {

// Not constexpr on purpose: a literal whose conversion reaches one of these
// is not a constant expression, so the build stops, and the compiler's note
// names the reason.
inline void literalIsNotUtf8() {}
inline void characterNotInWindows1252() {}

// The template argument of "..."_cp: the literal as written, in UTF-8.
template <size_t N>
struct Utf8Literal {
    char utf8[N] = {};

    consteval Utf8Literal(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) utf8[i] = text[i];
    }
};

// The literal in Windows-1252, NUL-padded to the length of its UTF-8.
template <size_t N>
consteval std::array<char, N> toCp1252(const char (&utf8)[N]) {
    std::array<char, N> bytes{};
    const std::string_view text(utf8, N - 1);
    size_t out = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t u = 0;
        if (!decodeUtf8(text, i, u)) literalIsNotUtf8();
        const auto b = unicodeToCp1252(u);
        if (!b) characterNotInWindows1252();
        bytes[out++] = static_cast<char>(b.value_or(0));
    }
    return bytes;
}

// One converted array per distinct literal, with static storage: the pointer
// "..."_cp gives stays valid and is the same wherever the literal is written.
template <Utf8Literal L>
struct Converted {
    static constexpr std::array<char, sizeof L.utf8> value = toCp1252(L.utf8);
};

}  // namespace cp1252_detail
}  // namespace win16

// At global scope so that the application, which never names win16, can
// write it after including windows.h.
template <win16::cp1252_detail::Utf8Literal L>
constexpr const char* operator""_cp() {
    return win16::cp1252_detail::Converted<L>::value.data();
}
