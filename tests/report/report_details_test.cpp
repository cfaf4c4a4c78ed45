// The assessment's details in the data file: only what changed is written,
// in one replacement, an emptied field leaves no key, and what the file held
// besides stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "report/report_details.h"
#include "tests/app/app_fixture.h"

namespace fs = std::filesystem;

namespace {

// One row of the table: the file's bytes beforehand, the four fields to store, and the exact bytes
// expected afterwards. A null after demands that storing made no file at all, which is not the
// same as an empty one.
struct DetailsCase {
    const char* name;
    const char* before;  // the data file before, nullptr: none
    const char *company, *workplace, *assessor, *notes;
    const char* after;  // nullptr: no file
};

// Googletest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const DetailsCase& c, std::ostream* os) { *os << c.name; }

class DetailsStore : public AppTest, public ::testing::WithParamInterface<DetailsCase> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Process id and case name keep parallel runs apart; a folder left behind by a run that
        // broke off is removed before use.
        dir_ = fs::temp_directory_path() / ("kalto-details-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "kalto.db").string();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        AppTest::TearDown();
    }

    fs::path dir_;
    std::string path_;
};

TEST_P(DetailsStore, KeepsWhatChanged) {
    const DetailsCase& c = GetParam();
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before StoreReportDetails opens it.
    if (c.before) std::ofstream(path_, std::ios::binary) << c.before;
    REPORTDETAILS details;
    std::memset(&details, 0, sizeof(details));
    std::strcpy(details.company, c.company);
    std::strcpy(details.workplace, c.workplace);
    std::strcpy(details.assessor, c.assessor);
    std::strcpy(details.notes, c.notes);
    ASSERT_TRUE(StoreReportDetails(path_.c_str(), &details));
    if (!c.after) {
        EXPECT_FALSE(fs::exists(path_)) << "nothing to keep, no file made";
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.after);
    // Not initialised here, so LoadReportDetails has to fill all four fields itself, with an empty
    // string where the file holds no key.
    REPORTDETAILS read;
    LoadReportDetails(path_.c_str(), &read);
    EXPECT_STREQ(read.company, c.company);
    EXPECT_STREQ(read.workplace, c.workplace);
    EXPECT_STREQ(read.assessor, c.assessor);
    EXPECT_STREQ(read.notes, c.notes);
}

// In the third case Azienda is already Rossi and stays, the empty workplace removes Reparto, and
// Valutatore is added at the end of [RAPPORTO]; [NOMEDPI] keeps its bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailsStore,
    ::testing::Values(
        DetailsCase{"AllEmptyWithoutAFile", nullptr, "", "", "", "", nullptr},
        DetailsCase{"TheFirstOnes", nullptr, "Officine Rossi", "", "Ing. Bianchi", "rivedere a marzo",
                    "[RAPPORTO]\r\nAzienda=Officine Rossi\r\nValutatore=Ing. Bianchi\r\nNote=rivedere a marzo\r\n"},
        DetailsCase{"OneChangedOneEmptiedTheArchiveKept",
                    "[NOMEDPI]\r\nUltimo=0\r\n[RAPPORTO]\r\nAzienda=Rossi\r\nReparto=Tornitura\r\n", "Rossi", "",
                    "Bianchi", "", "[NOMEDPI]\r\nUltimo=0\r\n[RAPPORTO]\r\nAzienda=Rossi\r\nValutatore=Bianchi\r\n"}),
    [](const ::testing::TestParamInfo<DetailsCase>& info) { return std::string(info.param.name); });

class DetailsStoreFailure : public AppTest {};

TEST_F(DetailsStoreFailure, SaysSoWhenTheFileCannotBeWritten) {
    REPORTDETAILS details;
    std::memset(&details, 0, sizeof(details));
    std::strcpy(details.company, "Officine Rossi");
    // The parent folder is never created, so the file cannot be made there; storing must return
    // false and not create the path.
    const std::string path =
        (fs::temp_directory_path() / ("kalto-details-missing-" + std::to_string(getpid())) / "kalto.db").string();
    EXPECT_FALSE(StoreReportDetails(path.c_str(), &details));
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
