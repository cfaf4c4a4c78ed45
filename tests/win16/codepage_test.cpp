/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points and UTF-8 text, both on
 * hand-picked rows and over all 256 bytes. The byte tests go there and back, so the two directions
 * have to agree with each other as well as with the table. The text tests cover two policies for
 * bad input: utf8ToCp1252 refuses the whole string, while utf8ToCodepoints puts U+FFFD in the
 * place of what it can't read and goes on.
 */
#include "win16/kernel/codepage.h"

#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <string>

namespace win16 {
namespace {

struct ByteCase {
    unsigned char byte;
    char32_t unicode;
    const char* utf8;
};
// The cast to int makes the stream print a number; an unsigned char would come out as a raw
// character.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << "0x" << std::hex << int(c.byte); }

class CodePageByte : public ::testing::TestWithParam<ByteCase> {};

TEST_P(CodePageByte, ConvertsBothWays) {
    const ByteCase& c = GetParam();
    // Built by count, one byte long, so no terminator is needed to find its end.
    const std::string one(1, char(c.byte));
    EXPECT_EQ(cp1252ToUnicode(c.byte), c.unicode);
    EXPECT_EQ(unicodeToCp1252(c.unicode), c.byte);
    EXPECT_EQ(cp1252ToUtf8(one), c.utf8);
    EXPECT_EQ(utf8ToCp1252(c.utf8), one);
}

// The rows sit on the borders of the page: 0x7F ends ASCII, 0x80 to 0x9F is where byte and code
// point differ, and from 0xA0 up they are equal again, as 0xE8 is U+00E8 and C3 A8 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CodePageByte,
    ::testing::Values(ByteCase{0x41, U'A', "A"}, ByteCase{0x7F, 0x7F, "\x7F"},
                      ByteCase{0x80, 0x20AC, "\xE2\x82\xAC"},  // euro sign
                      ByteCase{0x81, 0x0081, "\xC2\x81"},      // unassigned: the C1 control of that value
                      ByteCase{0x8A, 0x0160, "\xC5\xA0"},      // S caron
                      ByteCase{0x8D, 0x008D, "\xC2\x8D"}, ByteCase{0x8F, 0x008F, "\xC2\x8F"},
                      ByteCase{0x90, 0x0090, "\xC2\x90"},
                      ByteCase{0x92, 0x2019, "\xE2\x80\x99"},  // right single quotation mark
                      ByteCase{0x96, 0x2013, "\xE2\x80\x93"},  // en dash
                      ByteCase{0x9D, 0x009D, "\xC2\x9D"}, ByteCase{0x9F, 0x0178, "\xC5\xB8"},  // Y diaeresis
                      ByteCase{0xA0, 0x00A0, "\xC2\xA0"}, ByteCase{0xC8, 0x00C8, "\xC3\x88"},
                      ByteCase{0xE8, 0x00E8, "\xC3\xA8"}, ByteCase{0xFF, 0x00FF, "\xC3\xBF"}));

TEST(CodePage, EveryByteRoundTrips) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(byte)), byte) << b;
        const std::string one(1, char(byte));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << b;
    }
}

// Several of these are neighbours of characters the page does have: U+0193 follows U+0192, and
// U+20AD follows the euro sign U+20AC. The last one, 0x110000, is one past the end of Unicode.
TEST(CodePage, RefusesCharactersThePageLacks) {
    for (char32_t u : {char32_t(0x0100), char32_t(0x0192 + 1), char32_t(0x2010), char32_t(0x20AD), char32_t(0xFFFD),
                       char32_t(0x1F600), char32_t(0x110000)})
        EXPECT_FALSE(unicodeToCp1252(u).has_value()) << std::hex << uint32_t(u);
}

TEST(CodePage, CompilerWritesNarrowLiteralsInTheCodePage) {
    EXPECT_EQ(std::string("d’umidità"_cp), "d\x92umidit\xE0");
    EXPECT_EQ(std::string("€ é"_cp), "\x80 \xE9");
}

struct Utf8Case {
    const char* utf8;
    bool valid;
    const char* cp1252;  // when valid
};
// Prints the bytes in hex: most of them are not text.
void printBytes(const char* s, std::ostream* os) {
    // Going through unsigned char keeps a byte such as 0xE2 from being sign-extended to ffffffe2
    // where char is signed.
    for (; *s; ++s) *os << "\\x" << std::hex << int(static_cast<unsigned char>(*s));
}
void PrintTo(const Utf8Case& c, std::ostream* os) { printBytes(c.utf8, os); }

class Utf8ToCodePage : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToCodePage, ConvertsOrRefuses) {
    const Utf8Case& c = GetParam();
    const auto out = utf8ToCp1252(c.utf8);
    // An ASSERT, since the next step dereferences the result: once has_value equals c.valid, a
    // valid row surely has a string to read.
    ASSERT_EQ(out.has_value(), c.valid) << c.utf8;
    if (c.valid) {
        EXPECT_EQ(*out, c.cp1252);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToCodePage,
                         ::testing::Values(Utf8Case{"", true, ""}, Utf8Case{"Avanti", true, "Avanti"},
                                           Utf8Case{"d\xE2\x80\x99umidit\xC3\xA0", true, "d\x92umidit\xE0"},
                                           Utf8Case{"\xE2\x82\xAC 10", true, "\x80 10"},
                                           Utf8Case{"\xC4\x80", false, nullptr},          // U+0100, not in the page
                                           Utf8Case{"\xF0\x9F\x98\x80", false, nullptr},  // U+1F600, not in the page
                                           Utf8Case{"\x80", false, nullptr},              // a continuation byte alone
                                           Utf8Case{"a\xC3", false, nullptr},             // cut short at the end
                                           Utf8Case{"\xE2\x82", false, nullptr},          // cut short
                                           Utf8Case{"\xC3(", false, nullptr},             // a continuation byte missing
                                           Utf8Case{"\xC0\xAF", false, nullptr},          // overlong "/"
                                           Utf8Case{"\xE0\x80\xA9", false, nullptr},      // overlong ")"
                                           Utf8Case{"\xED\xA0\x80", false, nullptr},      // a surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", false, nullptr},  // beyond U+10FFFF
                                           Utf8Case{"\xF8\x88\x80\x80\x80", false, nullptr},
                                           Utf8Case{"\xFF", false, nullptr}));

struct CodepointCase {
    const char* utf8;
    std::u32string expected;
};
void PrintTo(const CodepointCase& c, std::ostream* os) { printBytes(c.utf8, os); }

class Utf8Codepoints : public ::testing::TestWithParam<CodepointCase> {};

// A broken sequence costs one U+FFFD and does not swallow the byte that broke it: C3 followed by
// "(" gives U+FFFD and then "(".
TEST_P(Utf8Codepoints, SplitsAndReplacesMalformedBytes) {
    EXPECT_EQ(utf8ToCodepoints(GetParam().utf8), GetParam().expected) << GetParam().utf8;
}

// The literal with FF is split in two because a hex escape takes as many hex digits as follow, and
// "b" is one.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Codepoints,
                         ::testing::Values(CodepointCase{"", U""}, CodepointCase{"ab", U"ab"},
                                           CodepointCase{"\xE2\x82\xAC\xC3\xA8", U"\u20AC\u00E8"},
                                           CodepointCase{"\xF0\x9F\x98\x80!", U"\U0001F600!"},
                                           CodepointCase{"a\xFF"
                                                         "b",
                                                         U"a\uFFFDb"},
                                           CodepointCase{"\xC3(", U"\uFFFD("}));

}  // namespace
}  // namespace win16
