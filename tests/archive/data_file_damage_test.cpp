// Data files that are damaged, odd or out of reach. The program reads what it
// can parse of them (the archive's list, the default action level); a store
// that reaches the file changes only the lines it was asked to change; a
// store that can't is refused, told, and leaves the file byte for byte.
//
// The permission cases need a user who is not root (root reads and writes
// every file): as root they skip here, and tests/archive/data-file-permissions
// runs them again as an unprivileged user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "win16/cp1252.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The section a record of archive_fixture's record() gets, with the given line end.
std::string section(const std::string& name, const std::string& eol) {
    std::string text = "[" + name + "]" + eol;
    for (const char* line :
         {"0=20.0", "1=21.0", "2=22.0", "3=23.0", "4=24.0", "5=25.0", "6=26.0", "H=30.0", "M=25.0", "L=20.0", "S=28.0"})
        text += line + eol;
    return text;
}

std::string index(const std::string& eol, const std::string& extraEntries = "") {
    return "[NOMEDPI]" + eol + "Ultimo=" + (extraEntries.empty() ? "1" : "2") + eol + "1=Cuffia A" + eol + extraEntries;
}

// One protector and the action level 90, written by the program.
std::string archive(const std::string& eol) {
    return index(eol) + section("Cuffia A", eol) + "[SETTINGS]" + eol + "Lact=90" + eol;
}

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(count, '\0');
    for (char& c : text) c = static_cast<char>(byte(generator));
    return text;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

// 50 MB of comment lines between the two protectors: both are listed, and a
// store rewrites the whole file without losing one of its bytes.
std::string fiftyMegabytes() {
    std::string comments;
    const std::string line = ";" + std::string(998, 'r') + "\n";
    comments.reserve(50u << 20);
    while (comments.size() < (50u << 20)) comments += line;
    return index("\n", "2=Tappo B\n") + section("Cuffia A", "\n") + comments + section("Tappo B", "\n") +
           "[SETTINGS]\nLact=90\n";
}

// A comment, an index entry and a value of 100,000 characters each.
std::string longLines() {
    const std::string hundredThousand(100000, 'x');
    return ";" + hundredThousand + "\n" + index("\n", "2=" + hundredThousand + "\n") +
           "[Cuffia A]\n0=20.0\nH=" + std::string(100000, '3') + "\n[SETTINGS]\nLact=90\n";
}

// A NUL ends the text that the readers hand out; the bytes after it stay.
std::string nulBytes() {
    using namespace std::string_literals;
    return "; \0\0\0 commento\n"s + "[NOMEDPI]\nUltimo=1\n1=Cuffia A\0rotta\n"s + section("Cuffia A", "\n") +
           "[Tap\0po]\n0=1\0\n"s + "[SETTINGS]\nLact=90\n";
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& file)> make;
    Names listed;
    unsigned actionLevel;
    bool writable;
    // The line the store of Lact rewrites ("" when there is none: SETTINGS
    // goes at the end), and the index's last line, after which an append puts
    // its entry ("" when there is no index: it goes at the end).
    std::string lactLine;
    std::string lastIndexLine;
    std::string reason;  // the layer's reason, when nothing may be stored
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DataFileDamage : public ArchiveTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // The file's bytes, or nullopt when no regular file stands there.
    std::optional<std::string> bytes() const {
        if (!fs::is_regular_file(file_)) return std::nullopt;
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The text with one occurrence of from, which must be there, replaced.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " twice";
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// What a store of one key in a new section at the end makes of text, for a
// new line end eol.
std::string withSectionAtTheEnd(const std::string& text, const std::string& lines, const std::string& eol) {
    const bool ended = text.empty() || text.back() == '\n' || text.back() == '\r';
    return text + (ended ? "" : eol) + lines;
}

bool matchesForSomeLineEnd(const std::string& actual, const std::function<std::string(const std::string&)>& expected) {
    for (const char* eol : {"\r\n", "\n", "\r"})
        if (actual == expected(eol)) return true;
    return false;
}

TEST_P(DataFileDamage, ShowsWhatItCanReadAndStoresWithoutLosingAByte) {
    const DamageCase& c = GetParam();
    if (c.reason == "permesso negato" && ::geteuid() == 0)
        GTEST_SKIP() << "root reads and writes every file: tests/archive/data-file-permissions runs this case as an "
                        "unprivileged user";
    c.make(file_);
    const std::optional<std::string> before = bytes();

    // What the archive dialog lists and what the start-up reads.
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, path()), c.actionLevel);

    // The options dialog stores the action level.
    ::testing::internal::CaptureStderr();
    const BOOL stored = WritePrivateProfileString("SETTINGS", "Lact", "80", path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::optional<std::string> afterStore = bytes();

    // The archive dialog appends a protector.
    ::testing::internal::CaptureStderr();
    const ProtectorRecord r = record("Nuovo");
    const BOOL appended = AppendProtector(&r, path());
    const std::string errAppend = ::testing::internal::GetCapturedStderr();
    const std::optional<std::string> afterAppend = bytes();

    if (!c.writable) {
        EXPECT_EQ(stored, 0);
        // The layer shows and prints nothing; the application asks it why.
        EXPECT_EQ(err, "");
        char reason[80];
        GetLastProfileWriteError(reason, sizeof(reason));
        EXPECT_EQ(std::string(reason), c.reason);
        EXPECT_EQ(afterStore, before) << "a refused store changed the file";
        EXPECT_EQ(appended, FALSE);
        EXPECT_EQ(errAppend, "");
        EXPECT_EQ(afterAppend, before) << "a refused append changed the file";
        if (!before) {
            EXPECT_TRUE(fs::is_directory(file_) || !fs::exists(file_));
        }
        EXPECT_EQ(listed(), c.listed);
        return;
    }

    ASSERT_EQ(stored, 1);
    EXPECT_EQ(err, "");
    ASSERT_TRUE(afterStore.has_value());
    const std::string old = before.value_or("");
    if (!c.lactLine.empty()) {
        EXPECT_EQ(*afterStore, replaced(old, c.lactLine, "Lact=80"));
    } else {
        EXPECT_TRUE(matchesForSomeLineEnd(*afterStore, [&](const std::string& eol) {
            return withSectionAtTheEnd(old, "[SETTINGS]" + eol + "Lact=80" + eol, eol);
        })) << "the file did not keep its bytes and gain SETTINGS at its end";
    }
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, path()), 80u);

    ASSERT_EQ(appended, TRUE);
    EXPECT_EQ(errAppend, "");
    ASSERT_TRUE(afterAppend.has_value());
    EXPECT_TRUE(matchesForSomeLineEnd(*afterAppend, [&](const std::string& eol) {
        if (c.lastIndexLine.empty())
            return withSectionAtTheEnd(*afterStore, "[NOMEDPI]" + eol + "Ultimo=1" + eol + "1=Nuovo" + eol, eol) +
                   section("Nuovo", eol);
        const std::string last = c.lastIndexLine;
        const std::string next = std::to_string(c.listed.size() + 1);
        std::string text = replaced(*afterStore, "Ultimo=" + std::to_string(c.listed.size()), "Ultimo=" + next);
        const auto at = text.find(last);
        if (at == std::string::npos) return std::string();
        const auto end = text.find_first_of("\r\n", at + last.size());
        const auto lineEnd = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.insert(lineEnd, next + "=Nuovo" + eol);
        return withSectionAtTheEnd(text, section("Nuovo", eol), eol);
    })) << "the append did not keep every other byte of the file";
    Names names = c.listed;
    names.push_back("Nuovo");
    EXPECT_EQ(listed(), names);
}

void makeNothing(const std::string&) {}

INSTANTIATE_TEST_SUITE_P(
    Files, DataFileDamage,
    ::testing::Values(DamageCase{"Missing", makeNothing, {}, 85, true, "", "", ""},
                      DamageCase{"Empty", [](const std::string& f) { writeFile(f, ""); }, {}, 85, true, "", "", ""},
                      DamageCase{"DirectoryInItsPlace",
                                 [](const std::string& f) { fs::create_directory(f); },
                                 {},
                                 85,
                                 false,
                                 "",
                                 "",
                                 "al posto del file c'è una cartella"_cp},
                      DamageCase{"RandomBytes",
                                 [](const std::string& f) { writeFile(f, randomBytes(64 << 10, 1)); },
                                 {},
                                 85,
                                 true,
                                 "",
                                 "",
                                 ""},
                      DamageCase{
                          "RandomBytesBeforeTheArchive",
                          [](const std::string& f) { writeFile(f, randomBytes(64 << 10, 2) + "\n" + archive("\n")); },
                          {"Cuffia A"},
                          90,
                          true,
                          "Lact=90",
                          "1=Cuffia A",
                          ""},
                      DamageCase{"FiftyMegabytes", [](const std::string& f) { writeFile(f, fiftyMegabytes()); },
                                 Names{"Cuffia A", "Tappo B"}, 90, true, "Lact=90", "2=Tappo B", ""},
                      DamageCase{"LinesOf100000Characters", [](const std::string& f) { writeFile(f, longLines()); },
                                 Names{"Cuffia A", std::string(PROTECTOR_NAME_LEN, 'x')}, 90, true, "Lact=90",
                                 "2=" + std::string(100000, 'x'), ""},
                      DamageCase{"NulBytes",
                                 [](const std::string& f) { writeFile(f, nulBytes()); },
                                 {"Cuffia A"},
                                 90,
                                 true,
                                 "Lact=90",
                                 std::string("1=Cuffia A\0rotta", 16),
                                 ""},
                      DamageCase{"CrLineEnds",
                                 [](const std::string& f) { writeFile(f, archive("\r")); },
                                 {"Cuffia A"},
                                 90,
                                 true,
                                 "Lact=90",
                                 "1=Cuffia A",
                                 ""},
                      DamageCase{"CrLineEndsAndALastLineWithout",
                                 [](const std::string& f) { writeFile(f, archive("\r") + "; fine"); },
                                 {"Cuffia A"},
                                 90,
                                 true,
                                 "Lact=90",
                                 "1=Cuffia A",
                                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Run by tests/archive/data-file-permissions as an unprivileged user.
INSTANTIATE_TEST_SUITE_P(Permissions, DataFileDamage,
                         ::testing::Values(DamageCase{"Unreadable",
                                                      [](const std::string& f) {
                                                          writeFile(f, archive("\r\n"));
                                                          ::chmod(f.c_str(), 0200);
                                                      },
                                                      {},
                                                      85,
                                                      false,
                                                      "",
                                                      "",
                                                      "permesso negato"},
                                           DamageCase{"ReadOnly",
                                                      [](const std::string& f) {
                                                          writeFile(f, archive("\r\n"));
                                                          ::chmod(f.c_str(), 0444);
                                                      },
                                                      {"Cuffia A"},
                                                      90,
                                                      false,
                                                      "",
                                                      "",
                                                      "permesso negato"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
