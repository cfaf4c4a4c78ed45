#include "win16/kernel/codepage.h"

#include <array>

namespace win16 {
namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1. The
// five holes keep their C1 value, as Windows' own conversion does.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

// Decodes one code point at i; returns false (and skips a byte) if malformed.
bool decodeOne(std::string_view s, size_t& i, char32_t& u) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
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
        auto c = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        v = (v << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    i += size_t(extra) + 1;
    if (v < kMin[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    u = v;
    return true;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char c) { return c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : char32_t(c); }

std::optional<unsigned char> unicodeToCp1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == u) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

std::string codepointToUtf8(char32_t u) {
    std::string out;
    appendUtf8(out, u);
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char c : cp1252) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!decodeOne(utf8, i, u)) return std::nullopt;
        auto b = unicodeToCp1252(u);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::u32string utf8ToCodepoints(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        out += decodeOne(utf8, i, u) ? u : char32_t(0xFFFD);
    }
    return out;
}

}  // namespace win16
