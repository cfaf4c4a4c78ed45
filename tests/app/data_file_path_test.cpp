#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/app/app_fixture.h"

struct PathCase {
    const char* module;
    const char* dataFile;
};

class DataFilePathTest : public AppTest, public ::testing::WithParamInterface<PathCase> {};

// The file name's own extension is replaced; a "." in a directory is never taken.
TEST_P(DataFilePathTest, ReplacesOnlyTheFileNamesExtension) {
    win16::sys().setModuleFileName(GetParam().module);
    char path[DATA_PATH_LEN];
    std::memset(path, 'x', sizeof path);
    BuildDataFilePath(win16::sys().instance(), path);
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

TEST_F(AppTest, APathWithNoRoomForTheExtensionGivesNoDataFile) {
    win16::sys().setModuleFileName("/" + std::string(300, 'k'));
    char path[DATA_PATH_LEN];
    BuildDataFilePath(win16::sys().instance(), path);
    EXPECT_STREQ(path, "");
}

TEST_F(AppTest, ALongPathStillFitsWhenTheExtensionIsReplaced) {
    // 255 characters (all the buffer holds) ending in ".exe": ".db" is shorter.
    std::string module = "/" + std::string(250, 'k') + ".exe";
    win16::sys().setModuleFileName(module);
    char path[DATA_PATH_LEN];
    BuildDataFilePath(win16::sys().instance(), path);
    EXPECT_EQ(std::string(path), module.substr(0, module.size() - 4) + ".db");
}
