// Dialog units as templates use them, with the dialog font's base units
// (6 x 13): one place converts them, for dialogs and message boxes alike.
#include <gtest/gtest.h>

#include "tests/win16/layer_test_support.h"
#include "win16/user/dialog_units.h"

namespace win16::test {
namespace {

TEST_F(LayerTest, BaseUnitsAreTheDialogFontsSixByThirteen) { EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13)); }

struct UnitCase {
    int units;
    int pixelsX;  // units * 6 / 4, truncated
    int pixelsY;  // units * 13 / 8, truncated
};

class DialogUnitsTest : public LayerTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(DialogUnitsTest, ToPixelsTruncatesAndBackCovers) {
    const UnitCase& c = GetParam();
    EXPECT_EQ(unitsToPixelsX(c.units), c.pixelsX);
    EXPECT_EQ(unitsToPixelsY(c.units), c.pixelsY);
    // Back again: the fewest units whose pixels cover as many.
    EXPECT_LE(pixelsToUnitsX(c.pixelsX), c.units);
    EXPECT_GE(unitsToPixelsX(pixelsToUnitsX(c.pixelsX)), c.pixelsX);
    EXPECT_GE(unitsToPixelsY(pixelsToUnitsY(c.pixelsY)), c.pixelsY);
}

INSTANTIATE_TEST_SUITE_P(Units, DialogUnitsTest,
                         ::testing::Values(UnitCase{0, 0, 0}, UnitCase{1, 1, 1}, UnitCase{3, 4, 4}, UnitCase{4, 6, 6},
                                           UnitCase{8, 12, 13}, UnitCase{40, 60, 65}, UnitCase{201, 301, 326}));

// A message box sizes its text static to cover the pixels the text needs.
TEST_F(LayerTest, PixelsToUnitsRoundsUp) {
    EXPECT_EQ(pixelsToUnitsX(7), 5);  // 4 units are 6 pixels: one more
    EXPECT_EQ(pixelsToUnitsX(6), 4);
    EXPECT_EQ(pixelsToUnitsY(14), 9);  // 8 units are 13 pixels
    EXPECT_EQ(pixelsToUnitsY(13), 8);
}

}  // namespace
}  // namespace win16::test
