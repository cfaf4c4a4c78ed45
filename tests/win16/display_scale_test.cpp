// The SDL driver's choice of a whole factor to enlarge the screen by: from a
// density, from the environment's say, from the X resources, and which of
// them comes first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "win16/drivers/sdl/display_scale.h"

namespace win16 {
namespace {

// One row: a density in dots per inch and the whole factor it must give. The table's steps lie at
// 160, 256 and 352, which are 96 times 1⅔, 2⅔ and 3⅔: a factor is taken from two thirds of the way
// towards it, so 159.9 still gives 1.
struct DpiCase {
    const char* name;
    float dpi;
    int scale;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class ScaleForDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(ScaleForDpi, WholeFactor) { EXPECT_EQ(scaleForDpi(GetParam().dpi), GetParam().scale); }

// Zero, negative, NaN and infinite densities must fall back to 1 and not reach an integer
// conversion as they are; 1200 shows the upper bound, 4, however dense the display.
INSTANTIATE_TEST_SUITE_P(Table, ScaleForDpi,
                         ::testing::Values(DpiCase{"Unknown", 0.0f, 1}, DpiCase{"Negative", -192.0f, 1},
                                           DpiCase{"NotANumber", std::nanf(""), 1},
                                           DpiCase{"Infinite", std::numeric_limits<float>::infinity(), 1},
                                           DpiCase{"Low72", 72.0f, 1}, DpiCase{"Normal96", 96.0f, 1},
                                           DpiCase{"LargeFonts120", 120.0f, 1}, DpiCase{"OneAndAHalf144", 144.0f, 1},
                                           DpiCase{"Dense150", 150.0f, 1}, DpiCase{"JustBelowTwo", 159.9f, 1},
                                           DpiCase{"Two160", 160.0f, 2}, DpiCase{"Double192", 192.0f, 2},
                                           DpiCase{"TwoAndAHalf240", 240.0f, 2}, DpiCase{"JustBelowThree", 255.5f, 2},
                                           DpiCase{"Three256", 256.0f, 3}, DpiCase{"Triple288", 288.0f, 3},
                                           DpiCase{"Four352", 352.0f, 4}, DpiCase{"Quadruple384", 384.0f, 4},
                                           DpiCase{"BeyondTheLargest", 1200.0f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    // Empty when the text gives no usable factor, which is different from a factor of 1: the
    // choice then goes on to the next source.
    std::optional<int> scale;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseScale : public ::testing::TestWithParam<ParseCase> {};

// The whole text has to be one number in range. "2x", "1.5" and " 2" are refused, not read as far
// as they make sense, and "5" is refused, not lowered to 4.
TEST_P(ParseScale, WholeOneToFourOnly) { EXPECT_EQ(parseScale(GetParam().text), GetParam().scale); }

// A null text is what getenv gives for a variable that isn't set, so the parser must take it as
// well as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseScale,
    ::testing::Values(ParseCase{"Unset", nullptr, std::nullopt}, ParseCase{"Empty", "", std::nullopt},
                      ParseCase{"One", "1", 1}, ParseCase{"Two", "2", 2}, ParseCase{"Four", "4", 4},
                      ParseCase{"Zero", "0", std::nullopt}, ParseCase{"Five", "5", std::nullopt},
                      ParseCase{"Negative", "-2", std::nullopt}, ParseCase{"Fraction", "1.5", std::nullopt},
                      ParseCase{"TrailingLetters", "2x", std::nullopt}, ParseCase{"LeadingBlank", " 2", std::nullopt},
                      ParseCase{"TooLongForAnInt", "99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct XftCase {
    const char* name;
    const char* resources;
    // Compared exactly; 96.5 has an exact float value, so the fractional row needs no tolerance.
    std::optional<float> dpi;
};

void PrintTo(const XftCase& c, std::ostream* os) { *os << c.name; }

class XftDpi : public ::testing::TestWithParam<XftCase> {};

TEST_P(XftDpi, ReadFromTheResources) { EXPECT_EQ(xftDpi(GetParam().resources), GetParam().dpi); }

// The name must match in full: "Xft.dpix" and "*dpi" are other entries. Blanks round the name and
// the value and a carriage return are dropped, the last of two entries holds, and a value of zero
// or less or with text after it counts as none.
INSTANTIATE_TEST_SUITE_P(
    Table, XftDpi,
    ::testing::Values(
        XftCase{"NoResources", "", std::nullopt}, XftCase{"Alone", "Xft.dpi:\t192\n", 192.0f},
        XftCase{"AmongOthers", "Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0f},
        XftCase{"NoFinalNewline", "Xcursor.size:\t24\nXft.dpi:\t288", 288.0f},
        XftCase{"Fraction", "Xft.dpi: 96.5\n", 96.5f}, XftCase{"BlanksAround", "Xft.dpi :  192 \r\n", 192.0f},
        XftCase{"LastEntryHolds", "Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0f},
        XftCase{"OtherNamesOnly", "Xft.dpix:\t192\n*dpi:\t192\nXTerm*faceSize: 12\n", std::nullopt},
        XftCase{"NoColon", "Xft.dpi 192\n", std::nullopt}, XftCase{"NotANumber", "Xft.dpi:\tlarge\n", std::nullopt},
        XftCase{"NumberAndText", "Xft.dpi:\t192dpi\n", std::nullopt}, XftCase{"Zero", "Xft.dpi:\t0\n", std::nullopt},
        XftCase{"Negative", "Xft.dpi:\t-192\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    // Filled by position, in the order of precedence the rows check: KALTO_SCALE, GDK_SCALE, the
    // Xft density, the monitor's and the screen's. A new member in the middle would shift the
    // values of the rows.
    ScaleSources sources;
    int scale;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChooseScale : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseScale, FirstSourceThatHasOne) { EXPECT_EQ(chooseScale(GetParam().sources), GetParam().scale); }

// A source that gives 1 still ends the search: an Xft density of 96 wins over a monitor of 192. A
// density of 0 or -1 is passed over instead, so the last row reaches the screen's 192 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseScale,
    ::testing::Values(ChoiceCase{"NothingKnown", {}, 1},
                      ChoiceCase{"KaltoScaleOverAll", {3, 2, 192.0f, 192.0f, 192.0f}, 3},
                      ChoiceCase{"KaltoScaleOneOnADenseDisplay", {1, std::nullopt, 288.0f, 288.0f, 288.0f}, 1},
                      ChoiceCase{"GdkScaleOverDensities", {std::nullopt, 2, 96.0f, 96.0f, 96.0f}, 2},
                      ChoiceCase{"XftSettingOverTheMonitor", {std::nullopt, std::nullopt, 96.0f, 192.0f, 192.0f}, 1},
                      ChoiceCase{"XftDense", {std::nullopt, std::nullopt, 288.0f, 96.0f, std::nullopt}, 3},
                      ChoiceCase{"MonitorOverTheScreen", {std::nullopt, std::nullopt, std::nullopt, 192.0f, 96.0f}, 2},
                      ChoiceCase{"ScreenAlone", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 192.0f}, 2},
                      ChoiceCase{"UnknownDensityIsNoSource", {std::nullopt, std::nullopt, 0.0f, -1.0f, 192.0f}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Off X11 (on Wayland the compositor enlarges the window) only KALTO_SCALE
// is read; GDK_SCALE is the compositor's business there.
class ScaleEnvironment : public ::testing::Test {
protected:
    // The tests change the process's own environment, which later tests in the same run share, so
    // both variables are kept here and put back in TearDown.
    void SetUp() override {
        save("KALTO_SCALE", kalto_);
        save("GDK_SCALE", gdk_);
    }
    void TearDown() override {
        restore("KALTO_SCALE", kalto_);
        restore("GDK_SCALE", gdk_);
    }

private:
    // Copies the text, since the pointer getenv returns may not outlive a later setenv. An unset
    // variable leaves the optional empty.
    static void save(const char* name, std::optional<std::string>& to) {
        if (const char* v = getenv(name)) to = v;
    }
    static void restore(const char* name, const std::optional<std::string>& from) {
        if (from) {
            setenv(name, from->c_str(), 1);
        } else {
            // A variable that was unset must be unset again; setting it to "" would leave it
            // present but empty.
            unsetenv(name);
        }
    }
    std::optional<std::string> kalto_;
    std::optional<std::string> gdk_;
};

TEST_F(ScaleEnvironment, OffX11OnlyKaltoScaleIsRead) {
    setenv("KALTO_SCALE", "3", 1);
    setenv("GDK_SCALE", "2", 1);
    ScaleSources s = readScaleSources(false);
    EXPECT_EQ(s.kaltoScale, 3);
    EXPECT_EQ(s.gdkScale, std::nullopt);
    // With KALTO_SCALE gone, only GDK_SCALE's 2 is left in the environment. The result of 1 proves
    // it isn't used; had it been read, the factor would be 2.
    unsetenv("KALTO_SCALE");
    s = readScaleSources(false);
    EXPECT_EQ(chooseScale(s), 1);
}

// An 8 is a number but above the largest factor, so the source is reported as absent and not as 4.
TEST_F(ScaleEnvironment, AnUnreadableKaltoScaleIsNone) {
    setenv("KALTO_SCALE", "8", 1);
    EXPECT_EQ(readScaleSources(false).kaltoScale, std::nullopt);
}

}  // namespace
}  // namespace win16
