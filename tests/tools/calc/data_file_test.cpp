// The protectors of a data file, read as the program reads its archive.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/calc/protector_source.h"
#include "win16/kernel/kernel_level.h"

namespace {

using kalto_calc::DataFile;
using kalto_calc::InputError;

class DataFileRead : public ::testing::Test {
protected:
    // The data file is read through the profile functions, as kalto-calc
    // reads it: KERNEL alone.
    void SetUp() override {
        win16::Kernel::start();
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-calc-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        win16::Kernel::stop();
    }
    std::string write(const std::string& text) {
        const std::string path = dir_ + "/kalto.db";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string dir_;
};

TEST_F(DataFileRead, ListsTheIndexAsTheArchiveDoes) {
    // A hole (2), an empty entry (4), a name listed twice (5 and 6, one
    // section), a section without an index entry, an entry without a
    // section, a name in Windows-1252, value texts as appends and replaces
    // write them, and one longer than a value text.
    const std::string path = write(
        "[NOMEDPI]\r\nUltimo=7\r\n1=Cuffia A\r\n3=Inserto \xE8\r\n4=\r\n5=Doppio\r\n6=doppio\r\n7=Senza\r\n"
        "[Cuffia A]\r\n0= 8.5\r\n1=12.34\r\n2=18.5\r\n3=24.0\r\n4=29.5\r\n5=33.0\r\n6=31.5\r\nH=30.0\r\nM=22.25\r\n"
        "L=15.0\r\nS=26.0\r\n"
        "[Inserto \xE8]\r\nS=31\r\nH=12.3456789\r\n"
        "[Doppio]\r\nS=20.0\r\n"
        "[Orfano]\r\nS=40.0\r\n"
        "[SETTINGS]\r\nLact=90\r\n");
    DataFile data;
    InputError error;
    ASSERT_TRUE(kalto_calc::ReadDataFile(path, &data, &error)) << error.message();
    EXPECT_DOUBLE_EQ(data.actionLevel, 90);
    ASSERT_EQ(data.protectors.size(), 5u);
    EXPECT_EQ(data.protectors[0].name, "Cuffia A");
    EXPECT_DOUBLE_EQ(data.protectors[0].record.bandAttenuation[0], 8.5);
    EXPECT_DOUBLE_EQ(data.protectors[0].record.bandAttenuation[1], 12.3);  // as the step's field shows it
    EXPECT_DOUBLE_EQ(data.protectors[0].record.M, 22.3);
    EXPECT_DOUBLE_EQ(data.protectors[0].record.SNR, 26);
    EXPECT_EQ(data.protectors[1].name, "Inserto \xC3\xA8");
    EXPECT_DOUBLE_EQ(data.protectors[1].record.SNR, 31);
    EXPECT_DOUBLE_EQ(data.protectors[1].record.H, 12.3);  // its first 7 characters, 12.3456
    EXPECT_DOUBLE_EQ(data.protectors[1].record.M, 0);     // missing
    EXPECT_EQ(data.protectors[2].name, "Doppio");
    EXPECT_EQ(data.protectors[3].name, "doppio");
    EXPECT_DOUBLE_EQ(data.protectors[3].record.SNR, 20);  // sections match without regard to case
    EXPECT_EQ(data.protectors[4].name, "Senza");
    EXPECT_DOUBLE_EQ(data.protectors[4].record.SNR, 0);
}

// The archive reads 64 characters of an index entry: a longer one names
// the protector, and its section, by its start.
TEST_F(DataFileRead, AnEntryPast64CharactersIsCutAsTheArchiveCutsIt) {
    const std::string name64(64, 'A'), name65 = std::string(64, 'B') + "\xE8";
    const std::string path = write("[NOMEDPI]\r\nUltimo=2\r\n1=" + name64 + "\r\n2=" + name65 + "\r\n[" + name64 +
                                   "]\r\nS=25\r\n[" + std::string(64, 'B') + "]\r\nS=30\r\n");
    DataFile data;
    InputError error;
    ASSERT_TRUE(kalto_calc::ReadDataFile(path, &data, &error)) << error.message();
    ASSERT_EQ(data.protectors.size(), 2u);
    EXPECT_EQ(data.protectors[0].name, name64);
    EXPECT_EQ(data.protectors[0].fullName, "");
    EXPECT_DOUBLE_EQ(data.protectors[0].record.SNR, 25);
    EXPECT_EQ(data.protectors[1].name, std::string(64, 'B'));
    EXPECT_EQ(data.protectors[1].fullName, std::string(64, 'B') + "\xC3\xA8");
    EXPECT_DOUBLE_EQ(data.protectors[1].record.SNR, 30);
}

TEST_F(DataFileRead, WithoutLactTheLevelIs85) {
    DataFile data;
    InputError error;
    ASSERT_TRUE(kalto_calc::ReadDataFile(write("[NOMEDPI]\nUltimo=0\n"), &data, &error));
    EXPECT_DOUBLE_EQ(data.actionLevel, 85);
    EXPECT_TRUE(data.protectors.empty());
    EXPECT_DOUBLE_EQ(kalto_calc::ActionLevelOf(dir_ + "/absent.db"), 85);
}

TEST_F(DataFileRead, AMissingFileIsAnError) {
    DataFile data;
    InputError error;
    ASSERT_FALSE(kalto_calc::ReadDataFile(dir_ + "/absent.db", &data, &error));
    EXPECT_EQ(error.message(), dir_ + "/absent.db:1:1: cannot open the data file: No such file or directory");
    ASSERT_FALSE(kalto_calc::ReadDataFile(dir_, &data, &error));
    EXPECT_EQ(error.message(), dir_ + ":1:1: cannot open the data file: Is a directory");
}

TEST(DefaultDataFile, LiesBesideTheProgram) {
    const std::string path = kalto_calc::DefaultDataFile("kalto-calc");
    EXPECT_EQ(std::filesystem::path(path).filename(), "kalto.db");
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
}

}  // namespace
