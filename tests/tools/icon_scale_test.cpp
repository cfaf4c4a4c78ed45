// The desktop icons drawn from the 32x32 image: whole multiples repeat each
// pixel as a square block, other sizes keep every pixel one colour of the
// image (never a blend), and smaller sizes average areas without letting
// transparent pixels darken the edges.
#include "tools/icons/icon_scale.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using icons::Argb;
using icons::Image;

constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0;

// A 32x32 checkerboard of 1-pixel squares: any blend or misplaced block shows.
Image checkerboard() {
    Image image{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image.pixels.push_back((x + y) % 2 ? kRed : kBlue);
    return image;
}

class WholeMultipleTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeMultipleTest, EachPixelBecomesASquareBlock) {
    const Image source = checkerboard();
    const int size = GetParam(), block = size / 32;
    const Image out = icons::scaled(source, size);
    ASSERT_EQ(out.width, size);
    ASSERT_EQ(out.height, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ASSERT_EQ(out.at(x, y), source.at(x / block, y / block)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeMultipleTest, ::testing::Values(32, 64, 128, 256));

TEST(IconScaleTest, FortyEightKeepsOnlyTheImagesColours) {
    const Image out = icons::scaled(checkerboard(), 48);
    ASSERT_EQ(out.width, 48);
    const std::set<Argb> colours(out.pixels.begin(), out.pixels.end());
    EXPECT_EQ(colours, (std::set<Argb>{kRed, kBlue}));
}

class DownscaleTest : public ::testing::TestWithParam<int> {};

TEST_P(DownscaleTest, HalfTransparentAreasKeepTheirColourAndHalfTheirAlpha) {
    // Left half opaque red, right half clear: the seam's pixels stay pure red.
    Image source{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) source.pixels.push_back(x < 16 ? kRed : kClear);
    const int size = GetParam();
    const Image out = icons::scaled(source, size);
    ASSERT_EQ(out.width, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Argb p = out.at(x, y);
            if ((p >> 24) != 0) {
                EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << x << "," << y;
            }
        }
    EXPECT_EQ(out.at(0, 0), kRed);
    EXPECT_EQ(out.at(size - 1, 0), kClear);
}

TEST_P(DownscaleTest, ACheckerboardAveragesToItsMean) {
    const Image out = icons::scaled(checkerboard(), GetParam());
    // Away from the edges every new pixel covers red and blue alike (to a pixel's rounding).
    const Argb p = out.at(GetParam() / 2, GetParam() / 2);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 32);
    EXPECT_NEAR(int(p & 0xFF), 128, 32);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DownscaleTest, ::testing::Values(16, 22, 24));

TEST(IconScaleTest, TheMaskBecomesAlpha) {
    win16::DecodedBitmap icon;
    icon.pixels = win16::Surface(2, 1, 0x123456);
    icon.mask = win16::Surface(2, 1, 0);
    icon.mask.setPixel(1, 0, 0xFFFFFF);
    const Image image = icons::fromIcon(icon);
    EXPECT_EQ(image.at(0, 0), 0xFF123456u);
    EXPECT_EQ(image.at(1, 0), 0u);
}

}  // namespace
