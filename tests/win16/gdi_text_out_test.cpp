// TextOut at a reference point by the text alignment, GetTextExtent and
// GetTextMetrics of the selected font.
#include <gtest/gtest.h>

#include "tests/win16/gdi_test_support.h"

namespace win16::test {
namespace {

using TextOutTest = GdiTest;

// One horizontal and one vertical alignment flag combined; the table has all nine pairs.
struct AlignCase {
    const char* name;
    UINT align;
};

class TextAlignTest : public GdiTest, public ::testing::WithParamInterface<AlignCase> {};

// With an opaque background the text's whole cell is filled: its box shows
// where the alignment put the reference point.
TEST_P(TextAlignTest, TheCellSitsOnTheReferencePoint) {
    const UINT align = GetParam().align;
    // SetTextAlign returns the setting it replaces, which here is a new context's left and top
    // alignment.
    EXPECT_EQ(SetTextAlign(dc_, align), UINT(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetTextAlign(dc_), align);
    // The inked box is made of every pixel that is not white, so a green background makes it the
    // whole text cell and not just the strokes of the letters.
    SetBkColor(dc_, kGreen);
    SetTextColor(dc_, kRed);
    const DWORD extent = GetTextExtent(dc_, "Hgw", 3);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    const int cx = LOWORD(extent), cy = HIWORD(extent);
    ASSERT_EQ(cy, tm.tmHeight);
    // Far enough from the edges for the cell to fit in the 64 x 64 client area under each
    // alignment. A clipped cell would give a smaller box than the one computed below.
    const POINT ref{32, 24};
    ASSERT_TRUE(TextOut(dc_, ref.x, ref.y, "Hgw", 3));
    int left = ref.x;
    // TA_CENTER is 6 and contains the bit of TA_RIGHT, 2. The whole value has to be compared, and
    // before TA_RIGHT is tried, or centred text would be taken for right-aligned and the other way
    // round.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= cx / 2;
    else if (align & TA_RIGHT)
        left -= cx;
    int top = ref.y;
    // The same overlap as across: TA_BASELINE is 24 and contains TA_BOTTOM, 8, so the baseline is
    // tested first and in full.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= tm.tmAscent;
    else if (align & TA_BOTTOM)
        top -= tm.tmHeight;
    // The right and bottom of the inked box are one past the last pixel, so they equal left + cx
    // and top + cy with no correction.
    const RECT box = inked();
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.top, top);
    EXPECT_EQ(box.right, left + cx);
    EXPECT_EQ(box.bottom, top + cy);
    // The glyphs are in the text colour over it.
    int red = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) red += at(x, y) == kRed;
    EXPECT_GT(red, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignTest,
    ::testing::Values(AlignCase{"LeftTop", TA_LEFT | TA_TOP}, AlignCase{"CenterTop", TA_CENTER | TA_TOP},
                      AlignCase{"RightTop", TA_RIGHT | TA_TOP}, AlignCase{"LeftBaseline", TA_LEFT | TA_BASELINE},
                      AlignCase{"CenterBaseline", TA_CENTER | TA_BASELINE},
                      AlignCase{"RightBaseline", TA_RIGHT | TA_BASELINE}, AlignCase{"LeftBottom", TA_LEFT | TA_BOTTOM},
                      AlignCase{"CenterBottom", TA_CENTER | TA_BOTTOM}, AlignCase{"RightBottom", TA_RIGHT | TA_BOTTOM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextOutTest, TheBaselineIsTheBottomOfCapitals) {
    // With an opaque background in another colour the box would be that of the cell, descent
    // included. Here it has to be that of the letter alone.
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    TextOut(dc_, 4, 30, "H", 1);
    const RECT ink = inked();
    // The box's bottom is one past the last inked row, so 30 means that the H ends on row 29.
    EXPECT_EQ(ink.bottom, 30) << "an H stands on the baseline, its last row just above it";
    EXPECT_LT(ink.top, 30 - 5);
}

TEST_F(TextOutTest, ATransparentBackgroundLeavesAllButTheGlyphs) {
    clear(kBlue);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, kRed);
    TextOut(dc_, 2, 2, "Hg", 2);
    // Pixels that are neither the text colour nor the background are counted apart. Their count of
    // 0 rules out a filled cell and also blended edges around the glyphs.
    int red = 0, other = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = at(x, y);
            red += c == kRed;
            other += c != kRed && c != kBlue;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(TextOutTest, TheSelectedFontIsTheOneDrawnAndMeasured) {
    TEXTMETRIC dialog, system;
    // Measured before anything is selected, so these are the figures of the font a new context
    // starts with. The same calls are repeated after the System font is selected.
    GetTextMetrics(dc_, &dialog);
    const DWORD small = GetTextExtent(dc_, "Livello", 7);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc_, &system);
    const DWORD large = GetTextExtent(dc_, "Livello", 7);
    EXPECT_EQ(dialog.tmHeight, 13) << "MS Sans Serif 8 pt";
    EXPECT_EQ(system.tmHeight, 16) << "the System font";
    EXPECT_EQ(dialog.tmWeight, 400);
    EXPECT_EQ(system.tmWeight, 700);
    EXPECT_EQ(HIWORD(small), 13);
    EXPECT_EQ(HIWORD(large), 16);
    EXPECT_GT(LOWORD(large), LOWORD(small));
    // The System font's cell is what TextOut fills.
    SetBkColor(dc_, kGreen);
    TextOut(dc_, 0, 0, "Livello", 7);
    const RECT box = inked();
    // inked() looks only at the client area, so text wider than 64 pixels would show a box of just
    // 64.
    EXPECT_EQ(box.right - box.left, std::min<int>(LOWORD(large), kWidth));
    EXPECT_EQ(box.bottom - box.top, 16);
}

TEST_F(TextOutTest, MetricsHoldTogether) {
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, 2) << "a 13-pixel cell over an 11-pixel em";
    EXPECT_GT(tm.tmDescent, 0);
    EXPECT_EQ(tm.tmAveCharWidth, LOWORD(GetTextExtent(dc_, "X", 1)));
    EXPECT_GE(tm.tmMaxCharWidth, LOWORD(GetTextExtent(dc_, "W", 1)));
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmPitchAndFamily & 0x01, 0x01) << "the bit set means a variable pitch";
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, 0x20) << "FF_SWISS";
    EXPECT_EQ(tm.tmFirstChar, 0x20);
    EXPECT_EQ(tm.tmLastChar, 0xFF);
    EXPECT_EQ(tm.tmCharSet, 0);
    // Widths add up: no kerning in a raster face.
    EXPECT_EQ(LOWORD(GetTextExtent(dc_, "WiW", 3)),
              2 * LOWORD(GetTextExtent(dc_, "W", 1)) + LOWORD(GetTextExtent(dc_, "i", 1)));
    // Empty text has no width but still has the height of a line: the low word is 0 and the high
    // word is tmHeight.
    EXPECT_EQ(GetTextExtent(dc_, "", 0), DWORD(MAKELONG(0, tm.tmHeight)));
    // Only as much of the text as counted.
    EXPECT_EQ(GetTextExtent(dc_, "WiW", 1), GetTextExtent(dc_, "W", 1));
}

// MoveTo returns the position it replaces, and the test uses that to read where TextOut left it.
TEST_F(TextOutTest, UpdateCpWritesFromTheCurrentPositionAndMovesIt) {
    const int cx = LOWORD(GetTextExtent(dc_, "ab", 2));
    SetBkColor(dc_, kGreen);
    // TA_UPDATECP alone still means left and top, as both of those flags are 0. The cell's
    // top-left corner therefore lands on the current position, 10, 12.
    SetTextAlign(dc_, TA_UPDATECP);
    MoveTo(dc_, 10, 12);
    TextOut(dc_, 40, 40, "ab", 2);  // the point given is not used
    // This call does two jobs: it reads the position, moved right by the text's width and still on
    // row 12, and it sets 50, 30 as the start for the right-aligned text.
    EXPECT_EQ(MoveTo(dc_, 50, 30), DWORD(MAKELONG(10 + cx, 12)));
    const RECT box = inked();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 12);
    // Right-aligned text goes left of the position, and the position with it.
    SetTextAlign(dc_, TA_UPDATECP | TA_RIGHT);
    TextOut(dc_, 0, 0, "ab", 2);
    EXPECT_EQ(MoveTo(dc_, 0, 0), DWORD(MAKELONG(50 - cx, 30)));
}

TEST_F(TextOutTest, ACountBelowZeroIsRefused) {
    EXPECT_FALSE(TextOut(dc_, 0, 0, "abc", -1));
    // The refusal has to come before any drawing: the client area is still entirely white.
    EXPECT_EQ(countNot(kWhite), 0);
}

}  // namespace
}  // namespace win16::test
