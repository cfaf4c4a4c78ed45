#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/app/app_fixture.h"

struct PathCase {
    const char* module;
    const char* dataFile;
};

class DataFilePathTest : public AppTest, public ::testing::WithParamInterface<PathCase> {};

// The file name's own extension is replaced; a "." in a directory is never taken.
TEST_P(DataFilePathTest, ReplacesOnlyTheFileNamesExtension) {
    win16::kernel().setModuleFileName(GetParam().module);
    char path[DATA_PATH_LEN];
    std::memset(path, 'x', sizeof path);
    BuildDataFilePath(win16::kernel().instance(), path);
    EXPECT_STREQ(path, GetParam().dataFile);
}

INSTANTIATE_TEST_SUITE_P(Paths, DataFilePathTest,
                         ::testing::Values(PathCase{"C:\\DPI\\PROG.EXE", "C:\\DPI\\PROG.db"},
                                           PathCase{"/home/user/.local/bin/kalto", "/home/user/.local/bin/kalto.db"},
                                           PathCase{"kalto", "kalto.db"},
                                           PathCase{"/opt/kalto-1.2/bin/kalto.bin", "/opt/kalto-1.2/bin/kalto.db"},
                                           PathCase{"/usr/bin/kalto.tar.gz", "/usr/bin/kalto.tar.db"},
                                           PathCase{"/home/user/.kalto", "/home/user/.kalto.db"},
                                           PathCase{"C:\\V1.0\\KALTO", "C:\\V1.0\\KALTO.db"},
                                           PathCase{"/tmp/kalto.", "/tmp/kalto.db"}));

TEST_F(AppTest, AModuleNameTooLongToHoldGivesNoDataFile) {
    win16::kernel().setModuleFileName("/" + std::string(300, 'k'));
    char path[DATA_PATH_LEN];
    BuildDataFilePath(win16::kernel().instance(), path);
    EXPECT_STREQ(path, "");
}

TEST_F(AppTest, ALongPathStillFitsWhenTheExtensionIsReplaced) {
    // 255 characters (all the buffer holds) ending in ".exe": ".db" is shorter.
    std::string module = "/" + std::string(250, 'k') + ".exe";
    win16::kernel().setModuleFileName(module);
    char path[DATA_PATH_LEN];
    BuildDataFilePath(win16::kernel().instance(), path);
    EXPECT_EQ(std::string(path), module.substr(0, module.size() - 4) + ".db");
}

// Paths near DATA_PATH_LEN. A module name of more than DATA_PATH_LEN - 1
// characters can't be held whole, and a data file named after part of it would
// be some other file, often in a parent directory.
struct LongPathCase {
    const char* name;
    std::string module;
    std::string dataFile;  // empty: no data file
};
void PrintTo(const LongPathCase& c, std::ostream* os) { *os << c.name; }

std::string directoryOf(std::size_t length) { return "/" + std::string(length - 2, 'd') + "/"; }

class LongDataFilePathTest : public AppTest, public ::testing::WithParamInterface<LongPathCase> {};

TEST_P(LongDataFilePathTest, GivesTheWholeNamesDataFileOrNone) {
    const LongPathCase& c = GetParam();
    win16::kernel().setModuleFileName(c.module);
    char path[DATA_PATH_LEN];
    std::memset(path, 'x', sizeof path);
    BuildDataFilePath(win16::kernel().instance(), path);
    EXPECT_EQ(std::string(path), c.dataFile);
}

// Run in a process of its own, which has said nothing yet: the note is said once
// per process, however often the path is built, and only when there is no data file.
TEST_P(LongDataFilePathTest, SaysOnceWhenThereIsNoDataFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LongPathCase& c = GetParam();
    const char* note = c.dataFile.empty() ? "^Kalto: [^\n]+\\.\n$" : "^$";
    EXPECT_EXIT(
        {
            win16::kernel().setModuleFileName(c.module);
            char path[DATA_PATH_LEN];
            BuildDataFilePath(win16::kernel().instance(), path);
            BuildDataFilePath(win16::kernel().instance(), path);
            std::exit(std::string(path) == c.dataFile ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), note);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongDataFilePathTest,
    ::testing::Values(
        // 255 characters: the longest name that is held whole.
        LongPathCase{"NameJustFits", directoryOf(246) + "kalto.exe", directoryOf(246) + "kalto.db"},
        // 256 characters: its data file would fit, but the name came back cut.
        LongPathCase{"NameJustOver", directoryOf(247) + "kalto.exe", ""},
        // ".db" after a name of 252 characters fills the buffer exactly.
        LongPathCase{"DataFileJustFits", directoryOf(247) + "kalto", directoryOf(247) + "kalto.db"},
        LongPathCase{"DataFileJustOver", directoryOf(248) + "kalto", ""},
        // Cut inside a directory with a "." in its name: the made-up file would be
        // "/home/user/kalto-1.db".
        LongPathCase{"CutInsideADottedDirectory", "/home/user/kalto-1.2-" + std::string(280, 'd') + "/kalto", ""}),
    [](const auto& info) { return std::string(info.param.name); });
