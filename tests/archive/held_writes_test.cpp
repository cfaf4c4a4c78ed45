// The writes of one archive change are held in memory and reach the disk in
// one replacement of the file; every other write reaches it as it returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/archive/archive_fixture.h"
#include "tests/file_size_limit.h"

namespace {

const std::string kBefore = "[SETTINGS]\r\nLact=85\r\n[A]\r\n0=1.0\r\n";

class HeldWritesTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        put(kBefore);
    }
    std::string reason() const {
        char text[80];
        GetLastProfileWriteError(text, sizeof text);
        return text;
    }
};

TEST_F(HeldWritesTest, AWriteWithoutAHoldIsOnTheDiskWhenItReturns) {
    ASSERT_TRUE(WritePrivateProfileString("SETTINGS", "Lact", "90", path()));
    EXPECT_EQ(contents(), "[SETTINGS]\r\nLact=90\r\n[A]\r\n0=1.0\r\n");
}

TEST_F(HeldWritesTest, HeldWritesAreReadBackAndReachTheDiskTogetherAtTheFlush) {
    HoldProfileWrites(path());
    ASSERT_TRUE(WritePrivateProfileString("A", "0", "2.0", path()));
    ASSERT_TRUE(WritePrivateProfileString("B", "S", "3.0", path()));
    ASSERT_TRUE(WritePrivateProfileString("SETTINGS", NULL, NULL, path()));
    EXPECT_EQ(read("A", "0"), "2.0");
    EXPECT_EQ(read("B", "S"), "3.0");
    EXPECT_EQ(read("SETTINGS", "Lact"), "<absent>");
    EXPECT_EQ(contents(), kBefore);
    EXPECT_TRUE(WritePrivateProfileString(NULL, NULL, NULL, path()));
    EXPECT_EQ(contents(), "[A]\r\n0=2.0\r\n[B]\r\nS=3.0\r\n");
    // The hold ended: the next write goes to the disk at once.
    ASSERT_TRUE(WritePrivateProfileString("A", "0", "4.0", path()));
    EXPECT_EQ(contents(), "[A]\r\n0=4.0\r\n[B]\r\nS=3.0\r\n");
}

// Either failure leaves the file as it was, and memory with it.
TEST_F(HeldWritesTest, AFailedFlushLeavesTheFileAsItWasAndDropsTheHeldWrites) {
    HoldProfileWrites(path());
    ASSERT_TRUE(WritePrivateProfileString("A", "0", "2.0 e molto di piu", path()));
    BOOL flushed;
    {
        FileSizeLimit limit(kBefore.size());
        flushed = WritePrivateProfileString(NULL, NULL, NULL, path());
    }
    EXPECT_FALSE(flushed);
    EXPECT_EQ(contents(), kBefore);
    EXPECT_EQ(read("A", "0"), "1.0");
    EXPECT_EQ(reason(), "il file ha raggiunto la dimensione massima concessa");
    EXPECT_EQ(std::filesystem::directory_iterator(dir_)->path().filename(), "kalto.db");
}

TEST_F(HeldWritesTest, AFailedHeldWriteFailsTheRestAndTheFlush) {
    HoldProfileWrites(path());
    ASSERT_TRUE(WritePrivateProfileString("A", "0", "2.0", path()));
    EXPECT_FALSE(WritePrivateProfileString("B]", "0", "x", path()));  // no section name holds "]"
    EXPECT_EQ(read("A", "0"), "1.0");
    EXPECT_FALSE(WritePrivateProfileString("A", "1", "3.0", path()));
    EXPECT_FALSE(WritePrivateProfileString(NULL, NULL, NULL, path()));
    EXPECT_EQ(contents(), kBefore);
    ASSERT_TRUE(WritePrivateProfileString("A", "1", "3.0", path()));
    EXPECT_EQ(contents(), kBefore + "1=3.0\r\n");
}

// As in Windows 3.1, turning to another file writes the held one first; a
// flush with nothing held touches nothing.
TEST_F(HeldWritesTest, NamingAnotherFileFlushesTheHeldOne) {
    const std::string other = dir_ + "/altro.ini";
    HoldProfileWrites(path());
    ASSERT_TRUE(WritePrivateProfileString("A", "0", "2.0", path()));
    EXPECT_EQ(contents(), kBefore);
    EXPECT_EQ(GetPrivateProfileInt("X", "y", 7, other.c_str()), 7u);
    EXPECT_EQ(contents(), "[SETTINGS]\r\nLact=85\r\n[A]\r\n0=2.0\r\n");
    const auto stamp = std::filesystem::last_write_time(file_);
    EXPECT_TRUE(WritePrivateProfileString(NULL, NULL, NULL, path()));
    EXPECT_EQ(std::filesystem::last_write_time(file_), stamp);
}

}  // namespace
