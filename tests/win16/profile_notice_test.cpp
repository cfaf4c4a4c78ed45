// A profile file that can't be written: WritePrivateProfileString fails as
// Windows' does, the file keeps what it held, and the layer shows nothing
// and prints nothing: the application tells the user, and asks
// GetLastProfileWriteError for the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/scoped_env.h"
#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

namespace fs = std::filesystem;

// Makes profile writes fail, or land in another folder, and checks that nothing shows on the
// screen or the standard error. The fixture installs a BoxRecorder as the layer's observer, so a
// message box that opened would be found in its list. write() makes one WritePrivateProfileString
// call and returns the result with the captured standard error; reason() fetches the text kept for
// the application. A test sets its obstacle up first, writes, then compares the result, the reason
// and what the directory holds.
struct Box {
    std::string caption, text;
    UINT style = 0;
};

class BoxRecorder : public Observer {
public:
    std::vector<Box> boxes;
    void messageBoxOpened(HWND, const std::string& caption, const std::string& text, UINT style) override {
        boxes.push_back({caption, text, style});
    }
};

class ProfileNoticeTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        std::string pattern = ::testing::TempDir() + "/profile-failure-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        user().setObserver(&recorder_);
    }
    void TearDown() override {
        // recorder_ is part of the fixture and is destroyed with it, so the layer has to let go of
        // the pointer first.
        user().setObserver(nullptr);
        std::error_code ignored;
        // A test may have taken away the right to write to the directory, and without it the
        // entries can't be removed.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        LayerTest::TearDown();
    }

    std::string file() const { return dir_ + "/" + name_; }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes once; gives the function's result and what went to the
    // standard error. A box that opened would wait for input the test does
    // not give, and fail it.
    std::pair<BOOL, std::string> write(const char* key, const char* value) {
        ::testing::internal::CaptureStderr();
        const BOOL ok = WritePrivateProfileString("SETTINGS", key, value, file().c_str());
        // Fetching the text also ends the capture, so each CaptureStderr needs this call before
        // the next one starts.
        return {ok, ::testing::internal::GetCapturedStderr()};
    }

    static std::string reason() {
        char text[80];
        const int n = GetLastProfileWriteError(text, sizeof(text));
        // The returned count leaves out the closing NUL.
        EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
        return text;
    }

    std::string dir_;
    std::string name_ = "kalto.db";
    BoxRecorder recorder_;
};

// What stands in the way of the file, and the reason the box gives.
struct Obstacle {
    const char* name;
    // It may name a folder too, as absent/kalto.db does, so the obstacle can lie in the path
    // rather than at the file.
    const char* file;  // in the test's directory
    std::function<void(const std::string& dir)> make;
    std::string reason;
};

class ProfileNoticeObstacleTest : public ProfileNoticeTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ProfileNoticeObstacleTest, FailsSilentlyAndKeepsTheReasonForTheApplication) {
    name_ = GetParam().file;
    GetParam().make(dir_);
    // Taken once the obstacle is there, so the comparison below shows what the failed writes
    // added; other.ini is written after it.
    const std::set<std::string> before = entries();

    const auto [ok, err] = write("Lact", "85");
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(recorder_.boxes.empty());
    EXPECT_EQ(reason(), GetParam().reason);

    const auto [again, errAgain] = write("Lact", "90");
    EXPECT_EQ(again, 0);
    EXPECT_EQ(errAgain, "");
    EXPECT_TRUE(recorder_.boxes.empty());
    EXPECT_EQ(entries(), before);  // no temporary file left behind

    // A write that succeeds afterwards, elsewhere, leaves the reason as it was.
    const std::string other = dir_ + "/other.ini";
    EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "85", other.c_str()), 1);
    EXPECT_EQ(reason(), GetParam().reason);
}

// FolderMissing makes nothing, and FolderIsAFile puts a regular file where a folder is needed. The
// system tells these apart, as ENOENT and ENOTDIR, but the same words are expected for both.
INSTANTIATE_TEST_SUITE_P(Obstacles, ProfileNoticeObstacleTest,
                         ::testing::Values(Obstacle{"DirectoryInTheWay", "kalto.db",
                                                    [](const std::string& d) { fs::create_directory(d + "/kalto.db"); },
                                                    "al posto del file c'è una cartella"_cp},
                                           Obstacle{"FolderMissing", "absent/kalto.db", [](const std::string&) {},
                                                    "la cartella non esiste"},
                                           Obstacle{"FolderIsAFile", "plain/kalto.db",
                                                    [](const std::string& d) { std::ofstream(d + "/plain") << "x"; },
                                                    "la cartella non esiste"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileNoticeTest, ReadOnlyFolderKeepsTheFileWholeAndShowsNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder all the same";
    std::ofstream(file(), std::ios::binary) << "[SETTINGS]\r\nLact=80\r\n";
    // Read and execute remain, so the folder can be listed and its file opened, but no entry can
    // be created or replaced in it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // The write goes to the user's own copy, kept here for the test.
    std::string data = ::testing::TempDir() + "/profile-user-data-XXXXXX";
    ASSERT_NE(::mkdtemp(data.data()), nullptr);
    const ScopedEnv dataHome("XDG_DATA_HOME", data);

    const auto [ok, err] = write("Lact", "85");
    EXPECT_EQ(ok, 1) << reason();
    EXPECT_EQ(err, "");
    EXPECT_TRUE(recorder_.boxes.empty());
    // The original still says 80 while the user's copy, checked below, has 85.
    EXPECT_EQ(contents(file()), "[SETTINGS]\r\nLact=80\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"kalto.db"});
    EXPECT_EQ(contents(data + "/kalto/kalto.db"), "[SETTINGS]\r\nLact=85\r\n");
    // This directory lies outside dir_, so TearDown would leave it behind.
    fs::remove_all(data);
}

TEST_F(ProfileNoticeTest, WhatTheSyntaxCannotHoldFailsWithoutAReasonOfTheDisk) {
    // Stored, this would be the line "Chiave=con uguale=1", which reads back as a key named
    // Chiave. The write is refused with 0, and the reason stays empty because nothing on the disk
    // failed.
    const auto [refused, quiet] = write("Chiave=con uguale", "1");
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(reason(), "");

    fs::create_directory(file());
    const auto [ok, err] = write("Lact", "85");
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(reason(), "al posto del file c'è una cartella"_cp);
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(ProfileNoticeTest, WritesThatSucceedTellNothing) {
    const auto [ok, err] = write("Lact", "85");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(recorder_.boxes.empty());
    // There was no file before, so this one write made it, section header included.
    EXPECT_EQ(contents(file()), "[SETTINGS]\r\nLact=85\r\n");
}

TEST_F(ProfileNoticeTest, AReasonIsCutToTheBuffer) {
    fs::create_directory(file());
    write("Lact", "85");
    char text[6];
    // Six bytes hold five characters and the NUL, and the result counts what fitted, not the full
    // length. With a size of 0 not even the NUL fits, and the result is 0.
    EXPECT_EQ(GetLastProfileWriteError(text, sizeof(text)), 5);
    EXPECT_EQ(std::string(text), "al po");
    EXPECT_EQ(GetLastProfileWriteError(text, 0), 0);
}

}  // namespace
}  // namespace win16::test
