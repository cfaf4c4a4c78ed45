// Starting the layer: what a machine without a usable dialog font gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"

namespace win16 {
namespace {

// With no font to draw dialogs in, the start says so and starts nothing,
// before any window: not later, from inside a paint or a modal loop.
TEST(SystemStart, WithoutADialogFontSaysSoAndStartsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path conf = std::filesystem::temp_directory_path() / "kalto-no-fonts.conf";
    {
        // A fontconfig configuration that knows no font directory at all.
        std::ofstream out(conf);
        out << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    }
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            setenv("HOME", "/nonexistent", 1);  // no font of the user's own either
            std::string why;
            const bool started = System::start(std::make_unique<HeadlessDriver>(), why);
            std::fprintf(stderr, "%s\n", why.c_str());
            std::exit(started || System::running() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "cannot open the dialog font");
    std::filesystem::remove(conf);
}

}  // namespace
}  // namespace win16
