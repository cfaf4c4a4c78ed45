/*
 * Checks how text is ordered, with and without regard to case, against a table of string pairs.
 * Each pair is compared in both directions, by the layer's own functions and by lstrcmp and
 * lstrcmpi, so that the two ways cannot drift apart. Sorting a whole list and comparing null
 * pointers are tested separately.
 */
#include "win16/kernel/strings.h"

#include <gtest/gtest.h>
#include <win16/windows.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reduces a result to -1, 0 or 1, as lstrcmp and lstrcmpi are held only to the sign: 5 gives 1 - 0
// = 1, and -3 gives 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

struct OrderCase {
    const char* a;
    const char* b;
    // Both expected values must be exactly -1, 0 or 1, because the compareText functions are
    // checked without sign().
    int insensitive;  // lstrcmpi(a, b)
    int sensitive;    // lstrcmp(a, b)
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << '"' << c.a << "\" vs \"" << c.b << '"'; }

class TextOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TextOrderTest, ComparesLikeWindows) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(win16::compareTextInsensitive(c.a, c.b), c.insensitive);
    // Swapping the strings must turn the result round, which catches an order that favours one
    // side.
    EXPECT_EQ(win16::compareTextInsensitive(c.b, c.a), -c.insensitive);
    EXPECT_EQ(win16::compareText(c.a, c.b), c.sensitive);
    EXPECT_EQ(win16::compareText(c.b, c.a), -c.sensitive);
    EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.insensitive);
    EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.sensitive);
}

// Case counts only between strings that are otherwise equal, lower case first: "abc" comes before
// "ABC", but "Ab" before "abc" because it is shorter. Accents wait likewise: "Èta" comes before
// "eta2". Digits are compared one by one, not as numbers, so "10" comes before "9".
INSTANTIATE_TEST_SUITE_P(
    Table, TextOrderTest,
    ::testing::Values(
        // letter case
        OrderCase{"abc", "ABC", 0, -1}, OrderCase{"Cuffia A", "cuffia a", 0, 1}, OrderCase{"B", "a", 1, 1},
        OrderCase{"a", "b", -1, -1}, OrderCase{"Zeta", "alfa", 1, 1},
        // accented letters beside their base letter
        OrderCase{"e", "é"_cp, -1, -1}, OrderCase{"é"_cp, "f", -1, -1}, OrderCase{"É"_cp, "é"_cp, 0, 1},
        OrderCase{"é"_cp, "è"_cp, -1, -1}, OrderCase{"è"_cp, "ê"_cp, -1, -1}, OrderCase{"ê"_cp, "ë"_cp, -1, -1},
        OrderCase{"ö"_cp, "p", -1, -1}, OrderCase{"Ö"_cp, "o", 1, 1}, OrderCase{"n", "ñ"_cp, -1, -1},
        OrderCase{"ñ"_cp, "o", -1, -1}, OrderCase{"s", "š"_cp, -1, -1}, OrderCase{"Š"_cp, "t", -1, -1},
        OrderCase{"ÿ"_cp, "z", -1, -1}, OrderCase{"z", "þ"_cp, -1, -1}, OrderCase{"Ç"_cp, "d", -1, -1},
        // base letters decide before accents
        OrderCase{"éa"_cp, "eb", -1, -1}, OrderCase{"ea", "Éa"_cp, -1, -1}, OrderCase{"Èta"_cp, "eta2", -1, -1},
        // ligatures sort as their letters
        OrderCase{"ae", "æ"_cp, -1, -1}, OrderCase{"æ"_cp, "af", -1, -1}, OrderCase{"ad", "Æ"_cp, -1, -1},
        OrderCase{"ss", "ß"_cp, -1, -1}, OrderCase{"ß"_cp, "st", -1, -1}, OrderCase{"oe", "œ"_cp, -1, -1},
        // punctuation, then digits, then letters
        OrderCase{" ", "!", -1, -1}, OrderCase{"!", "0", -1, -1}, OrderCase{"~", "0", -1, -1},
        OrderCase{"_x", "a", -1, -1}, OrderCase{"[", "0", -1, -1}, OrderCase{"€"_cp, "0", -1, -1},
        OrderCase{"’"_cp, "a", -1, -1}, OrderCase{"9", "a", -1, -1}, OrderCase{"9", "A", -1, -1},
        OrderCase{"10", "9", -1, -1}, OrderCase{"1", "¹"_cp, -1, -1}, OrderCase{"¹"_cp, "2", -1, -1},
        OrderCase{"'", "’"_cp, -1, -1}, OrderCase{"’"_cp, "(", -1, -1},
        // lengths
        OrderCase{"", "", 0, 0}, OrderCase{"", "a", -1, -1}, OrderCase{"ab", "abc", -1, -1},
        OrderCase{"Ab", "abc", -1, -1}, OrderCase{"inserto", "Inserto B", -1, -1}));

TEST(TextOrder, SortsListLikeSortedComboBox) {
    // A named array, not an initializer list of strings: clang 14 crashes when
    // it describes a temporary that holds a "..."_cp literal (see cp1252.h).
    const char* const sorted[] = {"_x",  "10",     "9",    "Alfa", "alfa b", "Ärger"_cp, "Bravo",
                                  "eta", "Èta"_cp, "Eta2", "Ol",   "Öl"_cp,  "zeta"};
    const std::vector<std::string> expected(std::begin(sorted), std::end(sorted));
    std::vector<std::string> items = expected;
    // Starting from the reverse order makes ties visible: a stable sort would leave two equal
    // neighbours reversed, so each string must compare strictly less than the next.
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return win16::compareTextInsensitive(a, b) < 0;
    });
    EXPECT_EQ(items, expected);
}

// A null pointer equals "" and comes before "a", just as an empty string does.
TEST(TextOrder, NullComparesAsEmpty) {
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
    EXPECT_LT(lstrcmp(nullptr, "a"), 0);
}

}  // namespace
