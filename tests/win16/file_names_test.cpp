// Paths across the boundary between the layer (Windows-1252) and the system
// (UTF-8): each folder name reaches the same file both ways, through an
// alias where the page lacks one of its characters.
#include <gtest/gtest.h>
#include <unistd.h>
#include <win16/windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win16/commdlg/file_patterns.h"
#include "win16/kernel/file_names.h"

namespace fs = std::filesystem;

namespace {

// The system's spelling, from a literal in the source's.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The name labels the test and also goes into its scratch folder's name, so it must be unique and
// hold only characters GoogleTest accepts in a test name.
struct PathCase {
    const char* name;
    const char8_t* folder;  // the system's spelling
    bool aliased;           // the page lacks one of its characters
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FileNamesTest : public ::testing::TestWithParam<PathCase> {
protected:
    // Process id and case name together keep concurrent runs and cases apart. Clearing first
    // removes what an interrupted run with the same id left behind, and "Łódź/città" needs two
    // levels created.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kalto-names-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / GetParam().folder);
    }
    // Aliases outlive the call that makes them, so they are dropped before the folder they lead to
    // is deleted.
    void TearDown() override {
        win16::forgetPathAliases();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(FileNamesTest, ReachesTheSameFileBothWays) {
    const PathCase& c = GetParam();
    const std::string file = (dir_ / c.folder / "kalto.db").string();
    std::ofstream(file) << "[NOMEDPI]\n";
    const auto layer = win16::layerPath(file);
    ASSERT_TRUE(layer);
    // Checked in both directions: "città" must come back without an alias, since the page has à,
    // while "Łódź" needs one for Ł and ź.
    EXPECT_EQ(layer->starts_with("/proc/self/fd/"), c.aliased);
    EXPECT_EQ(win16::systemPath(*layer), file);
    // The layer's own calls open it by the layer's name.
    char text[16] = {};
    const HFILE f = _lopen(layer->c_str(), OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    // Reads 9 of the 10 bytes written, leaving out the newline; the zeroed buffer then ends the
    // string for the comparison below.
    EXPECT_EQ(_lread(f, text, 9), 9u);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_STREQ(text, "[NOMEDPI]");
    // A file created by the layer's name has the system's.
    const std::string made = win16::folderOf(*layer) + "/rapporto.html";
    const HFILE g = _lcreat(made.c_str(), 0);
    ASSERT_NE(g, HFILE_ERROR);
    EXPECT_EQ(_lwrite(g, "x", 1), 1u);
    EXPECT_EQ(_lclose(g), 0);
    // Looks through the system's spelling, so a file created in some other folder would fail here.
    EXPECT_TRUE(fs::exists(dir_ / c.folder / "rapporto.html"));
    // The same folder keeps its one alias.
    EXPECT_EQ(win16::layerPath(file), layer);
}

INSTANTIATE_TEST_SUITE_P(Folders, FileNamesTest,
                         ::testing::Values(PathCase{"Ascii", u8"rapporti", false}, PathCase{"Citta", u8"città", false},
                                           PathCase{"Niccolo", u8"niccolò", false}, PathCase{"Lodz", u8"Łódź", true},
                                           PathCase{"Newline", u8"due\nrighe", false},
                                           PathCase{"LodzInside", u8"Łódź/città", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ò is the single byte F2 in Windows-1252 but C3 B2 in UTF-8. The escape ends its literal because
// a hex digit after it would be read as part of it.
TEST(FileNames, TheWindows1252SpellingOfAnAccentedName) {
    EXPECT_EQ(win16::layerPath(utf8(u8"/home/niccolò")), std::string("/home/niccol\xF2"));
    EXPECT_EQ(win16::systemPath("/home/niccol\xF2"), utf8(u8"/home/niccolò"));
}

// An alias stands for a folder, so it can't help when the last component itself has no spelling in
// the page.
TEST(FileNames, AFileWhoseOwnNameThePageLacksHasNoLayerPath) {
    EXPECT_FALSE(win16::layerPath((fs::temp_directory_path() / u8"Łódź.html").string()));
}

TEST(FileNames, AListingShowsTheFoldersThePageLacksAndLeavesOutSuchFiles) {
    const fs::path dir = fs::temp_directory_path() / ("kalto-listing-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / u8"Łódź");
    std::ofstream(dir / u8"Łódź.html") << "x";
    std::ofstream(dir / u8"città.html") << "x";
    const auto entries = win16::listFolder(dir.string());
    // Three entries were created and "Łódź.html" is dropped. Asserted rather than expected,
    // because the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    // Ł and ź each become an underscore while ó stays. This name is only for showing; the path is
    // what leads back to the folder.
    EXPECT_EQ(entries[0].name, "_ód_"_cp);
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(win16::systemPath(entries[0].path), (dir / u8"Łódź").string());
    EXPECT_EQ(entries[1].name, "città.html"_cp);
    EXPECT_FALSE(entries[1].folder);
    win16::forgetPathAliases();
    fs::remove_all(dir);
}

struct MatchCase {
    const char* name;
    const char* patterns;
    bool matches;
};

// Case is ignored, "*.*" takes even a name without a dot, semicolons separate alternatives, and
// "?" stands for exactly one character, so "r?.html" takes r1 but not r12.
TEST(FilePatterns, MatchesAsDosDoes) {
    const MatchCase cases[] = {
        {"rapporto.html", "*.html", true}, {"RAPPORTO.HTML", "*.html", true}, {"rapporto.htm", "*.html", false},
        {"rapporto", "*.*", true},         {"a.htm", "*.html;*.htm", true},   {"r1.html", "r?.html", true},
        {"r12.html", "r?.html", false},    {"kalto-x.html", "kalto-*", true},
    };
    for (const MatchCase& c : cases) EXPECT_EQ(win16::matchesPatterns(c.name, c.patterns), c.matches) << c.name;
}

TEST(FilePatterns, ReadsTheFilterPairs) {
    // Each string ends in a NUL, and the literal's own terminator after the last one supplies the
    // empty string that closes the list.
    const auto types = win16::parseFilter("Rapporti HTML (*.html)\0*.html\0Tutti i file (*.*)\0*.*\0");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].description, "Rapporti HTML (*.html)");
    EXPECT_EQ(types[1].patterns, "*.*");
}

}  // namespace
