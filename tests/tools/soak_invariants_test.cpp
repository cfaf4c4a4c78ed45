// The soak's invariants must see what they are there for: a second step
// dialog, a half-filled protector, a data file that is no profile file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/step_fixture.h"
#include "tools/soak/invariants.h"

namespace {

// Feeds file texts and program states to the soak's checks and compares each verdict with the
// expected one. In the table cases the text goes to a temporary file whose path is handed to
// brokenDataFile, where an empty result means the file holds. The last test works on live state:
// it opens and destroys step dialogs, then fills the selected protector bit by bit, so each
// verdict depends on the steps before it.
struct DataFileCase {
    const char* name;
    // A std::string keeps its own length, so a case can carry a NUL byte.
    std::string text;
    bool broken;
};
void PrintTo(const DataFileCase& c, std::ostream* os) { *os << c.name; }

class SoakDataFileTest : public ::testing::TestWithParam<DataFileCase> {};

TEST_P(SoakDataFileTest, TellsAProfileFileFromAnythingElse) {
    const auto path = std::filesystem::temp_directory_path() / ("kalto-soak-" + std::string(GetParam().name) + ".db");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read back.
    std::ofstream(path, std::ios::binary) << GetParam().text;
    EXPECT_EQ(soak::brokenDataFile(path.string()).has_value(), GetParam().broken);
    std::filesystem::remove(path);
}

// In ANulByte, \0005 is the escape \000 and then the digit 5; the length 22 (12 + 6 + 1 + 1 + 2)
// carries the text past the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoakDataFileTest,
    ::testing::Values(DataFileCase{"Empty", "", false},
                      DataFileCase{"Archive",
                                   "[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n\r\n; a note\r\n[Cuffia A]\r\nS=26.0\r\n",
                                   false},
                      DataFileCase{"BlankAndIndented", "  [SETTINGS]\n  Lact=85\n   \n", false},
                      DataFileCase{"ABareLine", "[SETTINGS]\r\nLact 85\r\n", true},
                      DataFileCase{"AnUnclosedSection", "[SETTINGS\r\n", true},
                      DataFileCase{"ANulByte", std::string("[SETTINGS]\r\nLact=8\0005\r\n", 22), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoakDataFile, AMissingFileHolds) { EXPECT_FALSE(soak::brokenDataFile("/nonexistent/kalto.db")); }

TEST_F(StepTest, SoakSeesTwoStepDialogsAndAHalfFilledProtector) {
    EXPECT_FALSE(soak::brokenInvariant("/nonexistent/kalto.db"));
    HWND first = open(1);
    EXPECT_EQ(soak::shownStep(), 1);
    EXPECT_FALSE(soak::brokenInvariant("/nonexistent/kalto.db"));
    HWND second = open(2);
    EXPECT_TRUE(soak::brokenInvariant("/nonexistent/kalto.db"));
    // With both dialogs gone, the verdicts below depend on the protector alone.
    DestroyWindow(second);
    DestroyWindow(first);

    wizard.selectedProtector.SNR = 25;
    EXPECT_TRUE(soak::brokenInvariant("/nonexistent/kalto.db"));
    for (int k = 0; k < PROTECTOR_VALUES; ++k) SetProtectorValue(&wizard.selectedProtector, k, 10 + k);
    EXPECT_TRUE(soak::brokenInvariant("/nonexistent/kalto.db"));  // still no name
    strcpy(wizard.selectedProtector.name, "Cuffia A");
    EXPECT_FALSE(soak::brokenInvariant("/nonexistent/kalto.db"));
}

}  // namespace
