/*
 * Converts text between Windows-1252 and UTF-8 one code point at a time, keeping no state between
 * calls. UTF-8 output is built by appendUtf8; UTF-8 input is walked with decodeUtf8, where
 * malformed bytes end the conversion to Windows-1252 but not the split into code points.
 */
#include "win16/kernel/codepage.h"

namespace win16 {
namespace {

// The first byte's high bits tell the length and each later byte carries six bits: 0x20AC becomes
// E2 82 AC.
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

}  // namespace

std::string codepointToUtf8(char32_t u) {
    std::string out;
    appendUtf8(out, u);
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    // Without the cast, bytes from 0x80 up would turn negative where char is signed.
    for (char c : cp1252) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!decodeUtf8(utf8, i, u)) return std::nullopt;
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
        // Nothing else advances i, so the loop relies on decodeUtf8 moving it even when it fails.
        out += decodeUtf8(utf8, i, u) ? u : char32_t(0xFFFD);
    }
    return out;
}

}  // namespace win16
