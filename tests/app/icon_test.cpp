#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"
#include "win16/gdi/bmp.h"

namespace {
LRESULT CALLBACK IconProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
}  // namespace

// The class icon becomes the screen window's icon: OTOPROT_ICON, 32 x 32,
// much of it drawn and transparent at the corners.
TEST_F(AppTest, TheClassIconIsTheProgramsIcon) {
    WNDCLASS wc{};
    wc.lpfnWndProc = IconProc;
    wc.lpszClassName = "with icon";
    wc.hIcon = LoadIcon(win16::kernel().instance(), "OTOPROT_ICON");
    ASSERT_TRUE(wc.hIcon);
    EXPECT_FALSE(LoadIcon(win16::kernel().instance(), "NO_SUCH_ICON"));
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_EQ(driver->icon().width(), 32);
    EXPECT_EQ(driver->icon().height(), 32);
    auto image = win16::iconImage(wc.hIcon);
    ASSERT_TRUE(image);
    EXPECT_NE(image->mask.pixel(0, 0), 0u);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) drawn += image->mask.pixel(x, y) == 0;
    EXPECT_GT(drawn, 200);
}
