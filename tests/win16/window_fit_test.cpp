// The SDL driver's window: the program's screen and the client area's place,
// so that the window, frame and all, stands inside the display's usable area.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "win16/drivers/sdl/window_fit.h"

namespace win16 {
namespace {

struct FitCase {
    const char* name;
    DisplayArea usable;
    std::optional<FrameExtents> frame;  // nothing: the window manager hasn't said
    int wished;                         // the factor the desktop's density asks for
    int scale;
    WindowFit fit;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitWindow : public ::testing::TestWithParam<FitCase> {};

constexpr FrameExtents kOpenbox{1, 20, 1, 5};
constexpr FrameExtents kNone{};

TEST_P(FitWindow, TheFrameStaysOnTheDisplay) {
    const FitCase& c = GetParam();
    const int scale = fitScale(c.usable, c.frame, c.wished);
    EXPECT_EQ(scale, c.scale);
    const WindowFit fit = fitWindow(c.usable, c.frame, scale);
    EXPECT_EQ(fit, c.fit) << fit.width << "x" << fit.height << " at " << fit.x << "," << fit.y;
    const FrameExtents f = c.frame.value_or(estimatedFrame(scale));
    EXPECT_GE(fit.x - f.left, c.usable.x);
    EXPECT_GE(fit.y - f.top, c.usable.y) << "the title bar stands above the usable area";
    EXPECT_LE(fit.x + fit.width * scale + f.right, c.usable.x + c.usable.w);
    EXPECT_LE(fit.y + fit.height * scale + f.bottom, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FitWindow,
    ::testing::Values(
        // 800 x 600 at 192 dpi (GDK_SCALE=2): twice 640 x 480 doesn't fit, so
        // 1; a frame of the usual build until the window manager says its own.
        FitCase{"Small800x600Wishing2", {0, 0, 800, 600}, std::nullopt, 2, 1, {792, 566, 4, 30}},
        FitCase{"Small800x600Openbox", {0, 0, 800, 600}, kOpenbox, 2, 1, {798, 575, 1, 20}},
        FitCase{"Small800x600NoWindowManager", {0, 0, 800, 600}, kNone, 1, 1, {800, 600, 0, 0}},
        // A panel of 28 pixels at the top: the logical screen gives way.
        FitCase{"Panel1024x768", {0, 28, 1024, 740}, kOpenbox, 1, 1, {1022, 715, 1, 48}},
        FitCase{"Panel1024x768Estimated", {0, 28, 1024, 740}, std::nullopt, 1, 1, {1016, 706, 4, 58}},
        // 1920 x 1080 at 192 dpi with a panel at the bottom: twice 952 x 492.
        FitCase{"Dense1920x1080", {0, 0, 1920, 1053}, std::nullopt, 2, 2, {952, 492, 8, 60}},
        FitCase{"Dense1920x1080Frame", {0, 0, 1920, 1053}, FrameExtents{2, 40, 2, 2}, 2, 2, {958, 505, 2, 40}},
        // Room to spare: 1024 x 768, centred with its frame.
        FitCase{"Large1280x1024Openbox", {0, 0, 1280, 1024}, kOpenbox, 1, 1, {1024, 768, 128, 135}},
        FitCase{"Large1280x1024NoWindowManager", {0, 0, 1280, 1024}, kNone, 1, 1, {1024, 768, 128, 128}},
        FitCase{"Double2560x1600NoWindowManager", {0, 0, 2560, 1600}, kNone, 2, 2, {1024, 768, 256, 32}},
        FitCase{"Double2560x1600Estimated", {0, 0, 2560, 1600}, std::nullopt, 2, 2, {1024, 766, 256, 60}},
        // A second monitor right of the first.
        FitCase{"SecondMonitor", {1920, 0, 1280, 1024}, kOpenbox, 1, 1, {1024, 768, 2048, 135}},
        // A display smaller than the smallest screen: what there is.
        FitCase{"Tiny600x400", {0, 0, 600, 400}, kOpenbox, 3, 1, {598, 375, 1, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16
