// A protector's section may hold more than its eleven values: keys that
// another program or the user put there. A change keeps them; only a
// deletion takes the section away.
#include <gtest/gtest.h>

#include <string>

#include "tests/archive/archive_fixture.h"
#include "tests/file_size_limit.h"

namespace {

// Cuffia A with a note before its values, a comment and a quoted note among
// them, and an empty-named key, between the index and the action level.
const std::string kIndex = "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia A\r\n2=Tappo B\r\n";
const std::string kCuffia =
    "[Cuffia A]\r\nNote=modello 2019\r\n0=20.0\r\n1=21.0\r\n2=22.0\r\n; misurato in laboratorio\r\n3=23.0\r\n"
    "4=24.0\r\n5=25.0\r\n6=26.0\r\nH=30.0\r\nM=25.0\r\nL=20.0\r\nS=28.0\r\nCodice=\"  A-17  \"\r\n=senza nome\r\n";
const std::string kRest = recordSection("Tappo B") + "[SETTINGS]\r\nLact=90\r\n";
const std::string kFile = kIndex + kCuffia + kRest;

LPCSTR kNew[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// The section with the values of kNew in place of the old ones.
std::string withNewValues(std::string section) {
    for (int k = 0; k < PROTECTOR_VALUES; k++) {
        const std::string key = std::string("\r\n") + ProtectorKeys[k] + "=";
        const auto at = section.find(key) + key.size();
        section.replace(at, section.find("\r\n", at) - at, kNew[k]);
    }
    return section;
}

TEST_F(ArchiveTest, AChangeKeepingTheNameWritesTheElevenValuesInPlaceAndKeepsEveryOtherLine) {
    put(kFile);
    EXPECT_TRUE(ReplaceProtector("Cuffia A", "Cuffia A", kNew, path()));
    EXPECT_EQ(contents(), kIndex + withNewValues(kCuffia) + kRest);
}

TEST_F(ArchiveTest, ARenameCarriesTheOtherKeysInTheirOrderButNotTheComment) {
    put(kFile);
    EXPECT_TRUE(ReplaceProtector("Cuffia A", "Cuffia Nuova", kNew, path()));
    EXPECT_EQ(contents(), "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia Nuova\r\n2=Tappo B\r\n" + kRest +
                              "[Cuffia Nuova]\r\nNote=modello 2019\r\n0=1\r\n1=2\r\n2=3\r\n3=4\r\n4=5\r\n5=6\r\n6=7\r\n"
                              "H=8\r\nM=9\r\nL=10\r\nS=11\r\nCodice=\"  A-17  \"\r\n=senza nome\r\n");
    // The values read back as they were, the blanks of the quoted one too.
    EXPECT_EQ(read("Cuffia Nuova", "Note"), "modello 2019");
    EXPECT_EQ(read("Cuffia Nuova", "Codice"), "  A-17  ");
    EXPECT_EQ(read("Cuffia Nuova", ""), "senza nome");
}

// A name that differs only in letter case names the same section: its
// header takes the new spelling, and its keys stay, in their order.
TEST_F(ArchiveTest, ARenameChangingOnlyTheCaseKeepsTheOtherKeys) {
    put(kFile);
    EXPECT_TRUE(ReplaceProtector("Cuffia A", "CUFFIA A", kNew, path()));
    EXPECT_EQ(contents()->find("[Cuffia A]"), std::string::npos);
    EXPECT_EQ(read("CUFFIA A", "Note"), "modello 2019");
    EXPECT_EQ(read("CUFFIA A", "S"), "11");
    EXPECT_EQ(read("NOMEDPI", "1"), "CUFFIA A");
}

// A protector whose section holds values that its index entry lacks: the
// rename writes the missing ones after the keys it carries.
TEST_F(ArchiveTest, ARenameOfASectionWithoutSomeValuesWritesThemAfterTheCarriedKeys) {
    put("[NOMEDPI]\r\nUltimo=1\r\n1=A\r\n[A]\r\nNote=x\r\nS=3\r\n");
    EXPECT_TRUE(ReplaceProtector("A", "B", kNew, path()));
    EXPECT_EQ(contents(),
              "[NOMEDPI]\r\nUltimo=1\r\n1=B\r\n[B]\r\nNote=x\r\nS=11\r\n0=1\r\n1=2\r\n2=3\r\n3=4\r\n4=5\r\n"
              "5=6\r\n6=7\r\nH=8\r\nM=9\r\nL=10\r\n");
}

TEST_F(ArchiveTest, OnlyADeletionRemovesTheSectionWithItsOwnKeys) {
    put(kFile);
    EXPECT_TRUE(DeleteProtector("Cuffia A", path()));
    EXPECT_EQ(contents(), "[NOMEDPI]\r\nUltimo=2\r\n2=Tappo B\r\n" + kRest);
}

// The file may grow by no byte, or by only part of what the change needs:
// whichever write fails, the file reads as before and the foreign keys stay.
struct FailingChange {
    const char* what;
    const char* newName;
};

class ForeignKeysFailTest : public ArchiveTest, public ::testing::WithParamInterface<FailingChange> {};

TEST_P(ForeignKeysFailTest, AChangeThatFailsLeavesTheProtectorWithItsKeys) {
    LPCSTR longer[PROTECTOR_VALUES] = {"101.555", "102.555", "103.555", "104.555", "105.555", "106.555",
                                       "107.555", "108.555", "109.555", "110.555", "111.555"};
    const char* const before[PROTECTOR_VALUES] = {"20.0", "21.0", "22.0", "23.0", "24.0", "25.0",
                                                  "26.0", "30.0", "25.0", "20.0", "28.0"};
    put(kFile);
    // Room for no byte more than the file holds (a disk that held it has
    // room for it again), then for a few more each time, until the change
    // goes through.
    const auto size = std::filesystem::file_size(file_);
    for (std::uintmax_t extra = 0;; extra += 4) {
        put(kFile);
        BOOL changed;
        {
            FileSizeLimit limit(size + extra);
            changed = ReplaceProtector("Cuffia A", GetParam().newName, longer, path());
        }
        const std::string at = std::string(GetParam().what) + " +" + std::to_string(extra);
        // The keys of its own are there, under the name it has now.
        const char* name = changed ? GetParam().newName : "Cuffia A";
        EXPECT_EQ(read(name, "Note"), "modello 2019") << at;
        EXPECT_EQ(read(name, "Codice"), "  A-17  ") << at;
        EXPECT_EQ(read(name, ""), "senza nome") << at;
        if (changed) {
            EXPECT_GT(extra, 0u) << at;
            EXPECT_EQ(read("NOMEDPI", "1"), GetParam().newName) << at;
            for (int k = 0; k < PROTECTOR_VALUES; k++) EXPECT_EQ(read(GetParam().newName, ProtectorKeys[k]), longer[k]);
            break;
        }
        EXPECT_EQ(read("NOMEDPI", "1"), "Cuffia A") << at;
        for (int k = 0; k < PROTECTOR_VALUES; k++)
            EXPECT_EQ(read("Cuffia A", ProtectorKeys[k]), before[k]) << at << " key " << ProtectorKeys[k];
        EXPECT_EQ(listed(), (std::vector<std::string>{"Cuffia A", "Tappo B"})) << at;
        ASSERT_LT(extra, 4096u) << "the change never went through";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ForeignKeysFailTest,
                         ::testing::Values(FailingChange{"same name", "Cuffia A"},
                                           FailingChange{"rename", "Cuffia A con un nome molto lungo"},
                                           FailingChange{"case only", "CUFFIA A"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
