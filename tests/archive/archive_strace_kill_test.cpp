// The real program killed at each replacement of its data file while the
// archive's dialog adds, changes, renames or deletes a protector: strace
// kills it as it enters its K-th rename, for K = 1, 2, ... until a run gets
// through. Each time the file holds the archive as it was or as it is after
// the change, every listed protector has its eleven values, and the next
// start lists the archive and clears what the kill left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "tests/archive/drive_run.h"

namespace {

// Two protectors; Cuffia A has keys of another program's and a comment.
const std::string kStart =
    "[SETTINGS]\r\nLact=85\r\n[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia A\r\n2=Tappo B\r\n[Cuffia A]\r\nNote=modello 2019\r\n"
    "0=20.0\r\n1=21.0\r\n2=22.0\r\n3=23.0\r\n4=24.0\r\n5=25.0\r\n6=26.0\r\n; misurato\r\nH=30.0\r\nM=25.0\r\nL=20.0\r\n"
    "S=28.0\r\nFornitore=Rossi\r\n[Tappo B]\r\n0=25.0\r\n1=26.5\r\n2=28.0\r\n3=29.0\r\n4=32.5\r\n5=36.0\r\n6=38.0\r\n"
    "H=32.0\r\nM=28.0\r\nL=26.0\r\nS=31.0\r\n";

std::string fillValues() {
    std::string s;
    for (int id : {8598, 8599, 8600, 8601, 8602, 8603, 8604, 1019, 1020, 1021, 1006})
        s += "click " + std::to_string(id) + "\nkey ctrl+a\ntype " + std::to_string(id % 40 + 10) + "\n";
    return s;
}

struct KillCase {
    const char* what;
    std::string actions;  // in the archive, after it opened
    std::vector<std::string> listedAfter;
    const char* keptForeign;  // the section that must keep Cuffia A's own keys afterwards, or null
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class StraceKillTest : public ArchiveTest, public ::testing::WithParamInterface<KillCase> {
protected:
    std::vector<std::string> leftTemporaries() const {
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind(".kalto.db.", 0) == 0) left.push_back(e.path().filename());
        return left;
    }

    // Every listed protector has its eleven values.
    void expectComplete() {
        for (const std::string& name : listed())
            for (LPCSTR key : ProtectorKeys) EXPECT_NE(read(name, key), "<absent>") << name << " " << key;
    }
};

TEST_P(StraceKillTest, EachReplacementKilledLeavesTheArchiveBeforeOrAfterTheChange) {
    if (!straceWorks()) GTEST_SKIP() << "strace can't trace here";
    const KillCase& c = GetParam();
    const std::string script = std::string(kToTheArchive) + c.actions;

    put(kStart);
    const DriveRun whole = runDrive(dir_, script);
    ASSERT_EQ(whole.status, 3) << whole.transcript;
    const std::optional<std::string> after = contents();
    ASSERT_TRUE(after && *after != kStart) << "the change wrote nothing";
    EXPECT_EQ(listed(), c.listedAfter);
    if (c.keptForeign) {
        EXPECT_EQ(read(c.keptForeign, "Note"), "modello 2019");
        EXPECT_EQ(read(c.keptForeign, "Fornitore"), "Rossi");
    }

    int replacements = 0;
    for (int k = 1;; k++) {
        SCOPED_TRACE("killed at rename " + std::to_string(k));
        ASSERT_LE(k, 20) << "the run never got through";
        put(kStart);
        DriveOptions strace;
        strace.wrapper = {"strace",       "-f",        "-qq",
                          "-o",           "/dev/null", "-e",
                          "trace=rename", "-e",        "inject=rename:signal=SIGKILL:when=" + std::to_string(k)};
        const DriveRun run = runDrive(dir_, script, strace);
        const std::optional<std::string> left = contents();
        ASSERT_TRUE(left.has_value());
        EXPECT_TRUE(*left == kStart || *left == *after) << "a change half made:\n" << *left;
        expectComplete();
        if (run.status == 3) {
            EXPECT_EQ(*left, *after);
            break;
        }
        EXPECT_EQ(run.status, 128 + SIGKILL) << run.transcript;
        EXPECT_EQ(*left, kStart) << "killed before its rename, the change can't be on the disk";
        replacements++;

        // The next start lists the archive and removes the kill's temporary file.
        EXPECT_FALSE(leftTemporaries().empty());
        const DriveRun next = runDrive(dir_, std::string(kToTheArchive) + "dump\n");
        EXPECT_EQ(next.status, 3);
        EXPECT_NE(next.transcript.find("items=[\"Cuffia A\",\"Tappo B\"]"), std::string::npos) << next.transcript;
        EXPECT_EQ(leftTemporaries(), std::vector<std::string>{});
        EXPECT_EQ(contents(), kStart);
    }
    // The change reached the disk in one replacement of the file.
    EXPECT_EQ(replacements, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, StraceKillTest,
                         ::testing::Values(KillCase{"Add",
                                                    fillValues() + "click 1022\ntype Inserto C\nclick 4110\n",
                                                    {"Cuffia A", "Tappo B", "Inserto C"},
                                                    "Cuffia A"},
                                           KillCase{"ChangeKeepingForeignKeys",
                                                    "key Down\nclick 1019\nkey ctrl+a\ntype 31\nclick 4111\nkey s\n",
                                                    {"Cuffia A", "Tappo B"},
                                                    "Cuffia A"},
                                           KillCase{
                                               "Rename",
                                               "key Down\nclick 1022\nkey ctrl+a\ntype Cuffia Z\nclick 4111\nkey s\n",
                                               {"Cuffia Z", "Tappo B"},
                                               "Cuffia Z"},
                                           KillCase{"Delete", "key Down\nclick 4112\nkey s\n", {"Tappo B"}, nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
