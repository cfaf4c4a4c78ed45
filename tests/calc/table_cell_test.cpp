// A table's cells as a spreadsheet must read them whichever of tab, comma
// and semicolon it splits at, with no name run as a formula.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "calc/table_cell.h"

namespace {

struct CellCase {
    const char* text;
    bool name;
    const char* cell;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << '"' << (c.name ? " (name)" : ""); }

class TableCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(TableCellTest, ReadsAsOneCellOfText) {
    const CellCase& c = GetParam();
    char out[64];
    const size_t len = FormatTableCell(out, sizeof(out), c.text, std::strlen(c.text), c.name);
    EXPECT_STREQ(out, c.cell);
    EXPECT_EQ(len, std::strlen(c.cell));
}

INSTANTIATE_TEST_SUITE_P(Cells, TableCellTest,
                         ::testing::Values(CellCase{"Cuffia A", true, "Cuffia A"}, CellCase{"", true, ""},
                                           // Each separator a spreadsheet may split at, a quote, a line break.
                                           CellCase{"Cuffia, grande", true, "\"Cuffia, grande\""},
                                           CellCase{"a;b", true, "\"a;b\""}, CellCase{"a\tb", true, "\"a\tb\""},
                                           CellCase{"3M \"X5\"", true, "\"3M \"\"X5\"\"\""},
                                           CellCase{"a\nb", true, "\"a\nb\""},
                                           // An import trims blanks around an unquoted cell.
                                           CellCase{" a", true, "\" a\""}, CellCase{"a ", true, "\"a \""},
                                           // A name that starts a formula becomes text.
                                           CellCase{"=1+1", true, "'=1+1"}, CellCase{"+39 02", true, "'+39 02"},
                                           CellCase{"-rumore", true, "'-rumore"}, CellCase{"@x", true, "'@x"},
                                           CellCase{"\t=1", true, "\"'\t=1\""}, CellCase{"\r=1", true, "\"'\r=1\""},
                                           CellCase{"=a;b", true, "\"'=a;b\""}, CellCase{"a=1", true, "a=1"},
                                           // Levels stay numbers: a decimal comma is quoted, a sign kept.
                                           CellCase{"81,0", false, "\"81,0\""}, CellCase{"-3,0", false, "\"-3,0\""},
                                           CellCase{"-3.0", false, "-3.0"}, CellCase{"81.5", false, "81.5"}));

TEST(TableCell, CutShortItCountsTheWholeCell) {
    char out[4];
    EXPECT_EQ(FormatTableCell(out, sizeof(out), "a,bcdef", 7, TRUE), 9u);
    EXPECT_STREQ(out, "\"a,");
    EXPECT_EQ(FormatTableCell(nullptr, 0, "=x", 2, TRUE), 3u);
}

TEST(TableCell, RatingWordsLoseTheSentencesPoint) {
    EXPECT_EQ(RatingCellLength("BUONA."), 5u);
    EXPECT_EQ(RatingCellLength("dati insufficienti"), 18u);
    EXPECT_EQ(RatingCellLength(""), 0u);
}

}  // namespace
