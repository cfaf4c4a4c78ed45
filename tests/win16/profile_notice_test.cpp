// A profile file that can't be written: WritePrivateProfileString fails, the
// file keeps what it held, and the user is told once per run, in a message
// box and on the standard error, with the file's name and the reason.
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

#include "tests/win16/layer_test_support.h"
#include "win16/kernel/codepage.h"

namespace win16::test {
namespace {

namespace fs = std::filesystem;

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
        sys().setObserver(&recorder_);
    }
    void TearDown() override {
        sys().setObserver(nullptr);
        std::error_code ignored;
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

    // Writes once, answering the box (if one opens) with Enter; gives the
    // function's result and what went to the standard error. A box that opens
    // unanswered fails the test: its loop waits for input the test did not give.
    std::pair<BOOL, std::string> write(const char* key, const char* value, bool answer) {
        if (answer) script({[this] { this->key(VK_RETURN); }});
        ::testing::internal::CaptureStderr();
        const BOOL ok = WritePrivateProfileString("SETTINGS", key, value, file().c_str());
        return {ok, ::testing::internal::GetCapturedStderr()};
    }

    // The box's text (Windows-1252); the standard error has it in UTF-8.
    std::string told(const std::string& reason) const {
        return "Impossibile salvare i dati in " + file() + ": " + reason + ".";
    }
    void expectOneBox(const std::string& text) const {
        ASSERT_EQ(recorder_.boxes.size(), 1u);
        EXPECT_EQ(recorder_.boxes[0].caption, "Kalto");
        EXPECT_EQ(recorder_.boxes[0].text, text);
        EXPECT_EQ(recorder_.boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
    }

    std::string dir_;
    std::string name_ = "kalto.db";
    BoxRecorder recorder_;
};

// What stands in the way of the file, and the reason the box gives.
struct Obstacle {
    const char* name;
    const char* file;  // in the test's directory
    std::function<void(const std::string& dir)> make;
    std::string reason;
};

class ProfileNoticeObstacleTest : public ProfileNoticeTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ProfileNoticeObstacleTest, FirstFailureIsToldOnceWithFileAndReason) {
    name_ = GetParam().file;
    GetParam().make(dir_);
    const std::set<std::string> before = entries();

    const auto [ok, err] = write("Lact", "85", true);
    EXPECT_EQ(ok, 0);
    expectOneBox(told(GetParam().reason));
    EXPECT_EQ(err, "kalto: " + cp1252ToUtf8(told(GetParam().reason)) + "\n");
    EXPECT_TRUE(scriptDone());

    // A second failure in the same run says nothing.
    const auto [again, errAgain] = write("Lact", "90", false);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(errAgain, "");
    EXPECT_EQ(entries(), before);  // no temporary file left behind
}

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

TEST_F(ProfileNoticeTest, ReadOnlyFolderKeepsTheFileWholeAndIsToldOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder all the same";
    std::ofstream(file(), std::ios::binary) << "[SETTINGS]\r\nLact=80\r\n";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

    const auto [ok, err] = write("Lact", "85", true);
    EXPECT_EQ(ok, 0);
    expectOneBox(told("permesso negato"));
    EXPECT_EQ(err, "kalto: " + told("permesso negato") + "\n");

    const auto [again, errAgain] = write("Nuovo", "1", false);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(errAgain, "");
    EXPECT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(contents(file()), "[SETTINGS]\r\nLact=80\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"kalto.db"});
}

TEST_F(ProfileNoticeTest, WhatTheSyntaxCannotHoldIsNotToldButALaterDiskFailureIs) {
    const auto [refused, quiet] = write("Chiave=con uguale", "1", false);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(quiet, "");
    EXPECT_TRUE(recorder_.boxes.empty());

    fs::create_directory(file());
    const auto [ok, err] = write("Lact", "85", true);
    EXPECT_EQ(ok, 0);
    expectOneBox(told("al posto del file c'è una cartella"_cp));
}

TEST_F(ProfileNoticeTest, WritesThatSucceedTellNothing) {
    const auto [ok, err] = write("Lact", "85", false);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(recorder_.boxes.empty());
    EXPECT_EQ(contents(file()), "[SETTINGS]\r\nLact=85\r\n");
}

}  // namespace
}  // namespace win16::test
