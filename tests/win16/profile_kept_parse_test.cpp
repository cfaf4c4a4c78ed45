// The store keeps its parse of a file between calls: what could go wrong
// with that is a change on disk going unseen, a write losing another
// process's, the kept document drifting from the file, and held writes lost.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "win16/kernel/profile.h"

namespace {

namespace fs = std::filesystem;
using win16::ProfileDocument;
using win16::ProfileStore;

// Checks a ProfileStore against the real file it reads and writes, then a ProfileDocument against
// its own serialized text. The fixture gives a test its own temporary directory and a path in it;
// put() and contents() go straight to the disk, as another process would, while read() goes
// through a store. The store tests can thus compare what the store answers with the bytes that are
// there. The last test uses no file and drives documents by random changes.
class KeptParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/profile-cache-XXXXXX";
        // mkdtemp replaces the X's in the string it is given, so pattern holds the real name after
        // the call, and dir_ must be taken from it then.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ + "/kalto.db";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void put(const std::string& text) const { std::ofstream(file_, std::ios::binary | std::ios::trunc) << text; }
    std::string contents() const {
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string read(ProfileStore& store, const std::string& file, const char* section, const char* key) {
        std::array<char, 256> buffer{};
        // The default "-" stands for a key that isn't there, which keeps it apart from an empty
        // value. The string is made from the returned length, not by looking for a NUL.
        const int n = store.getString(section, key, "-", buffer.data(), buffer.size(), file);
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }

    std::string dir_;
    std::string file_;
};

struct DiskChange {
    const char* name;
    std::function<void(const std::string& file)> change;
    const char* valueAfter;
};

void PrintTo(const DiskChange& c, std::ostream* os) { *os << c.name; }

class ChangedOnDisk : public KeptParseTest, public ::testing::WithParamInterface<DiskChange> {};

// Without a message loop (kalto-calc) every call must see what another
// process did before it, however the file was changed.
TEST_P(ChangedOnDisk, IsSeenByTheNextCall) {
    put("[A]\r\nk=1\r\n");
    ProfileStore store;
    EXPECT_EQ(read(store, file_, "A", "k"), "1");
    // The second read is where a kept parse can answer. The change comes after it, so a store that
    // relied on what it kept would still say "1".
    EXPECT_EQ(read(store, file_, "A", "k"), "1");
    GetParam().change(file_);
    EXPECT_EQ(read(store, file_, "A", "k"), GetParam().valueAfter);
}

// Opening with in writes over the old 10 bytes without truncating, so neither size nor inode
// tells. The appended section leaves A alone, hence "1"; an empty file and a missing one both read
// as "-".
INSTANTIATE_TEST_SUITE_P(
    Table, ChangedOnDisk,
    ::testing::Values(
        // Same size, within the same tick of the file system's clock: only the text tells.
        DiskChange{"RewrittenInPlaceSameSize",
                   [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::in) << "[A]\r\nk=2\r\n"; },
                   "2"},
        DiskChange{"Appended",
                   [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "[B]\r\nk=3\r\n"; },
                   "1"},
        DiskChange{"ReplacedByRename",
                   [](const std::string& f) {
                       std::ofstream(f + ".new", std::ios::binary) << "[A]\r\nk=4\r\n";
                       // The temporary stream above has closed by now, so the rename puts a
                       // complete file, with another inode, at the path.
                       fs::rename(f + ".new", f);
                   },
                   "4"},
        DiskChange{"Removed", [](const std::string& f) { fs::remove(f); }, "-"},
        DiskChange{"Truncated", [](const std::string& f) { fs::resize_file(f, 0); }, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptParseTest, AChangeAfterAWriteIsSeen) {
    put("[A]\r\nk=1\r\n");
    ProfileStore store;
    ASSERT_TRUE(store.writeString("A", "k", "2", file_));
    EXPECT_EQ(read(store, file_, "A", "k"), "2");
    std::ofstream(file_, std::ios::binary | std::ios::in) << "[A]\r\nk=3\r\n";
    EXPECT_EQ(read(store, file_, "A", "k"), "3");
}

// Two stores are two processes: each write starts from what is on disk.
TEST_F(KeptParseTest, AWriteAfterAnotherProcesssWriteKeepsBoth) {
    put("[A]\r\nk=1\r\n");
    ProfileStore mine, theirs;
    EXPECT_EQ(read(mine, file_, "A", "k"), "1");
    ASSERT_TRUE(theirs.writeString("A", "theirs", "t", file_));
    // mine last read the file before theirs wrote to it; writing from that parse would drop
    // theirs=t.
    ASSERT_TRUE(mine.writeString("A", "mine", "m", file_));
    ASSERT_TRUE(theirs.writeString("B", "theirs", "u", file_));
    ASSERT_TRUE(mine.writeString("A", "k", "2", file_));
    // k changes where it stands, a new key goes to the end of its section, ahead of [B], and a new
    // section to the end of the file.
    EXPECT_EQ(contents(), "[A]\r\nk=2\r\ntheirs=t\r\nmine=m\r\n[B]\r\ntheirs=u\r\n");
    EXPECT_EQ(read(theirs, file_, "A", "mine"), "m");
}

TEST_F(KeptParseTest, HeldWritesReachTheDiskAtTheFlushOnly) {
    put("[A]\r\nk=1\r\n");
    ProfileStore store;
    store.hold(file_);
    ASSERT_TRUE(store.writeString("A", "k", "2", file_));
    ASSERT_TRUE(store.writeString("B", "x", "y", file_));
    EXPECT_EQ(contents(), "[A]\r\nk=1\r\n");
    EXPECT_EQ(read(store, file_, "B", "x"), "y");
    ASSERT_TRUE(store.flush(file_));
    EXPECT_EQ(contents(), "[A]\r\nk=2\r\n[B]\r\nx=y\r\n");
}

TEST_F(KeptParseTest, HeldWritesAreNotLostWhenTheStoreEnds) {
    put("[A]\r\nk=1\r\n");
    {
        // The store ends with this block and no flush was asked, so its destructor has to write
        // what is held.
        ProfileStore store;
        store.hold(file_);
        ASSERT_TRUE(store.writeString("A", "k", "2", file_));
    }
    EXPECT_EQ(contents(), "[A]\r\nk=2\r\n");
}

// Every kind of change, made at random on a document, leaves it answering as
// a fresh parse of its own text does.
TEST(ProfileDocumentChanges, AnswerAsAFreshParseOfTheirText) {
    const std::vector<std::string> sections = {"A", "b", "B", "NOMEDPI", "Dpi 1", "x y"};
    const std::vector<std::string> keys = {"k", "K", "0", "Ultimo", "a b", ""};
    // The starts mix CRLF, LF and lone CR, sections that repeat in another case, a byte-order mark
    // and a last line without an end. The names differ in case, hold spaces or, for one key, are
    // empty.
    const std::vector<std::string> starts = {"", "[A]\r\nk=1\r\n", "[A]\nk=1\n[B]\nk=2\n[a]\nK=3\n",
                                             "x=0\r[A]\rk=1\r\r\n;c\r\n[b]", "\xEF\xBB\xBF[B]\r\n=e\r\n"};
    std::mt19937 random(20270102);
    for (const std::string& start : starts) {
        ProfileDocument document = ProfileDocument::parse(start);
        // The same document goes through the 3000 steps, so a slip in one change stays in it and
        // can show in a later comparison.
        for (int step = 0; step < 3000; ++step) {
            const std::string& section = sections[random() % sections.size()];
            const std::string& key = keys[random() % keys.size()];
            const std::string value = std::to_string(random() % 5);
            switch (random() % 6) {
                case 0: document.removeKey(section, key); break;
                case 1: document.removeSection(section); break;
                default: document.set(section, key, value); break;
            }
            const std::string text = document.serialize();
            const ProfileDocument fresh = ProfileDocument::parse(text);
            // The text must come through a parse unchanged, or the comparisons below would be with
            // a different document.
            ASSERT_EQ(fresh.serialize(), text);
            for (const std::string& s : sections) {
                ASSERT_EQ(document.hasSection(s), fresh.hasSection(s)) << s << " in\n" << text;
                ASSERT_EQ(document.keys(s), fresh.keys(s)) << s << " in\n" << text;
                for (const std::string& k : keys) ASSERT_EQ(document.find(s, k), fresh.find(s, k)) << s << "/" << k;
            }
        }
    }
}

}  // namespace
