// Pens and brushes as objects: what SelectObject gives back, and which
// objects DeleteObject refuses.
#include <gtest/gtest.h>

#include "tests/win16/gdi_test_support.h"

namespace win16::test {
namespace {

using ObjectsTest = GdiTest;

// Each SelectObject returns the handle it displaces, so the checks form a chain: black pen, pen,
// other, then pen again. Pens and brushes are held apart: selecting the brush gives back the white
// brush and not the pen selected just before it.
TEST_F(ObjectsTest, SelectObjectGivesBackWhatTheContextHeld) {
    HPEN pen = CreatePen(PS_DASH, 1, kRed);
    HBRUSH brush = CreateHatchBrush(HS_CROSS, kBlue);
    ASSERT_NE(pen, 0);
    ASSERT_NE(brush, 0);
    // A new context holds the black pen and the white brush.
    EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(WHITE_BRUSH));
    HPEN other = CreatePen(PS_SOLID, 2, kGreen);
    EXPECT_EQ(SelectObject(dc_, other), pen);
    EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc_, pen), other);
    // Selecting 0 must also leave the held pen alone. The next check shows it, because selecting
    // the black pen still gives back pen.
    EXPECT_EQ(SelectObject(dc_, 0), 0) << "no object, nothing selected";
    EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), pen);
}

TEST_F(ObjectsTest, AnObjectSelectedIntoAContextIsNotDeleted) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    // The handles given back are kept because putting them back is the only way this test gets its
    // own pen and brush out of the context.
    HPEN oldPen = SelectObject(dc_, pen);
    HBRUSH oldBrush = SelectObject(dc_, brush);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    // Still there, and still drawing.
    Rectangle(dc_, 0, 0, 4, 4);
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(1, 1), kBlue);
    // Once the old objects are back, no context holds the new ones, so the same DeleteObject calls
    // that failed above now succeed.
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(pen)) << "gone already";
}

TEST_F(ObjectsTest, ReleasingTheContextLetsItsObjectsGo) {
    // A second context on the fixture's window, so that the pen can be held by this one and by dc_
    // at once.
    HDC dc = GetDC(window_);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(dc, pen);
    // Held by two contexts, released by one: still held.
    SelectObject(dc_, pen);
    ReleaseDC(window_, dc);
    EXPECT_FALSE(DeleteObject(pen));
    // The last hold on the pen ends here, and the delete after it goes through.
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
}

class StockObjectTest : public GdiTest, public ::testing::WithParamInterface<int> {};

TEST_P(StockObjectTest, IsAlwaysTheSameAndNeverDeleted) {
    HGDIOBJ stock = GetStockObject(GetParam());
    ASSERT_NE(stock, 0);
    EXPECT_FALSE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(GetParam()), stock);
    // Selected and deselected, it stays.
    HGDIOBJ old = SelectObject(dc_, stock);
    SelectObject(dc_, old);
    EXPECT_FALSE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(GetParam()), stock);
}

INSTANTIATE_TEST_SUITE_P(Table, StockObjectTest,
                         ::testing::Values(WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                                           WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT));

TEST_F(ObjectsTest, UnknownStylesMakeNoObject) {
    EXPECT_EQ(CreatePen(PS_NULL + 1, 1, kRed), 0);
    EXPECT_EQ(CreatePen(-1, 1, kRed), 0);
    EXPECT_EQ(CreateHatchBrush(HS_DIAGCROSS + 1, kRed), 0);
    // In the Windows numbering 9 is a gap between NULL_PEN, 8, and OEM_FIXED_FONT, 10.
    EXPECT_EQ(GetStockObject(9), 0) << "no stock object of that number here";
}

TEST_F(ObjectsTest, APenOfWidthZeroIsOnePixelWide) {
    SelectObject(dc_, CreatePen(PS_SOLID, 0, kRed));
    MoveTo(dc_, 2, 5);
    // LineTo leaves its end point out, so the line covers x 2 to 9 on row 5: 8 pixels. A pen two
    // pixels wide would colour more than that.
    LineTo(dc_, 10, 5);
    EXPECT_EQ(countNot(kWhite), 8);
}

}  // namespace
}  // namespace win16::test
