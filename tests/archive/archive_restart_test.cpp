// What the real program finds when it starts: the temporary files that a
// kill left beside the data file, or beside a report it was saving, go, and
// nothing else does; a second copy, which leaves at once, removes nothing. A
// change the disk can't take leaves the file byte for byte and is told once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "tests/archive/drive_run.h"

namespace {

namespace fs = std::filesystem;

struct LeftFile {
    const char* name;
    bool removed;
};

// The program's own naming exactly: ".kalto.db." and six letters or digits,
// the proposed report's name and ".XXXXXX".
const LeftFile kLeft[] = {
    {".kalto.db.a1B2c3", true},
    {".kalto.db.XXXXXX", true},
    {"kalto-rapporto-20260102-1930.html.Zq9Yx0", true},
    {".kalto.db.a1B2c", false},    // five characters
    {".kalto.db.a1B2c3d", false},  // seven
    {".kalto.db.a1-2c3", false},   // not mkstemp's
    {"kalto.db.a1B2c3", false},    // no leading dot
    {".altro.db.a1B2c3", false},   // another file's
    {".kalto.db", false},
    {"kalto-rapporto-2026012-1930.html.Zq9Yx0", false},
    {"kalto-rapporto-20260102-1930.html", false},  // a report
    {"relazione.html.Zq9Yx0", false},              // a name the user chose: not known
};

class RestartTest : public ArchiveTest {
protected:
    void make(const std::string& name) const { std::ofstream(dir_ + "/" + name) << "x"; }
    bool there(const std::string& name) const {
        struct stat st {};
        return ::lstat((dir_ + "/" + name).c_str(), &st) == 0;
    }
};

TEST_F(RestartTest, TheKillsTemporaryFilesGoAndNothingElse) {
    put("[SETTINGS]\r\nLact=90\r\n");
    for (const LeftFile& f : kLeft) make(f.name);
    // A link of the pattern's name stays, and so does the file it names; so does a folder.
    make("target");
    fs::create_symlink(dir_ + "/target", dir_ + "/.kalto.db.Link00");
    fs::create_directory(dir_ + "/.kalto.db.Dir000");

    // A second copy leaves at once, while the first may be writing them.
    EXPECT_EQ(runDrive(dir_, "", DriveOptions{{}, std::nullopt, true, {}}).status, 0);
    for (const LeftFile& f : kLeft) EXPECT_TRUE(there(f.name)) << f.name;

    EXPECT_EQ(runDrive(dir_, "").status, 3);
    for (const LeftFile& f : kLeft) EXPECT_EQ(there(f.name), !f.removed) << f.name;
    EXPECT_TRUE(there(".kalto.db.Link00"));
    EXPECT_TRUE(there("target"));
    EXPECT_TRUE(there(".kalto.db.Dir000"));
    EXPECT_EQ(contents(), "[SETTINGS]\r\nLact=90\r\n");
}

// A file of CR LF and LF lines on a disk that takes no byte more: a change
// that would make it larger (a longer name) fails whole. Each write used to
// reach the disk, and a failure wrote sections back with the file's first
// line end, larger than they were; now nothing reached the disk before the
// failure, so nothing is written back.
TEST_F(RestartTest, AFullDiskLeavesAFileOfMixedLineEndsByteForByteAndSaysSoOnce) {
    const std::string mixed =
        "[SETTINGS]\r\nLact=85\r\n[NOMEDPI]\nUltimo=2\r\n1=Cuffia A\n2=Tappo B\r\n[Cuffia A]\n0=20.0\n1=21.0\r\n"
        "2=22.0\n3=23.0\n4=24.0\r\n5=25.0\n6=26.0\nH=30.0\r\nM=25.0\nL=20.0\nS=28.0\r\n[Tappo B]\r\n0=25.0\n"
        "1=26.5\r\n2=28.0\r\n3=29.0\n4=32.5\n5=36.0\r\n6=38.0\nH=32.0\nM=28.0\r\nL=26.0\nS=31.0\n";
    struct Change {
        const char* what;
        const char* actions;
    };
    const Change changes[] = {
        {"rename", "key Down\nclick 1022\nkey ctrl+a\ntype Cuffia A con un nome lungo\nclick 4111\nkey s\n"},
        {"longer values",
         "key Down\nclick 1019\nkey ctrl+a\ntype 31.25\nclick 1021\nkey ctrl+a\ntype 20.125\n"
         "click 4111\nkey s\n"},
        {"add", "key Down\nclick 1022\nkey ctrl+a\ntype Nuovo\nclick 4110\n"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        put(mixed);
        DriveOptions full;
        full.fileSizeLimit = mixed.size();
        const DriveRun run = runDrive(dir_, std::string(kToTheArchive) + c.actions + "key Return\ndump\n", full);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(contents(), mixed);
        const std::string box = "msgbox \"Attenzione: impossibile aggiungere - modificare i dati.\"";
        std::size_t count = 0;
        for (auto at = run.transcript.find(box); at != std::string::npos; at = run.transcript.find(box, at + 1))
            count++;
        EXPECT_EQ(count, 1u) << run.transcript;
        EXPECT_NE(run.transcript.find("dimensione massima"), std::string::npos) << run.transcript;
        EXPECT_NE(run.transcript.find("items=[\"Cuffia A\",\"Tappo B\"]"), std::string::npos) << run.transcript;
        EXPECT_EQ(std::vector<std::string>{}, [&] {
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(dir_))
                if (e.path().filename().string().rfind(".kalto.db.", 0) == 0) left.push_back(e.path().filename());
            return left;
        }());
    }
}

}  // namespace
