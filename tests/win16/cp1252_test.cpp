/*
 * Checks that text converted at compile time by the _cp literal and text converted at run time by
 * utf8ToCp1252 give the same Windows-1252 bytes. Static assertions cover what the compiler can
 * settle, including text with a zero inside. The table then sends each text down both paths and
 * compares both results with bytes spelt out by hand.
 */
#include "win16/cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "win16/kernel/codepage.h"

namespace win16 {
namespace {

// The conversion is done by the compiler: these hold as constant expressions.
static_assert(std::string_view("&Sì"_cp) == "&S\xEC");
static_assert("è"_cp[0] == '\xE8' && "è"_cp[1] == '\0');
// The two UTF-8 bytes of è shrink to one, so the inner zero lands at index 1 and é, converted past
// it, at index 2.
static_assert("è\0é"_cp[1] == '\0' && "è\0é"_cp[2] == '\xE9');
// One object per literal: the same text gives the same pointer everywhere.
static_assert("è"_cp == "è"_cp);

TEST(CpLiteral, EveryTextHasItsOwnStorage) {
    const char* grave = "è"_cp;
    const char* acute = "é"_cp;
    // Cast to void pointers, a failure prints addresses instead of the two texts.
    EXPECT_NE(static_cast<const void*>(grave), static_cast<const void*>(acute));
    EXPECT_STREQ(grave, "\xE8");
    EXPECT_STREQ(acute, "\xE9");
}

struct LiteralCase {
    const char* name;
    const char* converted;  // the text through "..."_cp
    const char8_t* utf8;    // the same text, left in UTF-8
    const char* cp1252;     // the bytes it must be
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LiteralCase.
void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.name; }

class CpLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(CpLiteral, IsWindows1252AsTheRunTimeConversionSays) {
    const LiteralCase& c = GetParam();
    // Both sides are read up to their first zero, so a case with an inner zero would be checked
    // only in part.
    EXPECT_EQ(std::string(c.converted), c.cp1252);
    const std::string_view utf8(reinterpret_cast<const char*>(c.utf8));
    // A refused conversion, an empty optional, fails even the "Empty" case, which wants an empty
    // string.
    EXPECT_EQ(utf8ToCp1252(utf8), std::optional<std::string>(c.cp1252));
}

// The last argument makes each name part of a test's name: keep them unique, letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Texts, CpLiteral,
    ::testing::Values(
        LiteralCase{"Empty", ""_cp, u8"", ""}, LiteralCase{"Ascii", "Avanti"_cp, u8"Avanti", "Avanti"},
        LiteralCase{"Latin1", "&Sì"_cp, u8"&Sì", "&S\xEC"},
        LiteralCase{"ThreeUtf8Bytes", "d’umidità"_cp, u8"d’umidità", "d\x92umidit\xE0"},
        LiteralCase{"EveryAssignedByteOfTheHighRange", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_cp,
                    u8"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
                    "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B"
                    "\x9C\x9E\x9F"},
        LiteralCase{"TheHolesKeepTheirC1Value", "\u0081\u008D\u008F\u0090\u009D"_cp, u8"\u0081\u008D\u008F\u0090\u009D",
                    "\x81\x8D\x8F\x90\x9D"},
        LiteralCase{"Latin1Letters", "¡×÷ÀÿßÞ"_cp, u8"¡×÷ÀÿßÞ", "\xA1\xD7\xF7\xC0\xFF\xDF\xDE"},
        LiteralCase{"EscapesAreUtf8Too", "\xC3\xA8 \u00E8 è"_cp, u8"è è è", "\xE8 \xE8 \xE8"},
        LiteralCase{"ControlEscapesStay", "a\tè\r\n"_cp, u8"a\tè\r\n", "a\t\xE8\r\n"},
        LiteralCase{"RawString", R"(è\n)"_cp, u8R"(è\n)", "\xE8\\n"},
        LiteralCase{"ConcatenatedPieces",
                    "Ò"_cp
                    "k"_cp,
                    u8"Òk", "\xD2k"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16
