#include "win16/kernel/strings.h"

#include "win16/kernel.h"

#include <array>
#include <cstdint>

namespace win16 {
namespace {

// One step of the order: what a character is (primary), its accent
// (secondary) and its case (tertiary).
struct Element {
    std::uint16_t primary = 0;
    std::uint8_t secondary = 0;
    std::uint8_t tertiary = 0;
};

// A byte gives one element, or two for the ligatures and ß, which sort as
// the letters they stand for.
struct Collation {
    Element first;
    Element second;
    bool expands = false;
};

// Accents in the order they sort after the plain letter: e é è ê ë.
enum Mark : std::uint8_t {
    kPlain,
    kAcute,
    kGrave,
    kCircumflex,
    kDiaeresis,
    kTilde,
    kRing,
    kCedilla,
    kCaron,
    kStroke,
    kLigature,
    kOrdinal,
    kHook,
    kSuperscript,
    kVariant1,
    kVariant2,
    kVariant3,
};

enum Case : std::uint8_t { kLower, kUpper };

// Primary ranges: controls, then punctuation and symbols, digits, letters.
constexpr std::uint16_t kPunctuation = 0x100;
constexpr std::uint16_t kDigit = 0x200;
constexpr std::uint16_t kLetter = 0x300;
constexpr std::uint16_t kThorn = kLetter + 26;  // after z
constexpr std::uint16_t kMicro = kLetter + 27;

constexpr std::uint16_t letter(char base) { return static_cast<std::uint16_t>(kLetter + (base - 'a')); }

struct AccentedLetter {
    unsigned char byte;
    char base;
    Mark mark;
    Case letterCase;
};

// The Windows-1252 letters beyond A-Z, by their base letter.
constexpr AccentedLetter kAccented[] = {
    {0x83, 'f', kHook, kLower},        // ƒ
    {0x8A, 's', kCaron, kUpper},       // Š
    {0x9A, 's', kCaron, kLower},       // š
    {0x8E, 'z', kCaron, kUpper},       // Ž
    {0x9E, 'z', kCaron, kLower},       // ž
    {0x9F, 'y', kDiaeresis, kUpper},   // Ÿ
    {0xFF, 'y', kDiaeresis, kLower},   // ÿ
    {0xAA, 'a', kOrdinal, kLower},     // ª
    {0xBA, 'o', kOrdinal, kLower},     // º
    {0xC0, 'a', kGrave, kUpper},       // À
    {0xC1, 'a', kAcute, kUpper},       // Á
    {0xC2, 'a', kCircumflex, kUpper},  // Â
    {0xC3, 'a', kTilde, kUpper},       // Ã
    {0xC4, 'a', kDiaeresis, kUpper},   // Ä
    {0xC5, 'a', kRing, kUpper},        // Å
    {0xC7, 'c', kCedilla, kUpper},     // Ç
    {0xC8, 'e', kGrave, kUpper},       // È
    {0xC9, 'e', kAcute, kUpper},       // É
    {0xCA, 'e', kCircumflex, kUpper},  // Ê
    {0xCB, 'e', kDiaeresis, kUpper},   // Ë
    {0xCC, 'i', kGrave, kUpper},       // Ì
    {0xCD, 'i', kAcute, kUpper},       // Í
    {0xCE, 'i', kCircumflex, kUpper},  // Î
    {0xCF, 'i', kDiaeresis, kUpper},   // Ï
    {0xD0, 'd', kStroke, kUpper},      // Ð
    {0xD1, 'n', kTilde, kUpper},       // Ñ
    {0xD2, 'o', kGrave, kUpper},       // Ò
    {0xD3, 'o', kAcute, kUpper},       // Ó
    {0xD4, 'o', kCircumflex, kUpper},  // Ô
    {0xD5, 'o', kTilde, kUpper},       // Õ
    {0xD6, 'o', kDiaeresis, kUpper},   // Ö
    {0xD8, 'o', kStroke, kUpper},      // Ø
    {0xD9, 'u', kGrave, kUpper},       // Ù
    {0xDA, 'u', kAcute, kUpper},       // Ú
    {0xDB, 'u', kCircumflex, kUpper},  // Û
    {0xDC, 'u', kDiaeresis, kUpper},   // Ü
    {0xDD, 'y', kAcute, kUpper},       // Ý
};

struct Variant {
    unsigned char byte;
    char like;
    Mark mark;
};

// Symbols that sort with the ASCII character they resemble.
constexpr Variant kVariants[] = {
    {0xA0, ' ', kVariant1},     // no-break space
    {0x91, '\'', kVariant1},    // ‘
    {0x92, '\'', kVariant2},    // ’
    {0x82, '\'', kVariant3},    // ‚
    {0x93, '"', kVariant1},     // “
    {0x94, '"', kVariant2},     // ”
    {0x84, '"', kVariant3},     // „
    {0x96, '-', kVariant1},     // –
    {0x97, '-', kVariant2},     // —
    {0xAD, '-', kVariant3},     // soft hyphen
    {0x88, '^', kVariant1},     // ˆ
    {0x98, '~', kVariant1},     // ˜
    {0x8B, '<', kVariant1},     // ‹
    {0x9B, '>', kVariant1},     // ›
    {0xB9, '1', kSuperscript},  // ¹
    {0xB2, '2', kSuperscript},  // ²
    {0xB3, '3', kSuperscript},  // ³
};

constexpr bool isControl(unsigned b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

constexpr std::array<Collation, 256> buildTable() {
    std::array<Collation, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto primary = static_cast<std::uint16_t>(isControl(b) ? b : kPunctuation + b);
        table[b].first = {primary, kPlain, kLower};
    }
    for (char d = '0'; d <= '9'; ++d) {
        table[static_cast<unsigned char>(d)].first = {static_cast<std::uint16_t>(kDigit + (d - '0')), kPlain, kLower};
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        table[static_cast<unsigned char>(c)].first = {letter(c), kPlain, kLower};
        table[static_cast<unsigned char>(c - 'a' + 'A')].first = {letter(c), kPlain, kUpper};
    }
    for (const AccentedLetter& a : kAccented) {
        table[a.byte].first = {letter(a.base), a.mark, a.letterCase};
        // Each upper-case letter in 0xC0-0xDD has its lower-case form 0x20 above.
        if (a.byte >= 0xC0 && a.byte <= 0xDD) table[a.byte + 0x20u].first = {letter(a.base), a.mark, kLower};
    }
    for (const Variant& v : kVariants) {
        table[v.byte].first = table[static_cast<unsigned char>(v.like)].first;
        table[v.byte].first.secondary = v.mark;
    }
    table[0xDE].first = {kThorn, kPlain, kUpper};
    table[0xFE].first = {kThorn, kPlain, kLower};
    table[0xB5].first = {kMicro, kPlain, kLower};

    const auto ligature = [&table](unsigned char byte, char a, char b, Case c) {
        table[byte] = {{letter(a), kLigature, c}, {letter(b), kLigature, c}, true};
    };
    ligature(0xC6, 'a', 'e', kUpper);  // Æ
    ligature(0xE6, 'a', 'e', kLower);  // æ
    ligature(0x8C, 'o', 'e', kUpper);  // Œ
    ligature(0x9C, 'o', 'e', kLower);  // œ
    ligature(0xDF, 's', 's', kLower);  // ß
    return table;
}

constexpr std::array<Collation, 256> kTable = buildTable();

class Elements {
public:
    explicit Elements(std::string_view text) : text_(text) {}
    bool next(Element& element) {
        if (position_ >= text_.size()) return false;
        const Collation& c = kTable[static_cast<unsigned char>(text_[position_])];
        element = secondHalf_ ? c.second : c.first;
        secondHalf_ = c.expands && !secondHalf_;
        if (!secondHalf_) ++position_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    bool secondHalf_ = false;
};

template <typename Weight>
int compareLevel(std::string_view a, std::string_view b, Weight weight) {
    Elements left(a);
    Elements right(b);
    Element x;
    Element y;
    for (;;) {
        const bool hasLeft = left.next(x);
        const bool hasRight = right.next(y);
        if (!hasLeft || !hasRight) return hasLeft ? 1 : hasRight ? -1 : 0;
        if (weight(x) != weight(y)) return weight(x) < weight(y) ? -1 : 1;
    }
}

}  // namespace

int compareTextInsensitive(std::string_view a, std::string_view b) {
    if (const int r = compareLevel(a, b, [](const Element& e) { return e.primary; }); r != 0) return r;
    return compareLevel(a, b, [](const Element& e) { return e.secondary; });
}

int compareText(std::string_view a, std::string_view b) {
    if (const int r = compareTextInsensitive(a, b); r != 0) return r;
    if (const int r = compareLevel(a, b, [](const Element& e) { return e.tertiary; }); r != 0) return r;
    return a == b ? 0 : a < b ? -1 : 1;
}

char lowerCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return char(b + 0x20);
    switch (b) {
        case 0x8A: return char(0x9A);  // S caron
        case 0x8C: return char(0x9C);  // OE
        case 0x8E: return char(0x9E);  // Z caron
        case 0x9F: return char(0xFF);  // Y diaeresis
        default: return c;
    }
}

}  // namespace win16

int lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2) {
    return win16::compareTextInsensitive(lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : "");
}

int lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2) { return win16::compareText(lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : ""); }
