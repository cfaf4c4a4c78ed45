// The levels of the layer started one at a time: GDI runs over KERNEL alone,
// with no display and no window, and USER, once started, gives the levels
// below what is its own (the system colours, the display's clock) and takes
// it back when it stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "win16/drivers/headless/headless_driver.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/startup/system.h"

namespace win16 {
namespace {

COLORREF brushColor(HBRUSH h) {
    const GdiObject* o = gdiTables().object(h);
    return o && o->kind == GdiObject::Kind::Brush ? toColorRef(o->brush.color) : COLORREF(-1);
}

class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kernel::start();
        std::string why;
        ASSERT_TRUE(Gdi::start(why)) << why;
    }
    void TearDown() override { System::stop(); }
};

TEST_F(LevelsTest, GdiDrawsWithoutUserAndKnowsNoSystemColour) {
    ASSERT_FALSE(User::running());
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH))), 1);
    EXPECT_EQ(brushColor(GetSysColorBrush(COLOR_BTNFACE)), toColorRef(colors::black));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(LevelsTest, UserGivesItsSystemColoursAndTakesThemBack) {
    User::start(std::make_unique<HeadlessDriver>());
    EXPECT_EQ(gdi().systemColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(brushColor(GetSysColorBrush(COLOR_BTNFACE)), GetSysColor(COLOR_BTNFACE));
    User::stop();
    EXPECT_EQ(gdi().systemColor(COLOR_BTNFACE), 0u) << "GDI still asks a USER that is gone";
}

TEST_F(LevelsTest, GetTickCountReadsTheDisplaysClockWhileUserRuns) {
    auto owned = std::make_unique<HeadlessDriver>();
    HeadlessDriver& display = *owned;
    User::start(std::move(owned));
    display.setClock(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
    EXPECT_EQ(display.clock(), 5001u) << "each reading moves the virtual clock on";
}

// The program's exit destroys the running levels: USER first, whose going
// tells GDI and KERNEL, which must still be there. The start-up stops the
// levels before it starts them, and so asks after USER before GDI (under
// AddressSanitizer a level gone first is a use after free).
TEST(LevelsAtExit, GoFromTheTopDownWhicheverWasAskedAfterFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string why;
            const bool started = System::start(std::make_unique<HeadlessDriver>(), why);
            std::exit(started ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace win16
