/*
 * Walks UTF-8 text byte by byte to count, check and escape it. IsUtf8 and Escaped step by whole
 * characters through Utf8Length, which decodes strictly. The two counting functions only skip
 * continuation bytes, so malformed text still gets a number.
 */
#include "tools/calc/text_utils.h"

#include <cstdio>

#include "win16/kernel/codepage.h"

namespace kalto_calc {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the whole UTF-8 character at text[i], 0 when none starts there.
size_t Utf8Length(std::string_view text, size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra;
    char32_t min;
    char32_t u;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, min = 0x80, u = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, min = 0x800, u = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, min = 0x10000, u = c & 0x07;
    } else {
        return 0;
    }
    if (i + extra >= text.size()) return 0;
    for (size_t k = 1; k <= extra; k++) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if (!Continuation(d)) return 0;
        u = (u << 6) | (d & 0x3F);
    }
    // Well-formed bits can still be no character: C0 80 decodes to 0, under the two-byte minimum
    // 0x80, and ED A0 80 to the surrogate 0xD800.
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

int CharacterColumn(std::string_view line, size_t offset) {
    int column = 1;
    // Only bytes that start a character move the column: in "é=" offset 2 passes C3 and A9, and C3
    // alone counts, giving column 2.
    for (size_t i = 0; i < offset && i < line.size(); i++)
        if (!Continuation(static_cast<unsigned char>(line[i]))) column++;
    return column;
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!Continuation(static_cast<unsigned char>(c))) n++;
    return n;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Escaped(std::string_view text) {
    std::string shown;
    char code[8];
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8Length(text, i);
        // A bad byte is shown alone and the scan resumes at the next one, so a whole character
        // right after it survives.
        if (n == 0 || (c < 0x20 && c != '\t') || c == 0x7F) {
            std::snprintf(code, sizeof(code), "\\x%02X", c);
            shown += code;
            i++;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // After C2 the second byte equals the code point: C2 85 is U+0085.
            std::snprintf(code, sizeof(code), "\\u00%02X", static_cast<unsigned char>(text[i + 1]));
            shown += code;
            i += 2;
        } else {
            shown.append(text.substr(i, n));
            i += n;
        }
    }
    return shown;
}

const char* Utf16ByteOrder(std::string_view text) {
    if (text.size() < 2) return nullptr;
    const unsigned char a = static_cast<unsigned char>(text[0]), b = static_cast<unsigned char>(text[1]);
    // Without a mark, 41 00 reads as little-endian; two zero bytes match neither order.
    if ((a == 0xFF && b == 0xFE) || (a != 0 && a < 0x80 && b == 0)) return "little-endian";
    if ((a == 0xFE && b == 0xFF) || (a == 0 && b != 0 && b < 0x80)) return "big-endian";
    return nullptr;
}

std::string Cp1252ToUtf8(std::string_view text) { return win16::cp1252ToUtf8(text); }

}  // namespace kalto_calc
