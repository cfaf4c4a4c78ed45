// Mapping modes: logical coordinates to the client's pixels, and the
// drawing calls that go through them.
#include <gtest/gtest.h>

#include "tests/win16/gdi_test_support.h"

namespace win16::test {
namespace {

using MappingTest = GdiTest;

TEST_F(MappingTest, ANewContextMapsOneUnitToOnePixel) {
    EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
    // MM_TEXT keeps its extents; the origins still move.
    EXPECT_EQ(SetWindowExt(dc_, 10, 10), DWORD(MAKELONG(1, 1)));
    EXPECT_EQ(SetViewportOrg(dc_, 5, 7), DWORD(MAKELONG(0, 0)));
    POINT p{3, 4};
    LPtoDP(dc_, &p, 1);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 11);
}

// A chart's usual set-up: 100 x 100 units, y upward, over 50 x 50 pixels
// whose bottom-left corner is at 0, 50.
class AnisotropicTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        EXPECT_EQ(SetMapMode(dc_, MM_ANISOTROPIC), MM_TEXT);
        SetWindowExt(dc_, 100, 100);
        SetViewportExt(dc_, 50, -50);
        SetViewportOrg(dc_, 0, 50);
    }
};

struct PointCase {
    POINT logical, device;
};

class AnisotropicPointTest : public AnisotropicTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(AnisotropicPointTest, LPtoDPAndBack) {
    POINT p = GetParam().logical;
    ASSERT_TRUE(LPtoDP(dc_, &p, 1));
    EXPECT_EQ(p.x, GetParam().device.x);
    EXPECT_EQ(p.y, GetParam().device.y);
    POINT q = GetParam().device;
    ASSERT_TRUE(DPtoLP(dc_, &q, 1));
    // Two units a pixel: back to within one unit.
    EXPECT_NEAR(q.x, GetParam().logical.x, 1);
    EXPECT_NEAR(q.y, GetParam().logical.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AnisotropicPointTest,
                         ::testing::Values(PointCase{{0, 0}, {0, 50}}, PointCase{{100, 100}, {50, 0}},
                                           PointCase{{40, 80}, {20, 10}}, PointCase{{-20, 10}, {-10, 45}},
                                           // Halves round away from zero, as MulDiv does.
                                           PointCase{{3, 3}, {2, 48}}));

TEST_F(AnisotropicTest, ARectangleIsMappedWithItsCornersPutInOrder) {
    SelectObject(dc_, GetStockObject(NULL_PEN));
    SelectObject(dc_, CreateSolidBrush(kRed));
    // Units 0..40 across, 0..80 up: pixels 0..20 across, 10..50 down.
    Rectangle(dc_, 0, 0, 40, 80);
    EXPECT_EQ(at(0, 10), kRed);
    EXPECT_EQ(at(18, 48), kRed);
    EXPECT_EQ(at(19, 30), kWhite) << "a null pen's fill ends a pixel short";
    EXPECT_EQ(at(10, 49), kWhite);
    EXPECT_EQ(at(10, 9), kWhite);
    EXPECT_EQ(countNot(kWhite), 19 * 39);
}

TEST_F(AnisotropicTest, LinesAndFillsGoThroughTheMapping) {
    MoveTo(dc_, 0, 20);
    LineTo(dc_, 40, 20);  // pixels 0..19 on row 40
    EXPECT_EQ(at(0, 40), kBlack);
    EXPECT_EQ(at(19, 40), kBlack);
    EXPECT_EQ(at(20, 40), kWhite);
    EXPECT_EQ(MoveTo(dc_, 0, 0), DWORD(MAKELONG(40, 20))) << "the position stays in units";
    RECT r{60, 100, 100, 60};  // top above bottom in units
    FillRect(dc_, &r, CreateSolidBrush(kBlue));
    EXPECT_EQ(at(30, 0), kBlue);
    EXPECT_EQ(at(49, 19), kBlue);
    EXPECT_EQ(at(50, 10), kWhite);
    EXPECT_EQ(at(40, 20), kWhite);
}

TEST_F(AnisotropicTest, TheSetCallsGiveBackThePreviousValues) {
    EXPECT_EQ(SetWindowExt(dc_, 200, 300), DWORD(MAKELONG(100, 100)));
    EXPECT_EQ(SetViewportExt(dc_, 10, 20), DWORD(MAKELONG(50, WORD(-50))));
    EXPECT_EQ(SetWindowOrg(dc_, 7, 8), DWORD(MAKELONG(0, 0)));
    EXPECT_EQ(SetWindowOrg(dc_, 0, 0), DWORD(MAKELONG(7, 8)));
    EXPECT_EQ(SetViewportOrg(dc_, 1, 2), DWORD(MAKELONG(0, 50)));
    EXPECT_EQ(SetViewportExt(dc_, 0, 5), DWORD(MAKELONG(10, 20))) << "an extent of 0 is refused";
    EXPECT_EQ(SetMapMode(dc_, MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(SetMapMode(dc_, 0), 0) << "no such mode";
    EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
}

TEST_F(AnisotropicTest, TextKeepsItsPixelsAtAMappedPoint) {
    const DWORD inUnits = GetTextExtent(dc_, "Hg", 2);
    HDC plain = GetDC(window_);
    const DWORD pixels = GetTextExtent(plain, "Hg", 2);
    ReleaseDC(window_, plain);
    // Two units a pixel each way: the extent in units is twice as large.
    EXPECT_EQ(LOWORD(inUnits), 2 * LOWORD(pixels));
    EXPECT_EQ(HIWORD(inUnits), 2 * HIWORD(pixels));
    SetTextColor(dc_, kRed);
    SetBkMode(dc_, TRANSPARENT);
    TextOut(dc_, 40, 80, "H", 1);  // the top-left corner at pixel 20, 10
    int left = kWidth, top = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (at(x, y) == kRed) left = std::min(left, x), top = std::min(top, y);
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 22);
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 15);
}

TEST_F(MappingTest, IsotropicShrinksTheViewportThatWouldStretchMore) {
    SetMapMode(dc_, MM_ISOTROPIC);
    SetWindowExt(dc_, 100, 100);
    SetViewportExt(dc_, 200, -50);
    // Across would be two pixels a unit, down half a pixel: across gives way.
    EXPECT_EQ(SetViewportExt(dc_, 40, 80), DWORD(MAKELONG(50, WORD(-50))));
    // And the other way round.
    EXPECT_EQ(SetViewportExt(dc_, 40, 80), DWORD(MAKELONG(40, 40)));
    POINT p{100, 50};
    LPtoDP(dc_, &p, 1);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 20);
}

TEST_F(MappingTest, APointMappedPastTheDevicesRangeStaysAtItsEdge) {
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetViewportExt(dc_, 1000, 1000);
    POINT p{100, -100};
    LPtoDP(dc_, &p, 1);
    EXPECT_EQ(p.x, 32767);
    EXPECT_EQ(p.y, -32768);
    // A line there is drawn up to the window's edge, and ends.
    MoveTo(dc_, 0, 0);
    EXPECT_TRUE(LineTo(dc_, 100, 0));
    EXPECT_EQ(at(kWidth - 1, 0), kBlack);
}

struct FixedModeCase {
    const char* name;
    int mode;
    POINT logical;  // a point that lands on 96, 96: one inch right and down
};

class FixedModeTest : public GdiTest, public ::testing::WithParamInterface<FixedModeCase> {};

TEST_P(FixedModeTest, UnitsOfLengthOnA96DpiScreenWithYUpward) {
    SetMapMode(dc_, GetParam().mode);
    EXPECT_EQ(GetMapMode(dc_), GetParam().mode);
    POINT p = GetParam().logical;
    LPtoDP(dc_, &p, 1);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, 96);
    // Their extents are fixed.
    const DWORD ext = SetViewportExt(dc_, 1, 1);
    EXPECT_EQ(SetViewportExt(dc_, 1, 1), ext);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedModeTest,
                         ::testing::Values(FixedModeCase{"LoMetric", MM_LOMETRIC, {254, -254}},
                                           FixedModeCase{"HiMetric", MM_HIMETRIC, {2540, -2540}},
                                           FixedModeCase{"LoEnglish", MM_LOENGLISH, {100, -100}},
                                           FixedModeCase{"HiEnglish", MM_HIENGLISH, {1000, -1000}},
                                           FixedModeCase{"Twips", MM_TWIPS, {1440, -1440}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::test
