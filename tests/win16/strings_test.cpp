#include "win16/kernel/strings.h"

#include <gtest/gtest.h>
#include <win16/windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

struct OrderCase {
    const char* a;
    const char* b;
    int insensitive;  // lstrcmpi(a, b)
    int sensitive;    // lstrcmp(a, b)
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << '"' << c.a << "\" vs \"" << c.b << '"'; }

class TextOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TextOrderTest, ComparesLikeWindows) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(win16::compareTextInsensitive(c.a, c.b), c.insensitive);
    EXPECT_EQ(win16::compareTextInsensitive(c.b, c.a), -c.insensitive);
    EXPECT_EQ(win16::compareText(c.a, c.b), c.sensitive);
    EXPECT_EQ(win16::compareText(c.b, c.a), -c.sensitive);
    EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.insensitive);
    EXPECT_EQ(sign(lstrcmp(c.a, c.b)), c.sensitive);
}

INSTANTIATE_TEST_SUITE_P(Table, TextOrderTest,
                         ::testing::Values(
                             // letter case
                             OrderCase{"abc", "ABC", 0, -1}, OrderCase{"Cuffia A", "cuffia a", 0, 1},
                             OrderCase{"B", "a", 1, 1}, OrderCase{"a", "b", -1, -1}, OrderCase{"Zeta", "alfa", 1, 1},
                             // accented letters beside their base letter
                             OrderCase{"e", "é", -1, -1}, OrderCase{"é", "f", -1, -1}, OrderCase{"É", "é", 0, 1},
                             OrderCase{"é", "è", -1, -1}, OrderCase{"è", "ê", -1, -1}, OrderCase{"ê", "ë", -1, -1},
                             OrderCase{"ö", "p", -1, -1}, OrderCase{"Ö", "o", 1, 1}, OrderCase{"n", "ñ", -1, -1},
                             OrderCase{"ñ", "o", -1, -1}, OrderCase{"s", "š", -1, -1}, OrderCase{"Š", "t", -1, -1},
                             OrderCase{"ÿ", "z", -1, -1}, OrderCase{"z", "þ", -1, -1}, OrderCase{"Ç", "d", -1, -1},
                             // base letters decide before accents
                             OrderCase{"éa", "eb", -1, -1}, OrderCase{"ea", "Éa", -1, -1},
                             OrderCase{"Èta", "eta2", -1, -1},
                             // ligatures sort as their letters
                             OrderCase{"ae", "æ", -1, -1}, OrderCase{"æ", "af", -1, -1}, OrderCase{"ad", "Æ", -1, -1},
                             OrderCase{"ss", "ß", -1, -1}, OrderCase{"ß", "st", -1, -1}, OrderCase{"oe", "œ", -1, -1},
                             // punctuation, then digits, then letters
                             OrderCase{" ", "!", -1, -1}, OrderCase{"!", "0", -1, -1}, OrderCase{"~", "0", -1, -1},
                             OrderCase{"_x", "a", -1, -1}, OrderCase{"[", "0", -1, -1}, OrderCase{"€", "0", -1, -1},
                             OrderCase{"’", "a", -1, -1}, OrderCase{"9", "a", -1, -1}, OrderCase{"9", "A", -1, -1},
                             OrderCase{"10", "9", -1, -1}, OrderCase{"1", "¹", -1, -1}, OrderCase{"¹", "2", -1, -1},
                             OrderCase{"'", "’", -1, -1}, OrderCase{"’", "(", -1, -1},
                             // lengths
                             OrderCase{"", "", 0, 0}, OrderCase{"", "a", -1, -1}, OrderCase{"ab", "abc", -1, -1},
                             OrderCase{"Ab", "abc", -1, -1}, OrderCase{"inserto", "Inserto B", -1, -1}));

TEST(TextOrder, SortsListLikeSortedComboBox) {
    const std::vector<std::string> expected = {"_x",  "10",  "9",    "Alfa", "alfa b", "Ärger", "Bravo",
                                               "eta", "Èta", "Eta2", "Ol",   "Öl",     "zeta"};
    std::vector<std::string> items = expected;
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return win16::compareTextInsensitive(a, b) < 0;
    });
    EXPECT_EQ(items, expected);
}

TEST(TextOrder, NullComparesAsEmpty) {
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
    EXPECT_LT(lstrcmp(nullptr, "a"), 0);
}

}  // namespace
