// A profile file in a folder this user may not write, as a program installed
// in /usr/bin has: the reads and writes go to the user's own copy under
// $XDG_DATA_HOME/kalto, the first write takes that copy whole from the file
// beside the program, and the file beside is never changed. Root writes into
// every folder, so tests/archive/data-file-permissions runs these as another
// user; as root they are skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/file_contents.h"
#include "tests/file_size_limit.h"
#include "tests/scoped_env.h"
#include "tests/win16/kernel_test_support.h"
#include "win16/kernel/file_names.h"
#include "win16/kernel/profile.h"
#include "win16/kernel/user_store.h"

namespace win16::test {
namespace {

namespace fs = std::filesystem;

// Drives the profile calls against a throwaway folder tree in which bin stands for the program's
// folder and data for the user's. A test ships a file into bin, takes away the right to write
// there, then reads and writes by the path in bin and compares the bytes, times and folder entries
// on both sides. The fixture restores the rights afterwards, or the tree could not be removed.
// Parametrised tests cover first writes, the place of the copy and failures; the last two tests
// fork children, each with a ProfileStore of its own, to race and to kill first writes.
struct timespec modified(const std::string& path) {
    // Zeroed because the result of stat is not looked at: a missing file gives time 0. The
    // first-write test relies on this when it asks for the time of a file that was not shipped,
    // and then skips the comparison.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

// Nanoseconds count too, so a rewrite with the same bytes within the same second can still be told
// apart.
bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file as a packager ships it: a comment, another program's section, the
// line ends of three editors, a stray CR and no line end at the last line.
const std::string kShipped =
    "; archivio di partenza\r\n[SETTINGS]\r\nLact=80\r\n[ALTRO PROGRAMMA]\nchiave = \"valore\" \n\n"
    "[NOMEDPI]\rUltimo=0\r\n; fine\r";

// The shipped file grown to about that many bytes with long comment lines,
// so that copying it takes a while.
std::string bigShipped(std::size_t bytes) {
    // Ends the last line of kShipped, so that the filler starts on a line of its own. Each filler
    // line is 2 + 1000 + 2 = 1004 bytes, so the text ends at most 1003 bytes over the size asked
    // for.
    std::string text = kShipped + "\r\n";
    while (text.size() < bytes) text += "; " + std::string(1000, 'x') + "\r\n";
    return text;
}

class UserCopyTest : public KernelTest {
protected:
    void SetUp() override {
        // The skip leaves SetUp before the base class is set up and while root_ is still empty,
        // which TearDown looks at.
        if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
        KernelTest::SetUp();
        // mkdtemp replaces the six X in place, so it needs this writable string; root_ takes the
        // name only once the folder exists.
        std::string pattern = ::testing::TempDir() + "/user-copy-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(root_ + "/bin");
        // Only the variable is set. The data folder itself is not made, because the tests check
        // which calls create it.
        data_.emplace("XDG_DATA_HOME", root_ + "/data");
    }
    void TearDown() override {
        // Empty after the skip in SetUp: KernelTest::SetUp did not run then, so its TearDown is
        // left out as well.
        if (root_.empty()) return;
        std::error_code ignored;
        // Removing an entry needs write permission on its folder, and tests leave folders closed.
        // The iterator enters a folder only when it advances, after the loop body has opened that
        // folder.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
        KernelTest::TearDown();
    }

    // Binary mode keeps the mixed line ends as given. The temporary stream closes at the end of
    // the statement, so the bytes are in the file when this returns. A file that does not exist
    // yet has to be shipped before closeFolder.
    void ship(const std::string& text) const { std::ofstream(beside(), std::ios::binary) << text; }
    // 0555 still allows listing and entering the folder but refuses to create, rename or remove
    // names in it. The mode of the file inside is not touched.
    void closeFolder() const { ASSERT_EQ(::chmod((root_ + "/bin").c_str(), 0555), 0); }

    // The path the tests hand to every profile call; copy() serves only to check where the data
    // went.
    std::string beside() const { return root_ + "/bin/kalto.db"; }
    std::string copy() const { return root_ + "/data/kalto/kalto.db"; }

    // Also checks that the returned count is the length of the path without its terminator.
    static std::string inUse(const std::string& path) {
        char text[512];
        const int n = GetProfileFileInUse(path.c_str(), text, sizeof(text));
        EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
        return text;
    }
    static std::string reason() {
        char text[80];
        GetLastProfileWriteError(text, sizeof(text));
        return text;
    }
    // The default 85 is a value that no shipped or written text holds, so a result of 85 means the
    // key was not found.
    static UINT lact(const std::string& path) { return GetPrivateProfileInt("SETTINGS", "Lact", 85, path.c_str()); }
    // A folder that is missing or cannot be read gives an empty set, not an error. An expectation
    // of "empty" therefore also passes when the folder was never made.
    std::set<std::string> entries(const std::string& folder) const {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(folder, ignored)) names.insert(e.path().filename().string());
        return names;
    }

    // Empty until SetUp has made the folder.
    std::string root_;
    // Optional because its value needs root_, which is known only in SetUp.
    std::optional<ScopedEnv> data_;
};

struct FirstWriteCase {
    const char* name;
    std::optional<std::string> shipped;  // the file beside the program
    bool writableFolder;
    UINT readBefore;                         // Lact before the write
    std::optional<std::string> besideAfter;  // null: absent
    std::optional<std::string> copyAfter;    // null: no copy
    // True where there is no file beside and none can be made there: the copy's path is then
    // reported before the copy exists.
    bool inUseIsCopyBefore;
};
// Found by GoogleTest when it prints a parameter, so that a failure shows the case's name and not
// the raw bytes of the struct.
void PrintTo(const FirstWriteCase& c, std::ostream* os) { *os << c.name; }

class UserCopyFirstWriteTest : public UserCopyTest, public ::testing::WithParamInterface<FirstWriteCase> {};

TEST_P(UserCopyFirstWriteTest, ReadsTheFileBesideUntilTheFirstWriteCopiesItWhole) {
    const FirstWriteCase& c = GetParam();
    if (c.shipped) ship(*c.shipped);
    if (!c.writableFolder) closeFolder();
    const struct timespec shippedTime = modified(beside());

    // The reads come before the write on purpose: together they must leave no data folder behind.
    EXPECT_EQ(lact(beside()), c.readBefore);
    EXPECT_EQ(inUse(beside()), c.inUseIsCopyBefore ? copy() : beside());
    EXPECT_FALSE(fs::exists(root_ + "/data")) << "a read made the user's folder";

    ASSERT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "90", beside().c_str()), 1) << reason();

    // The contents are compared as optionals, so an expected nullopt demands that the file is
    // absent.
    EXPECT_EQ(fileContents(beside()), c.besideAfter);
    EXPECT_EQ(fileContents(copy()), c.copyAfter);
    // In a writable folder the file beside is the one rewritten, so its time may change; without a
    // shipped file there is no time to compare.
    if (c.shipped && !c.writableFolder) {
        EXPECT_TRUE(sameTime(modified(beside()), shippedTime));
    }
    // Asked by the same path as before the write: 90 has to come back whichever of the two files
    // now holds it.
    EXPECT_EQ(lact(beside()), 90u);
    EXPECT_EQ(inUse(beside()), c.copyAfter ? copy() : beside());
    if (c.copyAfter) {
        // Comparing the whole set, not just looking for kalto.db, is what catches a leftover.
        EXPECT_EQ(entries(root_ + "/data/kalto"), std::set<std::string>{"kalto.db"}) << "a temporary file was left";
        EXPECT_EQ(fs::status(root_ + "/data/kalto").permissions(), fs::perms::owner_all);
        EXPECT_EQ(fs::status(root_ + "/data").permissions(), fs::perms::owner_all);
    } else {
        EXPECT_FALSE(fs::exists(root_ + "/data"));
    }
}

// With kShipped only the 80 turns into 90, and every other byte, the stray CR included, stays. The
// file with a byte order mark has no [SETTINGS], so Lact reads 85 and the section is added at the
// end with the bare LF that file uses; a file made from nothing gets CR LF.
INSTANTIATE_TEST_SUITE_P(
    UserCopy, UserCopyFirstWriteTest,
    ::testing::Values(
        FirstWriteCase{"WritableFolderKeepsTheFileBeside", "[SETTINGS]\r\nLact=80\r\n", true, 80,
                       "[SETTINGS]\r\nLact=90\r\n", std::nullopt, false},
        FirstWriteCase{"UnwritableFolderWithoutAFile", std::nullopt, false, 85, std::nullopt,
                       "[SETTINGS]\r\nLact=90\r\n", true},
        FirstWriteCase{"UnwritableFolderWithAFile", kShipped, false, 80, kShipped,
                       "; archivio di partenza\r\n[SETTINGS]\r\nLact=90\r\n[ALTRO PROGRAMMA]\nchiave = \"valore\" "
                       "\n\n[NOMEDPI]\rUltimo=0\r\n; fine\r",
                       false},
        FirstWriteCase{"UnwritableFolderWithAByteOrderMarkAndNoSettings", "\xEF\xBB\xBF[NOMEDPI]\nUltimo=0\n", false,
                       85, "\xEF\xBB\xBF[NOMEDPI]\nUltimo=0\n",
                       "\xEF\xBB\xBF[NOMEDPI]\nUltimo=0\n[SETTINGS]\nLact=90\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserCopyTest, TheCopyIsWhatEveryLaterReadAndWriteUses) {
    ship(kShipped);
    closeFolder();
    // Writes to another section, so that the copy keeps the Lact=80 it took from the first file.
    ASSERT_EQ(WritePrivateProfileString("ALTRO PROGRAMMA", "nuova", "1", beside().c_str()), 1) << reason();
    // The file beside may change under the user (a new package): the copy is theirs.
    ASSERT_EQ(::chmod((root_ + "/bin").c_str(), 0755), 0);
    // A third value tells the sources apart: 70 would be the new file beside, 80 is the copy, 85
    // is neither.
    ship("[SETTINGS]\r\nLact=70\r\n");
    closeFolder();
    EXPECT_EQ(lact(beside()), 80u);  // the copy's, taken from the first file
    // A NULL value deletes the key, here from the copy.
    ASSERT_EQ(WritePrivateProfileString("SETTINGS", "Lact", NULL, beside().c_str()), 1) << reason();
    // 85 and not 70: a key missing from the copy is not looked up in the file beside.
    EXPECT_EQ(lact(beside()), 85u);
    EXPECT_EQ(fileContents(beside()), "[SETTINGS]\r\nLact=70\r\n");
    char value[8];
    // The file has the value in quotes with a space after them; the read gives it back without
    // either.
    GetPrivateProfileString("ALTRO PROGRAMMA", "chiave", "", value, sizeof(value), beside().c_str());
    EXPECT_STREQ(value, "valore");
}

TEST_F(UserCopyTest, HeldWritesReachTheCopyInOneReplacement) {
    ship(kShipped);
    closeFolder();
    HoldProfileWrites(beside().c_str());
    // A held write reports success although nothing is on disk yet; a failure would show only at
    // the flush.
    ASSERT_EQ(WritePrivateProfileString("NOMEDPI", "Ultimo", "1", beside().c_str()), 1);
    ASSERT_EQ(WritePrivateProfileString("NOMEDPI", "1", "Cuffia", beside().c_str()), 1);
    EXPECT_FALSE(fs::exists(copy())) << "a held write reached the disk";
    EXPECT_EQ(fileContents(beside()), kShipped);
    // The call with all names NULL writes out what was held for this file.
    ASSERT_EQ(WritePrivateProfileString(NULL, NULL, NULL, beside().c_str()), 1) << reason();
    const std::optional<std::string> copied = fileContents(copy());
    ASSERT_TRUE(copied);
    // The new key goes after the last key of its section and before the closing comment, which
    // keeps its stray CR.
    EXPECT_NE(copied->find("Ultimo=1\r\n1=Cuffia\r\n; fine\r"), std::string::npos) << *copied;
    EXPECT_NE(copied->find("[ALTRO PROGRAMMA]\nchiave = \"valore\" \n\n"), std::string::npos) << *copied;
    EXPECT_EQ(fileContents(beside()), kShipped);
}

TEST_F(UserCopyTest, AWriteThatChangesNothingMakesNoCopy) {
    ship(kShipped);
    closeFolder();
    // Deleting a key that is not there counts as success, yet it must not be what creates the
    // copy.
    EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Assente", NULL, beside().c_str()), 1);
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_EQ(inUse(beside()), beside());
}

// Where the user's folder lies, by the environment.
struct PlaceCase {
    const char* name;
    std::optional<std::string> dataHome;  // XDG_DATA_HOME, under the test's folder when not absolute
    std::string folder;                   // the user's folder, under the test's folder
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class UserCopyPlaceTest : public UserCopyTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(UserCopyPlaceTest, TheCopyGoesWhereTheEnvironmentSays) {
    const PlaceCase& c = GetParam();
    // Set in every case, so that the fallback to .local/share also lands inside the test's folder.
    const ScopedEnv home("HOME", root_ + "/home");
    // Replaces the fixture's value for this test. An absolute path is put under root_, so that
    // nothing is written outside it; a relative one goes in unchanged, and nullopt stays nullopt.
    const ScopedEnv dataHome("XDG_DATA_HOME",
                             c.dataHome && c.dataHome->front() == '/' ? root_ + *c.dataHome : c.dataHome);
    // Nothing was shipped, so the copy starts out empty and its whole text can be compared below.
    closeFolder();
    ASSERT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "90", beside().c_str()), 1) << reason();
    const std::string expected = root_ + c.folder + "/kalto.db";
    EXPECT_EQ(fileContents(expected), "[SETTINGS]\r\nLact=90\r\n");
    // The layer's spelling of the file in use: Windows-1252, or an alias
    // where the page lacks a character of the home's name.
    EXPECT_EQ(fs::path(win16::systemPath(inUse(beside()))).lexically_normal(), fs::path(expected).lexically_normal());
    EXPECT_EQ(fs::status(root_ + c.folder).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(root_ + "/bin/relative")) << "a relative XDG_DATA_HOME was taken";
}

// The last name is split before its d because a hex escape takes in every hex digit that follows:
// \xB3d would be read as a single escape.
INSTANTIATE_TEST_SUITE_P(UserCopy, UserCopyPlaceTest,
                         ::testing::Values(PlaceCase{"DataHomeAbsolute", "/xdg", "/xdg/kalto"},
                                           PlaceCase{"DataHomeRelative", "relative", "/home/.local/share/kalto"},
                                           PlaceCase{"DataHomeEmpty", "", "/home/.local/share/kalto"},
                                           PlaceCase{"DataHomeUnset", std::nullopt, "/home/.local/share/kalto"},
                                           // "città" and "Łódź", as the system spells them (UTF-8)
                                           PlaceCase{"DataHomeAccented", "/citt\xC3\xA0", "/citt\xC3\xA0/kalto"},
                                           PlaceCase{"DataHomeBeyondThePage",
                                                     "/\xC5\x81\xC3\xB3"
                                                     "d\xC5\xBA",
                                                     "/\xC5\x81\xC3\xB3"
                                                     "d\xC5\xBA/kalto"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What keeps the first copy from being made, and the reason the write gives.
struct FailureCase {
    const char* name;
    // Runs after the file is shipped and the folder closed, and gets root_.
    std::function<void(const std::string& root)> make;
    std::string reason;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class UserCopyFailureTest : public UserCopyTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UserCopyFailureTest, TheWriteFailsWithItsReasonAndChangesNothing) {
    ship(kShipped);
    const struct timespec shippedTime = modified(beside());
    closeFolder();
    // Has to follow closeFolder, since one of the cases changes the rights of the bin folder and
    // its file again.
    GetParam().make(root_);
    // Read after the obstacle is in place and compared with a later read, because a fixed 80 could
    // not be expected where the file beside is unreadable.
    const UINT before = lact(beside());

    EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "90", beside().c_str()), 0);
    EXPECT_EQ(reason(), GetParam().reason);
    // Changing permissions does not alter the modification time, so the time taken before make
    // still holds.
    EXPECT_TRUE(sameTime(modified(beside()), shippedTime));
    // The size stands in for the contents here, as one case leaves the file unreadable to this
    // user too; asking for the size needs no read permission on the file.
    EXPECT_EQ(fs::file_size(beside()), kShipped.size());
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_EQ(lact(beside()), before);
    // The same failure by way of held writes: the flush is the call that must return 0 and give
    // the reason.
    HoldProfileWrites(beside().c_str());
    WritePrivateProfileString("SETTINGS", "Lact", "90", beside().c_str());
    EXPECT_EQ(WritePrivateProfileString(NULL, NULL, NULL, beside().c_str()), 0);
    EXPECT_EQ(reason(), GetParam().reason);
    EXPECT_FALSE(fs::exists(copy()));
    // The user's folder may exist after a failed write, but no temporary file may remain in it.
    if (fs::exists(root_ + "/data/kalto")) {
        EXPECT_TRUE(entries(root_ + "/data/kalto").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    UserCopy, UserCopyFailureTest,
    ::testing::Values(FailureCase{"DataHomeIsAFile", [](const std::string& r) { std::ofstream(r + "/data") << "x"; },
                                  "la cartella non esiste"},
                      FailureCase{"DataHomeReadOnly",
                                  [](const std::string& r) {
                                      fs::create_directory(r + "/data");
                                      // Replaces the mode with 0500: the folder can be entered and
                                      // listed, but kalto cannot be created in it.
                                      fs::permissions(r + "/data", fs::perms::owner_read | fs::perms::owner_exec);
                                  },
                                  "permesso negato"},
                      FailureCase{"FileBesideUnreadable",
                                  [](const std::string& r) {
                                      fs::permissions(r + "/bin", fs::perms::owner_all, fs::perm_options::add);
                                      // Leaves mode 0200, so the file that the copy would be taken
                                      // from cannot be opened for reading.
                                      fs::permissions(r + "/bin/kalto.db", fs::perms::owner_write);
                                      // Back to 0555: the line before last made it 0755, and this
                                      // takes the owner's write bit away again.
                                      fs::permissions(r + "/bin", fs::perms::owner_write, fs::perm_options::remove);
                                  },
                                  "permesso negato"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserCopyTest, ADiskThatFillsDuringTheCopyLeavesNoCopy) {
    const std::string big = bigShipped(64 * 1024);
    ship(big);
    closeFolder();
    {
        // A quarter of the file's 64 KiB, so the limit is met partway through the copy. The block
        // ends the limit before the checks run.
        const FileSizeLimit limit(16 * 1024);
        EXPECT_EQ(WritePrivateProfileString("SETTINGS", "Lact", "90", beside().c_str()), 0);
    }
    EXPECT_EQ(reason(), "il file ha raggiunto la dimensione massima concessa");
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_TRUE(entries(root_ + "/data/kalto").empty()) << "a temporary file was left";
    EXPECT_EQ(fileContents(beside()), big);
}

// ---- other processes ----------------------------------------------------------

// Two processes' first writes at the same moment: the copy is made once and
// holds both writes.
TEST_F(UserCopyTest, TwoFirstWritesAtOnceLoseNeitherTheCopyNorAWrite) {
    ship(kShipped);
    closeFolder();
    // Repeated because a single round may happen to run the two writes one after the other.
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Without this, later rounds would find the copy in place and there would be no first
        // write to race for.
        fs::remove_all(root_ + "/data");
        int start[2];
        // A starting gate: both children wait in read until the parent has forked them both and
        // writes.
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 2; i++) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char go;
                // Each child takes one byte. Having closed its own writing end, it does not hold
                // the pipe open itself.
                if (::read(start[0], &go, 1) != 1) ::_exit(2);
                // A new store in each child, so the two can coordinate only through the file
                // system. _exit leaves out the exit handlers and buffered output inherited from
                // the test process.
                ProfileStore store;
                ::_exit(store.writeString("SETTINGS", "Scrittore" + std::to_string(i), "1", beside()) ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        // Two bytes, one for each child, release both with a single write.
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::optional<std::string> copied = fileContents(copy());
        ASSERT_TRUE(copied);
        // The shipped text must be there around both new keys: a second copy taken over the first
        // would lose one writer's key.
        EXPECT_NE(copied->find("[SETTINGS]\r\nLact=80\r\n"), std::string::npos) << *copied;
        EXPECT_NE(copied->find("Scrittore0=1\r\n"), std::string::npos) << *copied;
        EXPECT_NE(copied->find("Scrittore1=1\r\n"), std::string::npos) << *copied;
        EXPECT_NE(copied->find("[ALTRO PROGRAMMA]\nchiave = \"valore\" \n\n[NOMEDPI]\rUltimo=0\r\n; fine\r"),
                  std::string::npos)
            << *copied;
        EXPECT_EQ(entries(root_ + "/data/kalto"), std::set<std::string>{"kalto.db"});
    }
    EXPECT_EQ(fileContents(beside()), kShipped);
}

// A process killed at a random moment of its first write leaves no copy, the
// copy as it was taken, or the copy with the write; never a part of either.
TEST_F(UserCopyTest, AKillDuringTheFirstCopyLeavesNoCopyOrAWholeOne) {
    const std::string big = bigShipped(2 * 1024 * 1024);
    ship(big);
    closeFolder();
    std::string written = big;
    // 7 is the length of "Lact=80"; the replacement is as long, so the expected text differs from
    // big in one byte.
    written.replace(written.find("Lact=80"), 7, "Lact=90");

    // Returns only in the parent, with the child's id; the child ends in _exit.
    const auto firstWrite = [this] {
        const pid_t child = ::fork();
        if (child == 0) {
            ProfileStore store;
            ::_exit(store.writeString("SETTINGS", "Lact", "90", beside()) ? 0 : 1);
        }
        return child;
    };
    // How long a whole first write takes here: the kills fall within it.
    const auto began = std::chrono::steady_clock::now();
    const pid_t whole = firstWrite();
    ASSERT_GT(whole, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(whole, &status, 0), whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    ASSERT_EQ(fileContents(copy()), written);

    // The seed is fixed, but the range is the time measured above, so the moments of the kills
    // still differ from run to run.
    std::mt19937 random(20260102);
    std::uniform_int_distribution<long> at(0, span.count());
    for (int round = 0; round < 30; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(root_ + "/data");
        const pid_t child = firstWrite();
        ASSERT_GT(child, 0);
        ::usleep(static_cast<useconds_t>(at(random)));
        ::kill(child, SIGKILL);
        // Waits until the child is gone, so that nothing writes while the copy is read. Its status
        // is not checked, since it may have finished before the kill.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::optional<std::string> copied = fileContents(copy());
        if (copied) {
            EXPECT_TRUE(*copied == big || *copied == written) << "a copy of " << copied->size() << " bytes";
        }
        // What the kill left does not stand in the way of the next first write.
        ProfileStore store;
        // Run in the test process over whatever the kill left. From no copy, a plain copy or a
        // finished one, the result must be the same text.
        EXPECT_TRUE(store.writeString("SETTINGS", "Lact", "90", beside()));
        EXPECT_EQ(fileContents(copy()), written);
    }
    EXPECT_EQ(fileContents(beside()), big);
}

}  // namespace
}  // namespace win16::test
