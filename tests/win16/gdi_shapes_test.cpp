// Rectangle in the pen and brush, FillRect, and the hatch brushes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/win16/gdi_test_support.h"

namespace win16::test {
namespace {

using ShapesTest = GdiTest;

// One Rectangle call and the picture it should leave. The value -1 can mark a pen or brush made by
// the test because stock object numbers start at 0. Each string in want is one row of pixels, in
// the letters of GdiTest::letterOf.
struct RectangleCase {
    const char* name;
    int pen;    // a stock pen, or -1 for a red pen 1 pixel wide
    int brush;  // a stock brush, or -1 for a solid blue one
    std::vector<std::string> want;
};

class RectangleTest : public GdiTest, public ::testing::WithParamInterface<RectangleCase> {};

// Rectangle(1, 1, 7, 5): the outline covers 1..6 across and 1..4 down (the
// right and bottom edges are outside it), the inside takes the brush.
TEST_P(RectangleTest, OutlineAndInside) {
    const RectangleCase& c = GetParam();
    // Green is neither a pen nor a brush colour in the table, so a pixel that was not drawn can be
    // told from one filled by the white brush.
    clear(kGreen);
    SelectObject(dc_, c.pen < 0 ? CreatePen(PS_SOLID, 1, kRed) : GetStockObject(c.pen));
    SelectObject(dc_, c.brush < 0 ? CreateSolidBrush(kBlue) : GetStockObject(c.brush));
    ASSERT_TRUE(Rectangle(dc_, 1, 1, 7, 5));
    // The part read back is larger than the rectangle: column 0 and row 0 lie before it, columns 7
    // and 8 and rows 5 and 6 after it. Drawing one pixel too far on any side would therefore show
    // up in the picture.
    EXPECT_EQ(picture(0, 0, 9, 7), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, RectangleTest,
                         ::testing::Values(RectangleCase{"PenAndBrush",
                                                         -1,
                                                         -1,
                                                         {
                                                             "ggggggggg",
                                                             "grrrrrrgg",
                                                             "grbbbbrgg",
                                                             "grbbbbrgg",
                                                             "grrrrrrgg",
                                                             "ggggggggg",
                                                             "ggggggggg",
                                                         }},
                                           RectangleCase{"DefaultsOfANewContext",
                                                         BLACK_PEN,
                                                         WHITE_BRUSH,
                                                         {
                                                             "ggggggggg",
                                                             "g######gg",
                                                             "g#....#gg",
                                                             "g#....#gg",
                                                             "g######gg",
                                                             "ggggggggg",
                                                             "ggggggggg",
                                                         }},
                                           // The inside is left as it was.
                                           RectangleCase{"NullBrush",
                                                         -1,
                                                         NULL_BRUSH,
                                                         {
                                                             "ggggggggg",
                                                             "grrrrrrgg",
                                                             "grggggrgg",
                                                             "grggggrgg",
                                                             "grrrrrrgg",
                                                             "ggggggggg",
                                                             "ggggggggg",
                                                         }},
                                           // Without an outline the fill stops a pixel short
                                           // at the right and at the bottom.
                                           RectangleCase{"NullPen",
                                                         NULL_PEN,
                                                         -1,
                                                         {
                                                             "ggggggggg",
                                                             "gbbbbbggg",
                                                             "gbbbbbggg",
                                                             "gbbbbbggg",
                                                             "ggggggggg",
                                                             "ggggggggg",
                                                             "ggggggggg",
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clear fills through FillRect with a brush passed as an argument and selects nothing, so the
// context still has its first pen and brush when Rectangle runs. On green, the white inside is
// shown to be painted and not just left over.
TEST_F(ShapesTest, ANewContextDrawsRectanglesWithABlackPenAndAWhiteBrush) {
    clear(kGreen);
    Rectangle(dc_, 0, 0, 4, 4);
    EXPECT_EQ(picture(0, 0, 5, 5), (std::vector<std::string>{"####g", "#..#g", "#..#g", "####g", "ggggg"}));
}

TEST_F(ShapesTest, FillRectLeavesTheRightAndBottomEdgesOut) {
    HBRUSH red = CreateSolidBrush(kRed);
    // Covers x 2 to 4 and y 1 to 2, which is 3 x 2 = 6 pixels. The count after the null brush fill
    // relies on that 6.
    RECT r{2, 1, 5, 3};
    EXPECT_EQ(FillRect(dc_, &r, red), 1);
    EXPECT_EQ(picture(0, 0, 6, 4), (std::vector<std::string>{"......", "..rrr.", "..rrr.", "......"}));
    // A null brush fills nothing.
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, HBRUSH(GetStockObject(NULL_BRUSH)));
    // The null brush was given the whole client area, so the 6 red pixels from the first fill must
    // still be there and nothing else may have changed.
    EXPECT_EQ(countNot(kWhite), 6);
}

// The colour is what the pixel should be after the fill. For NULL_BRUSH that is the blue the test
// clears to, since this brush leaves the pixels as they were.
struct StockBrushCase {
    int index;
    COLORREF colour;
};

class StockBrushTest : public GdiTest, public ::testing::WithParamInterface<StockBrushCase> {};

TEST_P(StockBrushTest, FillsInItsGrey) {
    clear(kBlue);
    RECT r{0, 0, 4, 4};
    FillRect(dc_, &r, HBRUSH(GetStockObject(GetParam().index)));
    EXPECT_EQ(at(2, 2), GetParam().colour);
    // The corner 4, 4 is the first pixel past the right and bottom edges, so it keeps the blue of
    // the clear.
    EXPECT_EQ(at(4, 4), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StockBrushTest,
    ::testing::Values(StockBrushCase{WHITE_BRUSH, RGB(255, 255, 255)}, StockBrushCase{LTGRAY_BRUSH, RGB(192, 192, 192)},
                      StockBrushCase{GRAY_BRUSH, RGB(128, 128, 128)}, StockBrushCase{DKGRAY_BRUSH, RGB(64, 64, 64)},
                      StockBrushCase{BLACK_BRUSH, RGB(0, 0, 0)}, StockBrushCase{NULL_BRUSH, RGB(0, 0, 255)}));

// The expected pattern is given as a predicate and not as a picture. The test passes it
// coordinates already reduced to 0 to 7, so it describes a single 8x8 cell: a forward diagonal is
// x == y, a backward one x + y == 7.
struct HatchCase {
    const char* name;
    int style;
    std::function<bool(int, int)> line;  // whether pixel x, y of a cell is on a hatch line
};

// The parameter pairs a hatch style with a background mode. Combine crosses 6 styles with 2 modes,
// giving 12 tests.
class HatchTest : public GdiTest, public ::testing::WithParamInterface<std::tuple<HatchCase, int>> {};

// The 8x8 cell repeats from the client area's corner; the pixels between the
// lines take the background colour, or are left alone when TRANSPARENT.
TEST_P(HatchTest, RepeatsItsCellOverTheFill) {
    const auto& [c, mode] = GetParam();
    clear(kBlue);
    // The brush carries only the colour of its lines. The colour between them and whether it is
    // painted at all are set on the context, so both calls must come before the fill.
    SetBkColor(dc_, kGreen);
    SetBkMode(dc_, mode);
    HBRUSH hatch = CreateHatchBrush(c.style, kRed);
    ASSERT_NE(hatch, 0);
    // Three cells across and two down, so the repeat is checked in both directions.
    RECT r{0, 0, 24, 16};
    FillRect(dc_, &r, hatch);
    // Mismatches are added up and checked once, which gives one failure for a bad pattern instead
    // of up to 24 x 16 = 384.
    int wrong = 0;
    // Pixel 9, 2 is looked up as 1, 2 in the cell. With the horizontal style that is off the line,
    // so it should be green when OPAQUE and still blue when TRANSPARENT.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            wrong += at(x, y) != (c.line(x % 8, y % 8) ? kRed : mode == OPAQUE ? kGreen : kBlue);
    EXPECT_EQ(wrong, 0);
    // The first column and the first row past the fill are still blue, so the pattern is cut off
    // at the rectangle's edges.
    EXPECT_EQ(at(24, 0), kBlue);
    EXPECT_EQ(at(0, 16), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HatchTest,
    ::testing::Combine(
        ::testing::Values(HatchCase{"Horizontal", HS_HORIZONTAL, [](int, int y) { return y == 0; }},
                          HatchCase{"Vertical", HS_VERTICAL, [](int x, int) { return x == 0; }},
                          HatchCase{"ForwardDiagonal", HS_FDIAGONAL, [](int x, int y) { return x == y; }},
                          HatchCase{"BackwardDiagonal", HS_BDIAGONAL, [](int x, int y) { return x + y == 7; }},
                          HatchCase{"Cross", HS_CROSS, [](int x, int y) { return x == 0 || y == 0; }},
                          HatchCase{"DiagonalCross", HS_DIAGCROSS, [](int x, int y) { return x == y || x + y == 7; }}),
        ::testing::Values(OPAQUE, TRANSPARENT)),
    [](const auto& info) {
        // The mode has to be part of the name because each style appears twice and googletest
        // needs the names within a suite to be unique.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == OPAQUE ? "Opaque" : "Transparent");
    });

TEST_F(ShapesTest, TwoHatchedFillsSideBySideContinueOnePattern) {
    HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, kRed);
    // The seam is at x = 5, which is not a multiple of 8. If the second fill began a new cell
    // there, its diagonal would start at 5, 0 and not go on at 5, 5, and the two pictures would
    // differ.
    RECT left{0, 0, 5, 16}, right{5, 0, 16, 16};
    FillRect(dc_, &left, hatch);
    FillRect(dc_, &right, hatch);
    // The picture is a copy of the pixels, taken before the clear wipes them, so that it can be
    // compared with the single fill.
    const std::vector<std::string> split = picture(0, 0, 16, 16);
    clear(kWhite);
    RECT whole{0, 0, 16, 16};
    FillRect(dc_, &whole, hatch);
    EXPECT_EQ(split, picture(0, 0, 16, 16));
    // A fill that starts off the cell's corner still takes the cell from the client's.
    clear(kWhite);
    RECT offset{3, 3, 16, 16};
    FillRect(dc_, &offset, hatch);
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(4, 3), kWhite);
}

TEST_F(ShapesTest, AHatchLinesUpWithTheClientAreaNotTheWindow) {
    // A bordered window's client area starts a pixel in from its own corner.
    HWND framed = topWindow("", WS_POPUP | WS_BORDER, {100, 100, 140, 140});
    pump();
    HDC dc = GetDC(framed);
    RECT r{0, 0, 16, 16};
    FillRect(dc, &r, CreateHatchBrush(HS_CROSS, kRed));
    ReleaseDC(framed, dc);
    // The surface is read directly because at() looks only at the fixture's own window. These
    // coordinates count from the framed window's corner, so client pixel x, y is found at x + 1, y
    // + 1.
    const Surface& s = user().windows().get(framed)->surface;
    EXPECT_EQ(s.pixel(1, 1), toColor(kRed)) << "the client's corner";
    // Surface pixel 9, 5 is client pixel 8, 4, where a new cell begins.
    EXPECT_EQ(s.pixel(9, 5), toColor(kRed)) << "the next vertical line";
    // Surface pixel 8, 5 is client pixel 7, 4, which is on neither line of the cross. If the cells
    // were counted from the window's corner, x = 8 would be a line and this pixel would be red.
    EXPECT_EQ(s.pixel(8, 5), toColor(kWhite));
}

TEST_F(ShapesTest, ARectangleWithAHatchedBrushHatchesItsInside) {
    SelectObject(dc_, CreateHatchBrush(HS_HORIZONTAL, kRed));
    // Without a painted background the rows between the hatch lines keep the fixture's white,
    // which the check on row 7 uses.
    SetBkMode(dc_, TRANSPARENT);
    Rectangle(dc_, 0, 0, 12, 12);
    EXPECT_EQ(at(5, 8), kRed) << "row 8 is a hatch line";
    EXPECT_EQ(at(5, 7), kWhite);
    // Pixel 0, 8 belongs both to a hatch row and to the left edge. Black there means the pen has
    // the last word on the outline.
    EXPECT_EQ(at(0, 8), kBlack) << "the outline over it";
}

TEST_F(ShapesTest, AWidePenOutlinesAroundTheEdge) {
    // The outline of 10, 10, 20, 20 runs along pixels 10 and 19. Three pixels wide, it covers 9 to
    // 11 on the left and 18 to 20 on the right, so 8 and 21 stay white and the blue inside starts
    // at 12.
    SelectObject(dc_, CreatePen(PS_SOLID, 3, kRed));
    SelectObject(dc_, CreateSolidBrush(kBlue));
    Rectangle(dc_, 10, 10, 20, 20);
    // Centred on the outline's pixels: one out, one in.
    EXPECT_EQ(at(9, 15), kRed);
    EXPECT_EQ(at(11, 15), kRed);
    EXPECT_EQ(at(12, 15), kBlue);
    EXPECT_EQ(at(8, 15), kWhite);
    EXPECT_EQ(at(20, 15), kRed);
    EXPECT_EQ(at(21, 15), kWhite);
}

}  // namespace
}  // namespace win16::test
