// Where a report is proposed and how it is written: whole or not at all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "report/report_file.h"
#include "tests/file_size_limit.h"
#include "tests/scoped_env.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with a non-empty text
// also fails when the file is missing.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary, closed before the function returns, so
// the code under test sees the whole text.
void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class ReportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/': one folder, not a folder in another that would stay behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("kalto-report-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Files in the folder other than the one named.
    int othersThan(const std::string& name) const {
        // Counts the direct entries, folders included, without going down into them. Zero after a
        // write means that no temporary file stayed beside the target.
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != name) ++n;
        return n;
    }
    fs::path dir_;
};

// A fixed moment, so that the proposed name can be spelled out. Months count from 0 and years from
// 1900: 11 is December and the name holds 20261230-0706, the one-digit hour and minute padded with
// a zero.
struct tm sampleTime() {
    struct tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 30;
    t.tm_hour = 7;
    t.tm_min = 6;
    return t;
}

// The documents folder as user-dirs.dirs names it, when it exists; else home.
struct FolderCase {
    const char* name;
    const char* dirsLine;  // null: no user-dirs.dirs at all
    const char* made;      // a folder made under home, or null
    const char* expected;  // under home; "" for home itself
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// Takes the folder from ReportFileTest and the case from WithParamInterface; TestWithParam would
// bring in a second ::testing::Test base.
class ReportFolderTest : public ReportFileTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ReportFolderTest, ProposesTheDocumentsFolderOrHome) {
    const FolderCase& c = GetParam();
    const fs::path home = dir_ / "home";
    fs::create_directories(home / ".config");
    // Made only where the case asks for it: NamedButMissing names Documenti without creating it,
    // and the proposal has to fall back to home.
    if (c.made) fs::create_directories(home / c.made);
    // The case's line comes after a comment and an entry for another folder, so the reader has to
    // pass over lines that do not concern it.
    if (c.dirsLine)
        writeAll(home / ".config" / "user-dirs.dirs",
                 std::string("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n") + c.dirsLine +
                     "\n");
    // Both variables are replaced so that the settings of whoever runs the tests play no part.
    // With XDG_CONFIG_HOME absent, the file is looked for in .config under HOME, where it was just
    // written.
    ScopedEnv homeVar("HOME", home.string());
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    char path[REPORT_PATH_LEN];
    const struct tm when = sampleTime();
    BuildReportPath(path, &when);
    const fs::path folder = *c.expected ? home / c.expected : home;
    EXPECT_EQ(std::string(path), (folder / "kalto-rapporto-20261230-0706.html").string());
}

// RelativeIsNotAllowed and NoClosingQuote create Documenti and still expect home, so it is the
// form of the line that rules the folder out, not its absence. IndentedLine shows that leading
// blanks are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFolderTest,
    ::testing::Values(FolderCase{"NoUserDirsFile", nullptr, "Documenti", ""},
                      FolderCase{"DocumentsUnderHome", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"", "Documenti",
                                 "Documenti"},
                      FolderCase{"IndentedLine", "  XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"", "Documenti", "Documenti"},
                      FolderCase{"NamedButMissing", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"", nullptr, ""},
                      FolderCase{"HomeItselfMeansNone", "XDG_DOCUMENTS_DIR=\"$HOME/\"", nullptr, ""},
                      FolderCase{"RelativeIsNotAllowed", "XDG_DOCUMENTS_DIR=\"Documenti\"", "Documenti", ""},
                      FolderCase{"NoClosingQuote", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti", "Documenti", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The path has no $HOME in it and the configuration lies outside .config, so this passes only if
// XDG_CONFIG_HOME is followed and an absolute path is taken as it stands.
TEST_F(ReportFileTest, AnAbsoluteDocumentsFolderAndXdgConfigHome) {
    const fs::path docs = dir_ / "docs";
    const fs::path config = dir_ / "config";
    fs::create_directories(docs);
    fs::create_directories(config);
    writeAll(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + docs.string() + "\"\n");
    ScopedEnv homeVar("HOME", dir_.string());
    ScopedEnv configVar("XDG_CONFIG_HOME", config.string());
    char path[REPORT_PATH_LEN];
    const struct tm when = sampleTime();
    BuildReportPath(path, &when);
    EXPECT_EQ(std::string(path), (docs / "kalto-rapporto-20261230-0706.html").string());
}

TEST_F(ReportFileTest, WritesTheWholeTextAndReplacesWhatWasThere) {
    const fs::path target = dir_ / "rapporto.html";
    EXPECT_FALSE(fs::exists(target));
    const std::string first = "<html>primo</html>";
    // WriteReportFile returns 0 on success and an errno value on failure, not -1 with errno set.
    EXPECT_EQ(WriteReportFile(target.c_str(), first.data(), first.size()), 0);
    EXPECT_EQ(readAll(target), first);
    EXPECT_TRUE(fs::exists(target));
    const std::string second(100000, 'x');
    EXPECT_EQ(WriteReportFile(target.c_str(), second.data(), second.size()), 0);
    EXPECT_EQ(readAll(target), second);
    EXPECT_EQ(othersThan("rapporto.html"), 0);
    // Readable by others as any document, not the temporary file's 0600.
    const auto perms = fs::status(target).permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_EQ(perms & fs::perms::others_write, fs::perms::none);
}

// Failures a user can meet, each with its errno and its words, and nothing
// left behind.
struct FailureCase {
    const char* name;
    const char* target;  // under the test's folder
    int error;
    const char* words;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailureTest : public ReportFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReportFailureTest, SaysWhyAndLeavesNothing) {
    const FailureCase& c = GetParam();
    // Every case finds both: "file" is a plain file used where a folder is needed, "cartella" a
    // folder used as the target's name. Their content is checked afterwards to show that neither
    // was touched.
    fs::create_directories(dir_ / "cartella");
    writeAll(dir_ / "file", "x");
    const std::string text = "<html></html>";
    const std::string target = (dir_ / c.target).string();
    const int error = WriteReportFile(target.c_str(), text.data(), text.size());
    EXPECT_EQ(error, c.error);
    EXPECT_STREQ(ReportErrorText(error), c.words);
    EXPECT_EQ(readAll(dir_ / "file"), "x");
    EXPECT_EQ(othersThan("file") - 1, 0);  // the folder "cartella" and nothing new
    // The count above does not look inside the folder, so a temporary file left in there would
    // show only here.
    EXPECT_TRUE(fs::is_empty(dir_ / "cartella"));
}

// A missing folder gives ENOENT and a plain file in its place ENOTDIR, yet the user reads the same
// words for both. The comparison is byte for byte, so the text with an accented letter takes the
// _cp suffix, which plain ASCII ones do not need.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFailureTest,
    ::testing::Values(FailureCase{"MissingFolder", "nessuna/rapporto.html", ENOENT, "la cartella indicata non esiste."},
                      FailureCase{"AFileAsFolder", "file/rapporto.html", ENOTDIR, "la cartella indicata non esiste."},
                      FailureCase{"AFolderAsName", "cartella", EISDIR,
                                  "il nome indicato è quello di una cartella."_cp}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails half way (here the file-size limit, which holds for
// root too) leaves the report that was there as it was, and no temporary.
TEST_F(ReportFileTest, AFailedWriteLeavesTheOldReportWhole) {
    const fs::path target = dir_ / "rapporto.html";
    writeAll(target, "vecchio rapporto");
    // 1,048,576 bytes against a limit of 4096: the write can begin but cannot finish, so the
    // failure comes after part of the text may already be out.
    const std::string big(1 << 20, 'y');
    int error;
    {
        // The inner block ends the limit before the checks run; error is declared outside it so
        // that the result outlives the block.
        FileSizeLimit limit(4096);
        error = WriteReportFile(target.c_str(), big.data(), big.size());
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_STREQ(ReportErrorText(error), "si è verificato un errore di scrittura."_cp);
    EXPECT_EQ(readAll(target), "vecchio rapporto");
    EXPECT_EQ(othersThan("rapporto.html"), 0);
}

// The empty name is refused with the error that open gives for an empty path.
TEST_F(ReportFileTest, AnEmptyNameIsNoFile) { EXPECT_EQ(WriteReportFile("", "x", 1), ENOENT); }

}  // namespace
