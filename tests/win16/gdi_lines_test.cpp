// Lines: MoveTo, LineTo and Polyline in thin, wide, styled and null pens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/win16/gdi_test_support.h"

namespace win16::test {
namespace {

using LinesTest = GdiTest;

// End points for one line in pixels. Each row has to be horizontal, vertical or exactly diagonal,
// because the test computes the pixels it expects by integer division that must leave no
// remainder.
struct LineCase {
    const char* name;
    POINT from, to;
};

class LineDirectionTest : public GdiTest, public ::testing::WithParamInterface<LineCase> {};

// Every pixel from the start up to the end, the end itself left out, and
// nothing else: the next line from there draws it.
TEST_P(LineDirectionTest, DrawsUpToButNotIncludingTheEnd) {
    const LineCase& c = GetParam();
    HPEN red = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(dc_, red);
    MoveTo(dc_, c.from.x, c.from.y);
    ASSERT_TRUE(LineTo(dc_, c.to.x, c.to.y));
    const int dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    // The longer axis sets the pixel count: from {2, 40} to {30, 12} both axes span 28, so n is 28
    // and pixel i lies at (2 + i, 40 - i).
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < n; ++i) EXPECT_EQ(at(c.from.x + i * dx / n, c.from.y + i * dy / n), kRed) << "pixel " << i;
    EXPECT_EQ(at(c.to.x, c.to.y), kWhite) << "the end point";
    // The loop proves the expected pixels are there; this total proves there are no strays
    // elsewhere.
    EXPECT_EQ(countNot(kWhite), n);
}

INSTANTIATE_TEST_SUITE_P(Table, LineDirectionTest,
                         ::testing::Values(LineCase{"Right", {3, 5}, {20, 5}}, LineCase{"Left", {20, 7}, {3, 7}},
                                           LineCase{"Down", {9, 2}, {9, 30}}, LineCase{"Up", {9, 30}, {9, 2}},
                                           LineCase{"DownRight", {2, 2}, {12, 12}},
                                           LineCase{"UpRight", {2, 40}, {30, 12}},
                                           LineCase{"DownLeft", {40, 2}, {30, 12}},
                                           LineCase{"UpLeft", {40, 40}, {20, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten columns and three rows down: the line has one pixel per column, and its row is rounded to
// the nearest. At x = 9 the exact height is 2.7, so the pixel belongs in row 3; truncating would
// put it in row 2.
TEST_F(LinesTest, AShallowLineStepsOncePerColumn) {
    MoveTo(dc_, 0, 0);
    LineTo(dc_, 10, 3);
    EXPECT_EQ(countNot(kWhite), 10);
    for (int x = 0; x < 10; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 5; ++y) inColumn += at(x, y) == kBlack;
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(9, 3), kBlack);
}

// MoveTo returns the previous position with x in the low word and y in the high word, so a further
// MoveTo serves here, and in later tests, to read where LineTo left it.
TEST_F(LinesTest, MoveToAnswersTheOldPositionAndLineToMovesIt) {
    EXPECT_EQ(MoveTo(dc_, 5, 6), DWORD(MAKELONG(0, 0))) << "a new context starts at 0,0";
    LineTo(dc_, 12, 6);
    EXPECT_EQ(MoveTo(dc_, 0, 0), DWORD(MAKELONG(12, 6)));
    // A new context draws with BLACK_PEN.
    EXPECT_EQ(at(5, 6), kBlack);
    EXPECT_EQ(at(11, 6), kBlack);
}

TEST_F(LinesTest, TwoLinesInARowJoinWithoutAGapOrAPixelTwice) {
    MoveTo(dc_, 2, 2);
    LineTo(dc_, 10, 2);
    LineTo(dc_, 10, 9);
    // The right and bottom bounds of picture are exclusive, so index 1 is row y = 2 over x = 1 to
    // 11. The corner at x = 10 is filled by the second line, since the first stops at x = 9.
    EXPECT_EQ(picture(1, 1, 12, 11)[1], ".#########.");
    EXPECT_EQ(at(10, 8), kBlack);
    EXPECT_EQ(at(10, 9), kWhite);
    // Eight pixels for x = 2 to 9, then seven for y = 2 to 8.
    EXPECT_EQ(countNot(kWhite), 8 + 7);
}

TEST_F(LinesTest, PolylineLeavesTheLastPointAndTheCurrentPositionAlone) {
    MoveTo(dc_, 30, 30);
    const POINT points[] = {{2, 2}, {8, 2}, {8, 6}};
    ASSERT_TRUE(Polyline(dc_, points, 3));
    EXPECT_EQ(picture(1, 1, 10, 8), (std::vector<std::string>{
                                        ".........",
                                        ".#######.",
                                        ".......#.",
                                        ".......#.",
                                        ".......#.",
                                        ".........",
                                        ".........",
                                    }));
    // Unlike LineTo, Polyline neither starts from the current position nor updates it, so the
    // 30,30 set at the top must come back.
    EXPECT_EQ(MoveTo(dc_, 0, 0), DWORD(MAKELONG(30, 30)));
    EXPECT_FALSE(Polyline(dc_, points, 1)) << "one point is no line";
}

// A wide pen, unlike a thin one, also covers the end point. With width 3 the tip reaches one pixel
// each way, so a line from x = 5 to 15 fills x = 4 to 16.
TEST_F(LinesTest, AWidePenCoversTheLineWithRoundEnds) {
    HPEN wide = CreatePen(PS_SOLID, 3, kRed);
    SelectObject(dc_, wide);
    MoveTo(dc_, 5, 5);
    LineTo(dc_, 15, 5);
    // Three rows thick; the ends reach past both points by half the width.
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 16; ++x) EXPECT_EQ(at(x, y), kRed) << x << "," << y;
    EXPECT_EQ(at(10, 3), kWhite);
    EXPECT_EQ(at(10, 7), kWhite);
    EXPECT_EQ(at(3, 5), kWhite);
    EXPECT_EQ(at(17, 5), kWhite);
    // A five-pixel tip is round: its square's corners stay clear.
    HPEN five = CreatePen(PS_SOLID, 5, kBlue);
    SelectObject(dc_, five);
    MoveTo(dc_, 40, 30);
    // A line of no length still stamps one whole tip, which shows its shape alone: two pixels out
    // along the axes is painted, two out on both axes at once is not.
    LineTo(dc_, 40, 30);
    EXPECT_EQ(at(40, 28), kBlue);
    EXPECT_EQ(at(38, 30), kBlue);
    EXPECT_EQ(at(38, 28), kWhite);
    EXPECT_EQ(at(42, 32), kWhite);
}

TEST_F(LinesTest, APenWiderThanTheWindowCoversItAndNoMore) {
    SelectObject(dc_, CreatePen(PS_SOLID, 1000, kRed));
    MoveTo(dc_, 10, 10);
    LineTo(dc_, 20, 30);
    EXPECT_EQ(countNot(kRed), 0);
    HWND other = topWindow("", WS_POPUP, {200, 200, 240, 240});
    EXPECT_NE(toColorRef(user().windows().get(other)->surface.pixel(5, 5)), kRed) << "nothing beyond its own window";
    // The widest a pen can be is 16 bits' worth, whatever it is asked for.
    EXPECT_NE(CreatePen(PS_SOLID, INT32_MIN, kRed), 0);
}

struct StyleCase {
    const char* name;
    int style;
    // Lengths in pixels. The count must be even, because the test tells dash from gap by the
    // parity of the index and wraps to 0 at the end.
    std::vector<int> runs;  // on, off, on, off...
};

class PenStyleTest : public GdiTest, public ::testing::WithParamInterface<std::tuple<StyleCase, int>> {};

// The dashes in the pen's colour; the gaps in the background colour when the
// background mode is OPAQUE, untouched when it is TRANSPARENT.
TEST_P(PenStyleTest, DashesAndGaps) {
    const auto& [c, mode] = GetParam();
    // Pen, background colour and window each get a different colour, so a gap shows whether it was
    // filled or left alone.
    clear(kBlue);
    SetBkColor(dc_, kGreen);
    SetBkMode(dc_, mode);
    SelectObject(dc_, CreatePen(c.style, 1, kRed));
    MoveTo(dc_, 0, 10);
    LineTo(dc_, kWidth, 10);
    int x = 0;
    // Walks the row in step with the pattern, repeating it to the right edge. For {9, 6, 3, 6}, x
    // = 0 to 8 is dash, 9 to 14 gap, 15 to 17 dash, 18 to 23 gap, and 24 starts over.
    for (size_t i = 0; x < kWidth; i = (i + 1) % c.runs.size()) {
        const bool dash = i % 2 == 0;
        for (int k = 0; k < c.runs[i] && x < kWidth; ++k, ++x)
            EXPECT_EQ(at(x, 10), dash ? kRed : mode == OPAQUE ? kGreen : kBlue) << "x=" << x;
    }
    EXPECT_EQ(at(5, 9), kBlue) << "nothing beside the line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PenStyleTest,
    ::testing::Combine(::testing::Values(StyleCase{"Dash", PS_DASH, {18, 6}}, StyleCase{"Dot", PS_DOT, {3, 3}},
                                         StyleCase{"DashDot", PS_DASHDOT, {9, 6, 3, 6}},
                                         StyleCase{"DashDotDot", PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}}),
                       ::testing::Values(OPAQUE, TRANSPARENT)),
    [](const auto& info) {
        // The mode is part of the name because each style runs twice and test names within a suite
        // must be unique, as in DashOpaque and DashTransparent.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == OPAQUE ? "Opaque" : "Transparent");
    });

TEST_F(LinesTest, TheDashesRunOnAlongAPolyline) {
    SetBkMode(dc_, TRANSPARENT);
    SelectObject(dc_, CreatePen(PS_DASH, 1, kRed));
    // 10 pixels of the first 18-pixel dash on the first segment, 8 on the next.
    const POINT points[] = {{0, 5}, {10, 5}, {10, 30}};
    Polyline(dc_, points, 3);
    for (int y = 5; y < 13; ++y) EXPECT_EQ(at(10, y), kRed) << y;
    // The corner is pixel 10 of the pattern, so the gap at 18 to 23 falls on y = 13 to 18 and the
    // next dash begins at y = 19. Restarting the pattern at the corner would keep y = 13 red.
    for (int y = 13; y < 19; ++y) EXPECT_EQ(at(10, y), kWhite) << y;
    EXPECT_EQ(at(10, 19), kRed);
}

TEST_F(LinesTest, AStyledPenWiderThanOnePixelDrawsSolid) {
    SelectObject(dc_, CreatePen(PS_DOT, 2, kRed));
    MoveTo(dc_, 4, 10);
    LineTo(dc_, 40, 10);
    // A dotted pen of width 1 would leave x = 7 to 9 as its first gap. The range includes x = 40
    // because a wide pen covers the end point too.
    for (int x = 4; x <= 40; ++x) EXPECT_EQ(at(x, 10), kRed) << x;
}

TEST_F(LinesTest, ANullPenDrawsNothingButMovesThePosition) {
    SelectObject(dc_, GetStockObject(NULL_PEN));
    MoveTo(dc_, 1, 1);
    // Drawing with no ink still counts as success.
    EXPECT_TRUE(LineTo(dc_, 30, 20));
    EXPECT_EQ(countNot(kWhite), 0);
    EXPECT_EQ(MoveTo(dc_, 0, 0), DWORD(MAKELONG(30, 20)));
}

TEST_F(LinesTest, StockPensDrawInTheirColours) {
    // White would not show on the usual white window, so the background is made blue first.
    clear(kBlue);
    SelectObject(dc_, GetStockObject(WHITE_PEN));
    MoveTo(dc_, 0, 0);
    LineTo(dc_, 5, 0);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    // Starts at 5,0, where the white line ended, as changing the pen leaves the position alone.
    // The shared point is therefore black, and white stops at x = 4.
    LineTo(dc_, 5, 5);
    EXPECT_EQ(at(4, 0), kWhite);
    EXPECT_EQ(at(5, 0), kBlack);
}

}  // namespace
}  // namespace win16::test
