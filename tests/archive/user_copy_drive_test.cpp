// The real program installed in a folder its user may not write: a protector
// added and a default level stored land in the user's own copy under
// ~/.local/share/kalto, the next start finds them there, and kalto-calc
// reads that copy as the program does. Root writes into every folder, so
// tests/archive/data-file-permissions runs these as another user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/archive/drive_run.h"
#include "tests/file_contents.h"
#include "tests/scoped_env.h"
#include "tests/tools/calc/command_output.h"

namespace {

namespace fs = std::filesystem;

// A protector of the packager's, and the default level 80.
const std::string kShipped =
    "[SETTINGS]\r\nLact=80\r\n[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia Spedita\r\n[Cuffia Spedita]\r\n0=20.0\r\n1=21.0\r\n"
    "2=22.0\r\n3=23.0\r\n4=24.0\r\n5=25.0\r\n6=26.0\r\nH=30.0\r\nM=25.0\r\nL=20.0\r\nS=28.0\r\n";

class UserCopyDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
        std::string pattern = ::testing::TempDir() + "/user-copy-drive-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ + "/bin");
    }
    void TearDown() override {
        if (dir_.empty()) return;
        std::error_code ignored;
        fs::permissions(dir_ + "/bin", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::string beside() const { return dir_ + "/bin/kalto.db"; }
    // The program's run sets HOME to the test's folder; XDG_DATA_HOME is unset.
    std::string copy() const { return dir_ + "/.local/share/kalto/kalto.db"; }

    DriveRun drive(const std::string& script) const {
        DriveOptions options;
        options.module = dir_ + "/bin/kalto";
        return runDrive(dir_, script, options);
    }

    std::string dir_;
    ScopedEnv dataHome_{"XDG_DATA_HOME", std::nullopt};
};

// The archive: a protector typed and added; Avanti to the noise data, the
// methods, and the options: 90 stored as the default.
const std::string kAddAndStore =
    std::string(kToTheArchive) +
    "click 8598\ntype 10\nclick 8599\ntype 12\nclick 8600\ntype 18.5\nclick 8601\ntype 24\n"
    "click 8602\ntype 29.5\nclick 8603\ntype 33\nclick 8604\ntype 31.5\nclick 1019\n"
    "type 30\nclick 1020\ntype 22\nclick 1021\ntype 15\nclick 1006\ntype 26\nclick 1022\n"
    "type Tappo Utente\nclick 4110\ndump\nkey alt+v\nkey alt+l\nkey alt+v\nkey alt+z\n"
    "click 1028\nclick 1029\nkey Return\nkey Escape\n";

// The next starts: the archive's list; the options, by way of steps without the archive.
const std::string kLookAtTheArchive = std::string(kToTheArchive) + "dump\nkey Escape\n";
const std::string kLookAtTheOptions =
    "key alt+n\nkey alt+v\nkey alt+n\nkey alt+v\nkey alt+v\nkey alt+l\nkey alt+v\nkey alt+z\ndump\nkey Escape\n"
    "key Escape\n";

TEST_F(UserCopyDriveTest, ChangesLandInTheUsersCopyAndTheNextStartFindsThem) {
    std::ofstream(beside(), std::ios::binary) << kShipped;
    ASSERT_EQ(::chmod((dir_ + "/bin").c_str(), 0555), 0);

    const DriveRun first = drive(kAddAndStore);
    EXPECT_NE(first.transcript.find("items=[\"Cuffia Spedita\",\"Tappo Utente\"]"), std::string::npos)
        << first.transcript;
    EXPECT_EQ(first.transcript.find("msgbox"), std::string::npos) << first.transcript;
    EXPECT_EQ(fileContents(beside()), kShipped);
    const std::optional<std::string> copied = fileContents(copy());
    ASSERT_TRUE(copied) << first.transcript;
    EXPECT_EQ(
        copied->rfind("[SETTINGS]\r\nLact=90\r\n[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia Spedita\r\n2=Tappo Utente\r\n", 0),
        0u)
        << *copied;
    EXPECT_NE(copied->find("[Cuffia Spedita]\r\n0=20.0\r\n"), std::string::npos) << *copied;
    EXPECT_NE(copied->find("[Tappo Utente]\r\n0=10.0\r\n1=12.0\r\n"), std::string::npos) << *copied;

    const DriveRun archive = drive(kLookAtTheArchive);
    EXPECT_NE(archive.transcript.find("items=[\"Cuffia Spedita\",\"Tappo Utente\"]"), std::string::npos)
        << archive.transcript;
    const DriveRun options = drive(kLookAtTheOptions);
    EXPECT_NE(options.transcript.find("1028 radio \"90 dBA\" checked"), std::string::npos) << options.transcript;
    EXPECT_EQ(fileContents(beside()), kShipped);
}

// kalto-calc beside the program, by default on its data file: the user's
// copy, not the packager's file: its protector, and its level 90, by which
// 67 dB(A) at the ear is too much protection (with the packager's 80 it
// would be acceptable).
TEST_F(UserCopyDriveTest, KaltoCalcReadsTheUsersCopy) {
    std::ofstream(beside(), std::ios::binary) << kShipped;
    fs::copy_file(KALTO_CALC_PROGRAM, dir_ + "/bin/kalto-calc");
    ASSERT_EQ(::chmod((dir_ + "/bin").c_str(), 0555), 0);
    fs::create_directories(dir_ + "/.local/share/kalto");
    std::string mine = kShipped;
    mine.replace(mine.find("Cuffia Spedita"), 14, "Cuffia Mia");
    mine.replace(mine.find("[Cuffia Spedita]"), 16, "[Cuffia Mia]");
    mine.replace(mine.find("Lact=80"), 7, "Lact=90");
    std::ofstream(copy(), std::ios::binary) << mine;

    const ScopedEnv home("HOME", dir_);
    const CommandResult run = RunCommand(dir_ + "/bin/kalto-calc --lceq 95 --method snr --format csv", dir_ + "/err");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "noise,protector,method,ear_level,rating\n,Cuffia Mia,snr,67.0,TROPPO ALTA (IPERPROTEZIONE)\n")
        << run.err;
}

}  // namespace
