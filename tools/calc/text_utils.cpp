#include "tools/calc/text_utils.h"

#include "win16/kernel/codepage.h"

namespace kalto_calc {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int CharacterColumn(std::string_view line, size_t offset) {
    int column = 1;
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
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra;
        char32_t min;
        char32_t u;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, u = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, u = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, u = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; k++) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if (!Continuation(d)) return false;
            u = (u << 6) | (d & 0x3F);
        }
        if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string Cp1252ToUtf8(std::string_view text) { return win16::cp1252ToUtf8(text); }

}  // namespace kalto_calc
