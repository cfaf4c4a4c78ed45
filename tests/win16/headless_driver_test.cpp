/*
 * Checks a driver that needs no display: a virtual clock, a queue of input events, a clipboard and
 * a screen held as pixels in memory, and then the writing of such pixels to a PNG file. The tests
 * move time themselves with setClock and advanceClock; reading it with tickCount moves it too. A
 * wait in nextEvent on an empty queue runs the idle handler over and over, so a handler has to
 * push an event, move the clock towards the time-out or return false, or the wait would not end.
 */
#include "win16/drivers/headless/headless_driver.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "win16/drivers/headless/png.h"

namespace win16 {
namespace {

InputEvent key(uint16_t vk) {
    InputEvent e;
    e.kind = InputKind::KeyDown;
    e.vk = vk;
    return e;
}

struct ClockCase {
    uint32_t start;
    uint32_t advance;
    uint32_t firstReading;
    uint32_t secondReading;
};

class HeadlessClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(HeadlessClock, EachReadingMovesOneMillisecondAndWraps) {
    const ClockCase& c = GetParam();
    HeadlessDriver d;
    d.setClock(c.start);
    d.advanceClock(c.advance);
    // tickCount gives the time before its own step: 0 set and 5000 added read 5000, and the next
    // reading is 5001.
    EXPECT_EQ(d.tickCount(), c.firstReading);
    EXPECT_EQ(d.tickCount(), c.secondReading);
    EXPECT_EQ(uint32_t(c.secondReading - c.firstReading), 1u);
}

// The wrap is met in two places: in the reading's own step (0xFFFFFFFF, then 0) and in the advance
// (0xFFFFF000 + 0x2000 leaves 0x1000).
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessClock,
                         ::testing::Values(ClockCase{0, 0, 0, 1}, ClockCase{0, 5000, 5000, 5001},
                                           ClockCase{0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0},
                                           ClockCase{0xFFFFF000u, 0x2000, 0x1000, 0x1001},
                                           ClockCase{0xFFFFFFFEu, 1, 0xFFFFFFFFu, 0}));

TEST(HeadlessDriver, EventsComeOutInTheOrderPushed) {
    HeadlessDriver d;
    InputEvent text;
    text.kind = InputKind::Text;
    text.text = "\xC3\xA8";  // è in UTF-8
    d.pushEvent(key(0x41));
    d.pushEvent(text);
    d.pushEvent(key(0x09));
    InputEvent e;
    ASSERT_TRUE(d.nextEvent(e, 0));
    EXPECT_EQ(e.vk, 0x41);
    ASSERT_TRUE(d.nextEvent(e, 0));
    EXPECT_EQ(e.kind, InputKind::Text);
    EXPECT_EQ(e.text, "\xC3\xA8");
    ASSERT_TRUE(d.nextEvent(e, UINT32_MAX));
    EXPECT_EQ(e.vk, 0x09);
    EXPECT_FALSE(d.nextEvent(e, UINT32_MAX)) << "no handler: an empty queue must not wait";
}

// The first two turns push nothing and leave the clock alone, so neither an event nor the time-out
// ends the wait; the third pushes 0x30 + 3 = 0x33. nextEvent has to look at the queue again after
// each turn.
TEST(HeadlessDriver, IdleHandlerRunsUntilItPushesSomething) {
    HeadlessDriver d;
    int calls = 0;
    d.setIdleHandler([&] {
        ++calls;
        if (calls == 3) d.pushEvent(key(uint16_t(0x30 + calls)));
        return true;
    });
    InputEvent e;
    ASSERT_TRUE(d.nextEvent(e, 1000));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(e.vk, 0x33);
}

TEST(HeadlessDriver, IdleHandlerIsNotCalledWhileEventsAreQueued) {
    HeadlessDriver d;
    int calls = 0;
    d.setIdleHandler([&] {
        ++calls;
        return false;
    });
    d.pushEvent(key(1));
    d.pushEvent(key(2));
    InputEvent e;
    ASSERT_TRUE(d.nextEvent(e, 0));
    ASSERT_TRUE(d.nextEvent(e, UINT32_MAX));
    EXPECT_EQ(calls, 0);
    // A look that doesn't wait is not the program waiting: the handler stays out.
    EXPECT_FALSE(d.nextEvent(e, 0));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(d.inputExhausted());
    EXPECT_FALSE(d.nextEvent(e, UINT32_MAX));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(d.inputExhausted());
}

// Waits for input with a time-out while the idle handler moves the clock by
// step each turn (giving up after many turns); returns the number of turns.
int idleTurnsOfAWait(HeadlessDriver& d, uint32_t step, uint32_t timeoutMs) {
    int turns = 0;
    // The handler refers to turns, a local, and stays set in the driver after the return, so a
    // caller must set another before it waits on d again.
    d.setIdleHandler([&] {
        d.advanceClock(step);
        return ++turns < 1000;
    });
    InputEvent e;
    EXPECT_FALSE(d.nextEvent(e, timeoutMs));
    return turns;
}

// A wait with a time-out ends when the virtual clock gets there (a timer of
// the program is due), not when the handler runs out of input.
TEST(HeadlessDriver, WaitWithATimeOutEndsWhenTheClockGetsThere) {
    HeadlessDriver d;
    // From 0 the clock goes 100, 200, 300. 300 is the first value not below 250, and the clock
    // stays there instead of being set back to the due time.
    EXPECT_EQ(idleTurnsOfAWait(d, 100, 250), 3);
    EXPECT_EQ(d.clock(), 300u);
    EXPECT_FALSE(d.inputExhausted());
}

TEST(HeadlessDriver, IdleHandlerReturningFalseEndsTheWaitButKeepsWhatItPushed) {
    HeadlessDriver d;
    int calls = 0;
    d.setIdleHandler([&] {
        ++calls;
        d.advanceClock(5000);  // as a script's "wait" does
        if (calls == 2) d.pushEvent(key(0x1B));
        return false;
    });
    InputEvent e;
    // With no time-out the jump of 5000 cannot end this wait; the false does. The next wait still
    // delivers the key pushed in the very turn that returned false.
    EXPECT_FALSE(d.nextEvent(e, UINT32_MAX));
    EXPECT_EQ(d.clock(), 5000u);
    ASSERT_TRUE(d.nextEvent(e, UINT32_MAX));
    EXPECT_EQ(e.vk, 0x1B);
    EXPECT_EQ(calls, 2);
}

// The layer's own readings (message stamps, timers, double clicks) leave
// the clock where it is; only the program's GetTickCount moves it.
TEST(HeadlessDriver, NowReadsTheClockWithoutMovingIt) {
    HeadlessDriver d;
    d.setClock(1234);
    EXPECT_EQ(d.now(), 1234u);
    EXPECT_EQ(d.now(), 1234u);
    EXPECT_EQ(d.tickCount(), 1234u);
    EXPECT_EQ(d.now(), 1235u);
}

// A time-out that ends past the wrap of the clock still ends the wait on
// time, neither at once nor never.
TEST(HeadlessDriver, WaitWithATimeOutAcrossTheWrap) {
    HeadlessDriver d;
    d.setClock(0xFFFFFF00u);
    // The wait is due at 0xFFFFFF00 + 0x200 = 0x100. The turns give 0xFFFFFF80, 0, 0x80 and 0x100,
    // hence four; comparing the clock with 0x100 as plain numbers would end the wait at the start.
    EXPECT_EQ(idleTurnsOfAWait(d, 0x80, 0x200), 4);
    EXPECT_EQ(d.clock(), 0x100u);
    EXPECT_FALSE(d.inputExhausted());
}

TEST(HeadlessDriver, ClipboardHoldsWhatWasSet) {
    HeadlessDriver d;
    EXPECT_FALSE(d.clipboardText().has_value()) << "nothing at first";
    d.setClipboardText("d\xE2\x80\x99umidit\xC3\xA0\n");
    EXPECT_EQ(d.clipboardText(), std::string("d\xE2\x80\x99umidit\xC3\xA0\n"));
}

TEST(HeadlessDriver, PresentCopiesOnlyTheDirtyRectangle) {
    HeadlessDriver d(40, 30);
    Surface composed(40, 30, rgb(0, 0, 255));
    // Right and bottom lie outside the rectangle: it covers x 10 to 19 and y 5 to 14. The points
    // below are two opposite corners and one step beyond each side.
    d.present(composed, {10, 5, 20, 15});
    for (auto [x, y, blue] : std::vector<std::tuple<int, int, bool>>{
             {10, 5, true}, {19, 14, true}, {9, 5, false}, {20, 14, false}, {10, 4, false}, {10, 15, false}}) {
        EXPECT_EQ(d.screen().pixel(x, y), blue ? rgb(0, 0, 255) : Color(0)) << x << "," << y;
    }
    d.present(composed, {30, 20, 60, 60});  // reaching past the screen
    EXPECT_EQ(d.screen().pixel(39, 29), rgb(0, 0, 255));
}

TEST(HeadlessDriver, ResizeKeepsWhatFitsAndTellsTheLayer) {
    HeadlessDriver d(40, 30);
    Surface composed(40, 30, rgb(1, 2, 3));
    d.present(composed, composed.bounds());
    d.resizeScreen(50, 20);
    EXPECT_EQ(d.width(), 50);
    EXPECT_EQ(d.height(), 20);
    // The screen grows in width and shrinks in height, so (39, 19) is the last old pixel kept and
    // column 40 is the first new one.
    EXPECT_EQ(d.screen().pixel(39, 19), rgb(1, 2, 3));
    EXPECT_EQ(d.screen().pixel(40, 0), Color(0));
    InputEvent e;
    ASSERT_TRUE(d.nextEvent(e, 0));
    EXPECT_EQ(e.kind, InputKind::Resize);
    EXPECT_EQ(e.width, 50);
    EXPECT_EQ(e.height, 20);
}

// Another start's request to come forward reaches the program as input.
TEST(HeadlessDriver, ARaiseRequestIsTheNextEvent) {
    HeadlessDriver d;
    d.requestRaise();
    InputEvent e;
    ASSERT_TRUE(d.nextEvent(e, 0));
    EXPECT_EQ(e.kind, InputKind::Raise);
    EXPECT_FALSE(d.nextEvent(e, 0));
}

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kalto-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Seven pixels of three bytes make a row of 21, no multiple of four, so padding left in a row
// would shift the rows after it. The corners differ so that swapped channels or a mirrored picture
// show.
TEST_F(PngFile, ReadsBackPixelForPixel) {
    Surface s(7, 5, rgb(0xC0, 0xC0, 0xC0));
    s.setPixel(0, 0, rgb(0xFF, 0, 0));
    s.setPixel(6, 0, rgb(0, 0xFF, 0));
    s.setPixel(0, 4, rgb(0, 0, 0xFF));
    s.setPixel(6, 4, rgb(0x12, 0x34, 0x56));
    const std::string path = (dir_ / "shot.png").string();
    std::string error;
    ASSERT_TRUE(writePng(s, path, error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 5u);
    // This has to come before the next assignment: until then format tells what the file holds,
    // afterwards what the reader is asked to deliver.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "written without an alpha channel";
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgbBytes(PNG_IMAGE_SIZE(image));
    // A stride of 0 means rows packed without gaps, which the index below counts on: pixel (6, 4)
    // starts at (4 * 7 + 6) * 3 = 102 of 105 bytes.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgbBytes.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const size_t i = size_t(y * s.width() + x) * 3;
            EXPECT_EQ(rgb(rgbBytes[i], rgbBytes[i + 1], rgbBytes[i + 2]), s.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PngFile, UnwritablePathIsReportedNotThrown) {
    const std::string path = (dir_ / "missing" / "shot.png").string();
    std::string error;
    EXPECT_FALSE(writePng(Surface(4, 4), path, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

// /dev/full can be opened but fails each write for want of space, so the error comes after the
// opening. Clearing away unfinished output must not delete the device.
TEST_F(PngFile, FullDiskIsReportedAndTheDeviceLeftAlone) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string error;
    EXPECT_FALSE(writePng(Surface(64, 64, rgb(9, 9, 9)), "/dev/full", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
}  // namespace win16
