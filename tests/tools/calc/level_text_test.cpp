// Numbers as the wizard's fields read them, and a data file's value texts as
// they reach a method step.
#include <gtest/gtest.h>

#include <ostream>

#include "app/kalto.h"
#include "archive/archive.h"
#include "tools/calc/level_text.h"

namespace {

struct ValueCase {
    const char* text;
    double field;    // typed into a method step's field
    double archive;  // a value text of the data file, through the form and "%4.1f"
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ValueTexts : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTexts, ReadAsTheWizardReadsThem) {
    const ValueCase& c = GetParam();
    EXPECT_DOUBLE_EQ(LevelFieldValue(c.text), c.field);
    EXPECT_DOUBLE_EQ(ArchiveValueAsRead(c.text), c.archive);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueTexts,
                         ::testing::Values(ValueCase{"25", 25, 25}, ValueCase{" 8.5", 8.5, 8.5},
                                           ValueCase{"12.34", 12.34, 12.3}, ValueCase{"12.25", 12.25, 12.3},
                                           ValueCase{"0.75", 0.75, 0.8}, ValueCase{"9.95", 9.95, 10.0},
                                           ValueCase{"12.3456", 12.3456, 12.3}, ValueCase{"100.12345", 100.123, 100.1},
                                           ValueCase{"12 5", 12, 12}, ValueCase{"1.2.3", 1.2, 1.2},
                                           ValueCase{"abc", 0, 0}, ValueCase{"", 0, 0}, ValueCase{"-5", -5, -5},
                                           ValueCase{"1234567", 1234567, 1234567}));

// What ParseLevel should make of one cell. Empty, bad and a value exclude one another; only the
// members that apply are compared, and the zeros elsewhere are fillers.
struct ParseCase {
    const char* text;
    bool decimalComma;
    bool empty, bad;
    // Counts from 1 and points at the first character that cannot belong: 3 for "95,5" where a
    // decimal point is expected, 4 for "9.5.1".
    int badColumn;
    double value;
};
// The mark after the text tells apart cases with similar texts: " ;" where the decimal sign is a
// comma, " ," where it is a point.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"' << (c.decimalComma ? " ;" : " ,"); }

class LevelParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LevelParsing, TakesWhatAFieldTakes) {
    const ParseCase& c = GetParam();
    const kalto_calc::ParsedLevel p = kalto_calc::ParseLevel(c.text, c.decimalComma);
    EXPECT_EQ(p.empty, c.empty);
    EXPECT_EQ(p.bad, c.bad);
    if (c.bad) {
        EXPECT_EQ(p.badColumn, c.badColumn);
    } else if (!c.empty) {
        EXPECT_DOUBLE_EQ(p.value, c.value);
    }
}

// Stricter than a wizard field: signs, exponents and leftover characters are refused instead of
// ending the number. "5." and ".5" pass, but a lone "." has no digit and does not. Blanks are
// empty, while "0" is a value. "1234567.9" gives 1234567, again the first seven characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParsing,
    ::testing::Values(ParseCase{"95", false, false, false, 0, 95}, ParseCase{" 95.5 ", false, false, false, 0, 95.5},
                      ParseCase{"95,5", true, false, false, 0, 95.5}, ParseCase{"", false, true, false, 0, 0},
                      ParseCase{"   ", true, true, false, 0, 0}, ParseCase{"0", false, false, false, 0, 0},
                      ParseCase{"95,5", false, false, true, 3, 0}, ParseCase{"95.5", true, false, true, 3, 0},
                      ParseCase{"9.5.1", false, false, true, 4, 0}, ParseCase{"-1", false, false, true, 1, 0},
                      ParseCase{"+1", false, false, true, 1, 0}, ParseCase{"1e3", false, false, true, 2, 0},
                      ParseCase{".", false, false, true, 1, 0}, ParseCase{"5.", false, false, false, 0, 5},
                      ParseCase{".5", false, false, false, 0, 0.5},
                      ParseCase{"1234567.9", false, false, false, 0, 1234567}));

}  // namespace
