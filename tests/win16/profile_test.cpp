/*
 * Checks a store of INI-style settings files by comparing both what its calls return and the exact
 * bytes it leaves on disk. Each test runs in a temporary directory of its own: it lays down raw
 * file text, calls the store, then looks at the result, the file and sometimes the directory
 * listing. Tables of cases drive the parsing, buffer, key listing, writing, refusal and failure
 * tests through fixtures derived from one base. A store keeps a parsed copy between calls, so
 * several tests change the file behind its back or use a second, fresh store to see what is really
 * on disk.
 */
#include "win16/kernel/profile.h"

#include "tests/file_size_limit.h"
#include "win16/cp1252.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using win16::ProfileStore;

// Gives each test a new directory and a new store. GoogleTest builds a fresh fixture object per
// test, so no parsed copy carries over from one test to the next.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in this string itself, so it has to be a writable
        // local, and dir_ is set only once the call has succeeded.
        std::string pattern = ::testing::TempDir() + "/profile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overloads report failure here instead of throwing, so trouble during
        // cleanup can't turn into a test failure.
        std::error_code ignored;
        // Removing entries needs write and search permission on the directory, so the owner's
        // rights are restored before remove_all runs.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    // Joins a name to the test's directory. The default name is the file most tests work on, so a
    // helper called without a name means that file.
    std::string path(const std::string& name = "kalto.db") const { return dir_ + "/" + name; }

    // Writes the text byte for byte: binary mode keeps CR LF, lone LF and NUL as given. An
    // existing file is truncated and rewritten in place rather than replaced by a new one, which
    // the cache tests rely on. A failed ASSERT_TRUE here returns from this helper, not from the
    // test that called it.
    void put(const std::string& text, const std::string& name = "kalto.db") const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good());
    }

    // Returns nullopt when the file can't be opened, so a test can tell a file that doesn't exist
    // from one that is empty.
    std::optional<std::string> contents(const std::string& name = "kalto.db") const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Lists the names directly inside the test directory. A set makes comparisons independent of
    // the order in which the directory yields them; tests use it to show that no extra file stays
    // behind after a write.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    // The value as the API hands it out, read through the given store.
    static std::string read(ProfileStore& store, const std::string& file, const char* section, const char* key,
                            const char* defaultValue = "") {
        // Room for 511 characters and the terminator. Tests with longer values call getString
        // themselves with a larger buffer.
        std::array<char, 512> buffer{};
        const int n = store.getString(section, key, defaultValue, buffer.data(), buffer.size(), file);
        // Built from the returned length rather than up to the first NUL, so a wrong count shows
        // up as a wrong string.
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    // Reads the default file through the fixture's own store, so successive calls in a test also
    // exercise its parsed copy.
    std::string read(const char* section, const char* key, const char* defaultValue = "") {
        return read(store_, path(), section, key, defaultValue);
    }

    // Shared by all calls within one test; what it remembers from an earlier read or write is part
    // of what later checks see.
    ProfileStore store_;
    std::string dir_;
};

// ---- GetPrivateProfileInt -------------------------------------------------------

struct IntCase {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters and digits.
    const char* name;
    const char* file;
    // Unsigned because results are 16-bit words: a stored -1 is expected back as 65535.
    unsigned expected;  // with the default 7
};
// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages instead of the struct's raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only GetParam; the Test base comes from ProfileTest. Using TestWithParam
// instead would bring in a second Test base.
class ProfileIntTest : public ProfileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, ReadsLeadingInteger) {
    put(GetParam().file);
    EXPECT_EQ(store_.getInt("s", "k", 7, path()), GetParam().expected);
}

// A key that is present but has no leading digits gives 0, while a key that isn't found gives the
// default 7. Results are reduced to 16 bits: 70000 - 65536 = 4464, and -5 becomes 65536 - 5 =
// 65531. Parsing stops at the first character that doesn't fit, so "12.7" gives 12 and "- 5" gives
// 0, because the blank follows the sign directly.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileIntTest,
    ::testing::Values(IntCase{"Plain", "[s]\r\nk=42\r\n", 42}, IntCase{"TrailingText", "[s]\r\nk=42abc\r\n", 42},
                      IntCase{"NoDigitsIsZero", "[s]\r\nk=abc\r\n", 0}, IntCase{"EmptyIsZero", "[s]\r\nk=\r\n", 0},
                      IntCase{"MinusOne", "[s]\r\nk=-1\r\n", 65535}, IntCase{"MinusFive", "[s]\r\nk=-5\r\n", 65531},
                      IntCase{"Plus", "[s]\r\nk=+5\r\n", 5}, IntCase{"BlanksAround", "[s]\r\nk=  42  \r\n", 42},
                      IntCase{"TabBefore", "[s]\r\nk=\t42\r\n", 42},
                      IntCase{"BlanksAroundEquals", "[s]\r\nk = 42\r\n", 42},
                      IntCase{"Quoted", "[s]\r\nk=\"42\"\r\n", 42}, IntCase{"Decimal", "[s]\r\nk=12.7\r\n", 12},
                      IntCase{"LeadingZeros", "[s]\r\nk=007\r\n", 7}, IntCase{"BlankAfterSign", "[s]\r\nk=- 5\r\n", 0},
                      IntCase{"WrapsAt16Bits", "[s]\r\nk=70000\r\n", 4464}, IntCase{"LfOnly", "[s]\nk=90\n", 90},
                      IntCase{"NoFinalLineEnd", "[s]\nk=90", 90}, IntCase{"OtherCase", "[S]\r\nK=3\r\n", 3},
                      IntCase{"MissingKey", "[s]\r\nother=1\r\n", 7}, IntCase{"MissingSection", "[t]\r\nk=1\r\n", 7},
                      IntCase{"KeyOfAnotherSection", "[t]\r\nk=1\r\n[s]\r\n", 7},
                      IntCase{"KeyBeforeAnySection", "k=1\r\n[s]\r\n", 7},
                      IntCase{"CommentedOut", "[s]\r\n;k=1\r\n", 7}, IntCase{"NotAKeyLine", "[s]\r\nk\r\n", 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The default goes through the same 16-bit reduction as a stored value, so -1 comes back as 65535.
// The last check shows that reading doesn't create the file.
TEST_F(ProfileTest, IntDefaultWhenFileMissing) {
    EXPECT_EQ(store_.getInt("SETTINGS", "Lact", 85, path()), 85u);
    EXPECT_EQ(store_.getInt("SETTINGS", "Lact", -1, path()), 65535u);
    EXPECT_FALSE(contents().has_value());
}

// ---- GetPrivateProfileString: values ------------------------------------------------

struct ValueCase {
    const char* name;
    // A whole line without its line end; the test adds each kind of line end in turn.
    const char* line;
    const char* expected;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ProfileValueTest : public ProfileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProfileValueTest, ReadsValueWithEitherLineEnding) {
    // Both rounds use the same store and path, so the second also needs the store to notice the
    // rewrite. The LF text is five bytes shorter, one for each of its five lines.
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CRLF" : "LF");
        // The k=wrong line in an earlier section catches a lookup that ignores sections, and the
        // header that follows catches a value that runs past its line end.
        put(std::string("[first]") + eol + "k=wrong" + eol + "[s]" + eol + GetParam().line + eol + "[last]" + eol);
        EXPECT_EQ(read("s", "k", "default"), GetParam().expected);
    }
}

// Blanks and tabs around the value go first, then one enclosing pair of quotes, so blanks inside
// the quotes survive: k=" padded " reads as padded with a blank on each side. A single quote is no
// pair and stays. The first equals sign splits the line, so k=a=b has the value a=b, and a
// semicolon starts a comment only at the beginning of a line, not inside a value.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileValueTest,
    ::testing::Values(ValueCase{"Plain", "k=value", "value"}, ValueCase{"BlanksTrimmed", "k =  value  ", "value"},
                      ValueCase{"TabsTrimmed", "k\t=\tvalue\t", "value"}, ValueCase{"Indented", "   k=value", "value"},
                      ValueCase{"InnerBlanksKept", "k=Cuffia  A", "Cuffia  A"},
                      ValueCase{"Quoted", "k=\"quoted\"", "quoted"},
                      ValueCase{"QuotesKeepInnerBlanks", "k=\" padded \"", " padded "},
                      ValueCase{"BlanksOutsideQuotes", "k=  \"x\"  ", "x"}, ValueCase{"LoneQuote", "k=\"", "\""},
                      ValueCase{"UnbalancedQuote", "k=\"open", "\"open"}, ValueCase{"EmptyQuotes", "k=\"\"", ""},
                      ValueCase{"QuotesInside", "k=a \"b\" c", "a \"b\" c"}, ValueCase{"EqualsInValue", "k=a=b", "a=b"},
                      ValueCase{"SemicolonInValue", "k=a;b", "a;b"},
                      ValueCase{"LongerThanSeven", "k=12.34567", "12.34567"},
                      ValueCase{"Accented", "k=Cuffia è"_cp, "Cuffia è"_cp},
                      ValueCase{"KeyOtherCase", "K=upper", "upper"}, ValueCase{"Empty", "k=", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, SectionHeaderBlanksAndCase) {
    // Blanks before the header and just inside its brackets don't count, nor does text after the
    // closing bracket. The second read shows that the names passed in are trimmed as well.
    put("  [ Protector One ]  trailing\r\nS=26.0\r\n");
    EXPECT_EQ(read("PROTECTOR ONE", "s"), "26.0");
    EXPECT_EQ(read(" protector one ", " S "), "26.0");
}

TEST_F(ProfileTest, AccentedLettersMatchOnlyByteForByte) {
    // Only ASCII letters are matched without regard to case. The name cafÉ finds the first section
    // because c, a and f are folded while É must be the same byte; the two sections therefore
    // remain separate.
    put("[CAFÉ]\r\nk=upper\r\n[café]\r\nk=lower\r\n"_cp);
    EXPECT_EQ(read("CAFÉ"_cp, "k"), "upper");
    EXPECT_EQ(read("cafÉ"_cp, "K"), "upper");
    EXPECT_EQ(read("café"_cp, "k"), "lower");
    EXPECT_EQ(read("CAFé"_cp, "k"), "lower");
}

TEST_F(ProfileTest, DuplicatesReadFirstOccurrence) {
    // Sections whose names differ only in case are searched as one, in file order. Key a is found
    // in [s], so neither the repeat there nor a=3 counts; key b isn't in [s], so the search goes
    // on to [S] and gives 2, passing over b=x in [t].
    put("[s]\r\na=1\r\na=ignored\r\n[t]\r\nb=x\r\n[S]\r\nb=2\r\na=3\r\n");
    EXPECT_EQ(read("s", "a"), "1");
    EXPECT_EQ(read("s", "b"), "2");
}

// ---- GetPrivateProfileString: buffer and default ----------------------------------------

struct BufferCase {
    const char* name;
    const char* file;
    const char* defaultValue;
    // The size told to the store, terminator included; the real buffer is one byte longer.
    int size;
    const char* expected;
};
void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class ProfileBufferTest : public ProfileTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(ProfileBufferTest, CopiesAtMostSizeMinusOne) {
    const BufferCase& c = GetParam();
    put(c.file);
    // The extra last byte is a guard: it must still hold '#' after the call. With size 4 and the
    // value abcdef, the call may fill bytes 0 to 3 with abc and a NUL, returns 3, and byte 4 stays
    // untouched.
    std::vector<char> buffer(static_cast<std::size_t>(c.size) + 1, '#');
    const int n = store_.getString("s", "k", c.defaultValue, buffer.data(), c.size, path());
    EXPECT_EQ(n, static_cast<int>(std::string_view(c.expected).size()));
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], '#') << "wrote past the buffer";
}

// The default follows rules of its own: trailing blanks and tabs are dropped but leading ones
// stay, so "  x " comes back as "  x". It is cut to the buffer like a value, as size 5 leaves
// long. A key with nothing after its equals sign counts as present and gives an empty string, not
// the default.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileBufferTest,
                         ::testing::Values(BufferCase{"Fits", "[s]\nk=abcdef\n", "", 7, "abcdef"},
                                           BufferCase{"CutByOne", "[s]\nk=abcdef\n", "", 6, "abcde"},
                                           BufferCase{"Cut", "[s]\nk=abcdef\n", "", 4, "abc"},
                                           BufferCase{"OnlyTerminator", "[s]\nk=abcdef\n", "", 1, ""},
                                           BufferCase{"DefaultWhenMissing", "[s]\nj=1\n", "dflt", 64, "dflt"},
                                           BufferCase{"DefaultTrailingBlanksTrimmed", "[s]\nj=1\n", "dflt  \t", 64,
                                                      "dflt"},
                                           BufferCase{"DefaultLeadingBlanksKept", "", "  x ", 64, "  x"},
                                           BufferCase{"DefaultCut", "", "long default", 5, "long"},
                                           BufferCase{"EmptyDefault", "", "", 64, ""},
                                           BufferCase{"EmptyValueIsNotMissing", "[s]\nk=\n", "dflt", 64, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// With size 0 there is no room even for a terminator, so nothing may be written. A null buffer
// gives 0 as well, although the size passed says 10.
TEST_F(ProfileTest, ZeroSizeBufferIsLeftAlone) {
    put("[s]\nk=v\n");
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(store_.getString("s", "k", "", buffer, 0, path()), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(store_.getString("s", "k", "", nullptr, 10, path()), 0);
}

// ---- GetPrivateProfileString without a key: the key names ----------------------------------

struct ListCase {
    const char* name;
    const char* section;
    int size;
    // A std::string because the list has NULs inside it, which would end a plain C string early.
    std::string expected;  // the buffer's first `size` bytes that matter
    // The returned count, which includes the NUL after each name but not the extra one that closes
    // the list.
    int result;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ProfileKeyListTest : public ProfileTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProfileKeyListTest, ListsKeyNames) {
    // Names are collected over both [s] and [S], each once, in the spelling seen first: A repeats
    // a and b repeats B. The comment and the line without an equals sign give no name, which
    // leaves a, B, long and z.
    put("[s]\r\na=1\r\nB=2\r\n;c=3\r\nnot a key\r\nA=4\r\nlong=5\r\n[t]\r\n[S]\r\nb=6\r\nz=7\r\n[u]\r\nx=1\r\n");
    const ListCase& c = GetParam();
    std::vector<char> buffer(static_cast<std::size_t>(c.size) + 1, '#');
    EXPECT_EQ(store_.getString(c.section, std::nullopt, "dflt", buffer.data(), c.size, path()), c.result);
    // Compares by length so that the NULs between and after the names are checked too.
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], '#') << "wrote past the buffer";
}

using namespace std::string_literals;
// The full list takes 2 + 2 + 5 + 2 = 11 bytes plus a closing NUL, so 12 bytes hold it exactly.
// When it doesn't fit, the first size - 2 bytes are kept and two NULs follow: size 9 keeps a, B
// and lon and returns 7, size 6 returns 4. An empty or missing section gives an empty list; the
// default dflt isn't used.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileKeyListTest,
                         ::testing::Values(ListCase{"Whole", "s", 64, "a\0B\0long\0z\0\0"s, 11},
                                           ListCase{"Exact", "s", 12, "a\0B\0long\0z\0\0"s, 11},
                                           ListCase{"CutInsideName", "s", 9, "a\0B\0lon\0\0"s, 7},
                                           ListCase{"CutAtBoundary", "s", 6, "a\0B\0\0\0"s, 4},
                                           ListCase{"TwoBytes", "s", 2, "\0\0"s, 0},
                                           ListCase{"OneByte", "s", 1, "\0"s, 0},
                                           ListCase{"EmptySection", "t", 64, "\0\0"s, 0},
                                           ListCase{"MissingSection", "none", 64, "\0\0"s, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- WritePrivateProfileString: the file's bytes ---------------------------------------------

struct WriteCase {
    const char* name;
    const char* before;  // null: no file
    const char* section;
    const char* key;    // null: remove the section
    const char* value;  // null: remove the key
    const char* after;  // null: no file
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, WritesExactly) {
    const WriteCase& c = GetParam();
    // With no text given the file is left absent, which is different from an empty file.
    if (c.before) put(c.before);
    // Read first, so the write starts from a parsed copy.
    EXPECT_EQ(store_.getInt(c.section, "probe", 0, path()), 0u);

    // Keeps null and "" apart: null becomes nullopt and asks for a removal, while an empty string
    // is a real value and writes a line such as k= with nothing after it.
    const auto optional = [](const char* s) { return s ? std::optional<std::string_view>(s) : std::nullopt; };
    // Success is expected in all cases, including removals that find nothing to remove.
    EXPECT_TRUE(store_.writeString(c.section, optional(c.key), optional(c.value), path()));

    if (c.after) {
        EXPECT_EQ(contents(), std::string(c.after));
        EXPECT_EQ(entries(), std::set<std::string>{"kalto.db"}) << "a temporary file was left";
    } else {
        // Removing something from a file that doesn't exist must not create one.
        EXPECT_FALSE(contents().has_value());
        EXPECT_TRUE(entries().empty());
    }
    if (c.key) {
        // What this store holds now is what a fresh reader finds on disk.
        ProfileStore fresh;
        EXPECT_EQ(read(c.section, c.key, "none"), read(fresh, path(), c.section, c.key, "none"));
    }
}

// A new key goes after the last key line of the first matching section, ahead of blank lines and
// comments, or right under the header if there are no keys. An existing key is replaced where it
// stands, even in a later duplicate section, keeping its spelling and its own line end. New lines
// copy the first line end in the file, CR LF if there is none; a CR alone doesn't count. So in
// FirstLineEndDecides the opening LF wins, although the section itself uses CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"CreatesFile", nullptr, "s", "k", "v", "[s]\r\nk=v\r\n"},
        WriteCase{"NamesTrimmed", nullptr, " s ", " k ", "v", "[s]\r\nk=v\r\n"},
        WriteCase{"ValueWrittenAsGiven", nullptr, "s", "k", " 8.5", "[s]\r\nk= 8.5\r\n"},
        WriteCase{"EmptyValue", "[s]\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        WriteCase{"NewSectionAtEnd", "[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewSectionAfterUnterminatedLine", "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewKeyAtEndOfItsSection", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewKeyBeforeFollowingComment", "[a]\r\nx=1\r\n; about b\r\n[b]\r\n", "A", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n; about b\r\n[b]\r\n"},
        WriteCase{"NewKeyInEmptySection", "[a]\r\n[b]\r\ny=2\r\n", "a", "z", "3", "[a]\r\nz=3\r\n[b]\r\ny=2\r\n"},
        WriteCase{"NewKeyInUnterminatedLastSection", "[a]\r\nx=1", "a", "z", "3", "[a]\r\nx=1\r\nz=3\r\n"},
        WriteCase{"NewKeyGoesToFirstOfDuplicateSections", "[a]\r\nx=1\r\n[b]\r\n[A]\r\ny=2\r\n", "a", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n[b]\r\n[A]\r\ny=2\r\n"},
        WriteCase{"ReplacesWhereTheKeyIs", "[a]\r\nx=1\r\n[b]\r\n[A]\r\ny=2\r\n", "a", "y", "5",
                  "[a]\r\nx=1\r\n[b]\r\n[A]\r\ny=5\r\n"},
        WriteCase{"ReplaceKeepsSpelling", "[Settings]\r\nLACT=85\r\n", "SETTINGS", "Lact", "90",
                  "[Settings]\r\nLACT=90\r\n"},
        WriteCase{"ReplaceTidiesOnlyItsLine", "[s]\n  k = 1  \nj = 2\n", "s", "k", "2", "[s]\nk=2\nj = 2\n"},
        WriteCase{"SameValueChangesNothing", "[s]\nk=1\n", "s", "K", "1", "[s]\nk=1\n"},
        WriteCase{"KeepsEverythingElse", "; Kalto\r\n\r\n[s]\r\n  spaced = out  \r\nnoequals\r\n\r\n[t]\nk=1\nx\n", "t",
                  "k", "2", "; Kalto\r\n\r\n[s]\r\n  spaced = out  \r\nnoequals\r\n\r\n[t]\nk=2\nx\n"},
        WriteCase{"KeyBeforeSectionsIsNoKeyOfThem", "k=0\r\n[s]\r\n", "s", "k", "1", "k=0\r\n[s]\r\nk=1\r\n"},
        WriteCase{"AccentedSectionIsAnother", "[CAFÉ]\r\nk=1\r\n"_cp, "café"_cp, "k", "2",
                  "[CAFÉ]\r\nk=1\r\n[café]\r\nk=2\r\n"_cp},
        WriteCase{"RemoveKeyKeepsHeader", "[s]\r\nk=1\r\n[t]\r\nk=2\r\n", "s", "k", nullptr, "[s]\r\n[t]\r\nk=2\r\n"},
        WriteCase{"RemoveKeyRemovesEveryCopy", "[s]\r\nK=1\r\nj=0\r\nk=2\r\n", "S", "k", nullptr, "[s]\r\nj=0\r\n"},
        WriteCase{"RemoveSection", "[a]\r\nx=1\r\n[B]\r\ny=2\r\n; note\r\n\r\n[c]\r\nz=3\r\n", "b", nullptr, nullptr,
                  "[a]\r\nx=1\r\n[c]\r\nz=3\r\n"},
        WriteCase{"RemoveLastSection", "[a]\r\nx=1\r\n[b]\r\ny=2", "b", nullptr, nullptr, "[a]\r\nx=1\r\n"},
        WriteCase{"RemoveDuplicateSections", "[a]\r\nx=1\r\n[b]\r\n[A]\r\ny=2\r\n", "a", nullptr, nullptr, "[b]\r\n"},
        WriteCase{"RemoveMissingKey", "[s]\nk=1\n", "s", "j", nullptr, "[s]\nk=1\n"},
        WriteCase{"RemoveKeyOfMissingSection", "[s]\nk=1\n", "t", "k", nullptr, "[s]\nk=1\n"},
        WriteCase{"RemoveMissingSection", "[s]\nk=1\n", "t", nullptr, nullptr, "[s]\nk=1\n"},
        // Lines written into a file take the line end it already uses.
        WriteCase{"LfReplace", "[s]\nk=1\nj=2\n", "s", "k", "5", "[s]\nk=5\nj=2\n"},
        WriteCase{"LfNewKey", "[s]\nk=1\n[t]\nx=1\n", "s", "j", "2", "[s]\nk=1\nj=2\n[t]\nx=1\n"},
        WriteCase{"LfNewKeyInEmptySection", "[s]\n", "s", "k", "1", "[s]\nk=1\n"},
        WriteCase{"LfNewSection", "[s]\nk=1\n", "t", "x", "1", "[s]\nk=1\n[t]\nx=1\n"},
        WriteCase{"LfNewSectionAfterUnterminatedLine", "[a]\nx=1", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
        WriteCase{"LfNewKeyAfterUnterminatedLine", "[s]\nk=1", "s", "j", "2", "[s]\nk=1\nj=2\n"},
        WriteCase{"LfReplaceUnterminatedLine", "[s]\nk=1", "s", "k", "2", "[s]\nk=2\n"},
        WriteCase{"LfRemoveKey", "[s]\nk=1\nj=2\n[t]\nk=3\n", "s", "k", nullptr, "[s]\nj=2\n[t]\nk=3\n"},
        WriteCase{"LfRemoveUnterminatedKey", "[s]\nj=2\nk=1", "s", "k", nullptr, "[s]\nj=2\n"},
        WriteCase{"LfRemoveSection", "[s]\nk=1\n[t]\nx=1\n", "s", nullptr, nullptr, "[t]\nx=1\n"},
        // A removed key that stood between a CR alone and an empty line: the two
        // must not close up into one CR LF.
        WriteCase{"LfRemoveKeyAfterLoneCr", "[s]\nx=1\rk=2\n\n[t]\n", "s", "k", nullptr, "[s]\nx=1\n\n[t]\n"},
        WriteCase{"CrLfRemoveKeyAfterLoneCr", "[s]\r\nx=1\rk=2\n\n[t]\r\n", "s", "k", nullptr,
                  "[s]\r\nx=1\r\n\n[t]\r\n"},
        WriteCase{"RemoveKeyAfterLoneCrHeader", "[s]\rk=2\r\n\n[t]\n", "s", "k", nullptr, "[s]\r\n\n[t]\n"},
        WriteCase{"NoLineEndAtAllGivesCrLf", "[a]", "a", "z", "3", "[a]\r\nz=3\r\n"},
        WriteCase{"FirstLineEndDecides", "\n[s]\r\nk=1\r\n", "s", "j", "2", "\n[s]\r\nk=1\r\nj=2\n"},
        WriteCase{"ReplacedLineKeepsItsOwnEnd", "[s]\r\nk=1\nj=2\r\n", "s", "k", "5", "[s]\r\nk=5\nj=2\r\n"},
        WriteCase{"ReplacedCrLfLineInLfFile", "[s]\nk=1\r\nj=2\n", "s", "k", "5", "[s]\nk=5\r\nj=2\n"},
        WriteCase{"RemoveKeyFromMissingFile", nullptr, "s", "k", nullptr, nullptr},
        WriteCase{"RemoveSectionFromMissingFile", nullptr, "s", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ValuesReadBackWhole) {
    // Longer than 65535, so a length held in 16 bits anywhere on the way would cut it.
    const std::string huge(100000, 'x');
    // Pairs of the text written and the text read back. They differ for " 8.5": the blank goes
    // into the file as given but is trimmed on reading.
    const std::pair<std::string, std::string> cases[] = {
        {"12.34567", "12.34567"}, {"123456789012", "123456789012"}, {" 8.5", "8.5"}, {huge, huge}};
    for (const auto& [written, expected] : cases) {
        ASSERT_TRUE(store_.writeString("s", "k", written, path()));
        // One more than the written length leaves room for the terminator, so nothing is cut for
        // lack of space.
        std::vector<char> buffer(written.size() + 1);
        const int n = store_.getString("s", "k", "", buffer.data(), static_cast<int>(buffer.size()), path());
        EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(n)), expected);
    }
}

struct RefusedCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ProfileRefusedTest : public ProfileTest, public ::testing::WithParamInterface<RefusedCase> {};

// Names and values the file can't carry back are refused rather than written
// as lines that would read as something else.
TEST_P(ProfileRefusedTest, RefusesAndLeavesFile) {
    // The existing k=1 makes a partial change visible, since some cases address this very key.
    put("[s]\r\nk=1\r\n");
    const RefusedCase& c = GetParam();
    EXPECT_FALSE(store_.writeString(c.section, c.key, c.value, path()));
    EXPECT_EQ(contents(), "[s]\r\nk=1\r\n");
}

// Written as they are, these would read back differently: a]b would end the header after a, the
// key a=b would become key a with the value b=v, and a value with a line break would add a line of
// its own, such as z=2. The key " ;x" shows that the check applies to the name after trimming.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRefusedTest,
                         ::testing::Values(RefusedCase{"BracketInSection", "a]b", "k", "v"},
                                           RefusedCase{"LineBreakInSection", "a\nb", "k", "v"},
                                           RefusedCase{"EqualsInKey", "s", "a=b", "v"},
                                           RefusedCase{"KeyLikeHeader", "s", "[x", "v"},
                                           RefusedCase{"KeyLikeComment", "s", " ;x", "v"},
                                           RefusedCase{"LineBreakInKey", "s", "a\r\nb", "v"},
                                           RefusedCase{"LineBreakInValue", "s", "k", "1\r\n[x]"},
                                           RefusedCase{"NewlineInValue", "s", "k", "1\nz=2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the archive's data file ---------------------------------------------------------

TEST_F(ProfileTest, ArchiveExampleFile) {
    struct Protector {
        const char* name;
        // In the same order as the keys array below, which the writing loop relies on.
        std::array<const char*, 11> values;
    };
    const std::array<const char*, 11> keys = {"0", "1", "2", "3", "4", "5", "6", "H", "M", "L", "S"};
    const std::array<Protector, 3> protectors = {{
        {"Cuffia A", {" 8.5", "12.0", "18.5", "24.0", "29.5", "33.0", "31.5", "30.0", "22.0", "15.0", "26.0"}},
        {"Tappo C", {"10.0", "11.0", "12.0", "13.0", "14.0", "15.0", "16.0", "17.0", "18.0", "19.0", "20.0"}},
        {"Inserto B", {"25.0", "26.5", "28.0", "29.0", "32.5", "36.0", "38.0", "32.0", "28.0", "26.0", "31.0"}},
    }};
    const std::string file = path();
    // Appending, as the archive does it: one key at a time.
    for (const Protector& p : protectors) {
        // Ultimo holds the last index given out. A missing file or key reads as 0, so the three
        // rounds use 1, 2 and 3, each depending on the write made in the round before.
        const std::string index = std::to_string(store_.getInt("NOMEDPI", "Ultimo", 0, file) + 1);
        // The counter is written before the entry it numbers, which is why it stands first in the
        // section in the expected text.
        ASSERT_TRUE(store_.writeString("NOMEDPI", "Ultimo", index, file));
        ASSERT_TRUE(store_.writeString("NOMEDPI", index, p.name, file));
        // One write per value, so each call has to build on the result of the previous one; a lost
        // update would show up in the full comparison below.
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(store_.writeString(p.name, keys[i], p.values[i], file));
    }
    // Deletes the second entry by removing its section and its index line. Ultimo stays at 3, so
    // the numbering keeps a gap at 2.
    ASSERT_TRUE(store_.writeString("Tappo C", std::nullopt, std::nullopt, file));
    ASSERT_TRUE(store_.writeString("NOMEDPI", "2", std::nullopt, file));
    ASSERT_TRUE(store_.writeString("SETTINGS", "Lact", "90", file));

    // Sections stand in the order of their first write, and the removed one leaves no blank line
    // or header behind.
    EXPECT_EQ(contents(),
              "[NOMEDPI]\r\nUltimo=3\r\n1=Cuffia A\r\n3=Inserto B\r\n"
              "[Cuffia A]\r\n0= 8.5\r\n1=12.0\r\n2=18.5\r\n3=24.0\r\n4=29.5\r\n5=33.0\r\n6=31.5\r\n"
              "H=30.0\r\nM=22.0\r\nL=15.0\r\nS=26.0\r\n"
              "[Inserto B]\r\n0=25.0\r\n1=26.5\r\n2=28.0\r\n3=29.0\r\n4=32.5\r\n5=36.0\r\n6=38.0\r\n"
              "H=32.0\r\nM=28.0\r\nL=26.0\r\nS=31.0\r\n"
              "[SETTINGS]\r\nLact=90\r\n");

    // A new store has no parsed copy, so its answers have to come from the file.
    ProfileStore fresh;
    EXPECT_EQ(fresh.getInt("NOMEDPI", "Ultimo", 0, file), 3u);
    EXPECT_EQ(fresh.getInt("settings", "LACT", 85, file), 90u);
    EXPECT_EQ(read(fresh, file, "NOMEDPI", "2", ""), "");
    EXPECT_EQ(read(fresh, file, "NOMEDPI", "3", ""), "Inserto B");
    EXPECT_EQ(read(fresh, file, "Cuffia A", "0", ""), "8.5");
    EXPECT_EQ(read(fresh, file, "Tappo C", "0", ""), "");
    std::array<char, 64> list{};
    // Ultimo takes 7 bytes with its NUL, and the names 1 and 3 take 2 each: 7 + 2 + 2 = 11.
    EXPECT_EQ(fresh.getString("NOMEDPI", std::nullopt, "", list.data(), list.size(), file), 11);
    // An octal escape takes at most three digits, so \0001 is a NUL followed by the character 1.
    // The twelfth byte compared is the NUL that closes the list.
    EXPECT_EQ(std::string(list.data(), 12), "Ultimo\0001\0003\0\0"s);
}

// ---- the parsed copy follows the disk ---------------------------------------------------------

enum class OtherWriter { InPlaceLaterTime, RenamedSameTime, AnotherStore };

// Each parameter is a different way for the file to change without the store under test taking
// part.
class ProfileCacheTest : public ProfileTest, public ::testing::WithParamInterface<OtherWriter> {};

TEST_P(ProfileCacheTest, SeesAnotherWritersFile) {
    put("[s]\r\nk=old\r\n");
    // This read gives the store its parsed copy; without it there would be nothing stale to
    // detect.
    ASSERT_EQ(read("s", "k"), "old");
    // The original times are the reference for the cases below, one of which moves the
    // modification time and one of which keeps it.
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);

    // Both texts are 12 bytes long, so the file's size can't give the change away.
    const std::string replacement = "[s]\r\nk=new\r\n";  // the same size
    switch (GetParam()) {
        // Same file and same size; the modification time is what differs. It is set ten seconds
        // ahead because two writes in quick succession might otherwise carry equal timestamps.
        case OtherWriter::InPlaceLaterTime: {
            put(replacement);
            timespec times[2] = {before.st_atim, before.st_mtim};
            times[1].tv_sec += 10;
            ASSERT_EQ(::utimensat(AT_FDCWD, path().c_str(), times, 0), 0);
            break;
        }
        // Here size and modification time both match the old file, so a check of those two alone
        // would miss the change. The rename puts a different file, with another inode, under the
        // same path.
        case OtherWriter::RenamedSameTime: {
            put(replacement, "other");
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, path("other").c_str(), times, 0), 0);
            ASSERT_EQ(::rename(path("other").c_str(), path().c_str()), 0);
            break;
        }
        // A second store makes the change through its own write path, and no timestamp is
        // adjusted.
        case OtherWriter::AnotherStore: {
            ProfileStore other;
            ASSERT_TRUE(other.writeString("s", "k", "new", path()));
            break;
        }
    }
    EXPECT_EQ(read("s", "k"), "new");
    // Once the file is gone, the remembered value must go as well and the default be returned.
    ASSERT_EQ(::unlink(path().c_str()), 0);
    EXPECT_EQ(read("s", "k", "gone"), "gone");
}

// Turns the parameter into the test name suffix, since an enum class value has no printable name
// of its own. The final return covers a value outside the enumerators.
std::string writerName(const ::testing::TestParamInfo<OtherWriter>& info) {
    switch (info.param) {
        case OtherWriter::InPlaceLaterTime: return "InPlaceLaterTime";
        case OtherWriter::RenamedSameTime: return "RenamedSameTime";
        case OtherWriter::AnotherStore: return "AnotherStore";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Writers, ProfileCacheTest,
                         ::testing::Values(OtherWriter::InPlaceLaterTime, OtherWriter::RenamedSameTime,
                                           OtherWriter::AnotherStore),
                         writerName);

// The two files have the same size and the same key, so going back and forth shows that a parsed
// copy is tied to its path and isn't used to answer for the other file.
TEST_F(ProfileTest, ReadsFromTwoFilesInTurn) {
    put("[s]\nk=one\n", "one.ini");
    put("[s]\nk=two\n", "two.ini");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(read(store_, path("one.ini"), "s", "k"), "one");
        EXPECT_EQ(read(store_, path("two.ini"), "s", "k"), "two");
    }
}

// ---- failed writes ---------------------------------------------------------------------

enum class Failure { ParentIsFile, MissingDirectory, TargetIsDirectory, FileSizeLimit };

// Each parameter sets up a target that can't be written, each for a different reason.
class ProfileFailureTest : public ProfileTest, public ::testing::WithParamInterface<Failure> {};

// Each of these fails for root as well: no permission bits are involved.
TEST_P(ProfileFailureTest, LeavesOldFileAndReportsFailure) {
    const std::string old = "[s]\r\nk=old\r\n";
    std::string target = path();
    switch (GetParam()) {
        // A regular file stands where the path needs a directory, so the target can't be opened or
        // created.
        case Failure::ParentIsFile:
            put(old, "plain");
            target = path("plain") + "/kalto.db";
            break;
        case Failure::MissingDirectory: target = path("missing") + "/kalto.db"; break;
        // The target name is taken by a directory. It has a subdirectory so that the checks
        // afterwards can tell it was left alone.
        case Failure::TargetIsDirectory: ASSERT_TRUE(fs::create_directories(path() + "/inside")); break;
        case Failure::FileSizeLimit: put(old); break;
    }
    // Taken after the setup, because each case leaves different entries to start from.
    const std::set<std::string> entriesBefore = entries();
    // Only the size limit case has a readable old file; for the others the default comes back. The
    // same read is repeated at the end and must give the same answer.
    EXPECT_EQ(read(store_, target, "s", "k", "none"), GetParam() == Failure::FileSizeLimit ? "old" : "none");

    // Starts as true, so the check below passes only if writeString itself reported a failure.
    bool written = true;
    if (GetParam() == Failure::FileSizeLimit) {
        // The new text is larger than the process may write into any file.
        FileSizeLimit limit(64);
        // The value alone is 200 bytes against a limit of 64. The limit object lives only in this
        // block, so it is destroyed before the checks that follow.
        written = store_.writeString("s", "k", std::string(200, 'n'), target);
    } else {
        written = store_.writeString("s", "k", "new", target);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(entries(), entriesBefore) << "a temporary file was left";
    if (GetParam() == Failure::ParentIsFile) {
        // The file that blocked the path must keep its bytes.
        EXPECT_EQ(contents("plain"), old);
    }
    if (GetParam() == Failure::FileSizeLimit) {
        EXPECT_EQ(contents(), old);
    }
    if (GetParam() == Failure::TargetIsDirectory) {
        EXPECT_TRUE(fs::is_directory(path() + "/inside"));
    }
    // The failed change is not remembered either.
    EXPECT_EQ(read(store_, target, "s", "k", "none"), GetParam() == Failure::FileSizeLimit ? "old" : "none");
}

// Same purpose as writerName: one readable, unique name for each enumerator.
std::string failureName(const ::testing::TestParamInfo<Failure>& info) {
    switch (info.param) {
        case Failure::ParentIsFile: return "ParentIsFile";
        case Failure::MissingDirectory: return "MissingDirectory";
        case Failure::TargetIsDirectory: return "TargetIsDirectory";
        case Failure::FileSizeLimit: return "FileSizeLimit";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Failures, ProfileFailureTest,
                         ::testing::Values(Failure::ParentIsFile, Failure::MissingDirectory, Failure::TargetIsDirectory,
                                           Failure::FileSizeLimit),
                         failureName);

// ---- the file itself -----------------------------------------------------------------------

TEST_F(ProfileTest, KeepsModeOfExistingFile) {
    put("[s]\nk=1\n");
    // Narrower than the 0644 expected for a new file below, so a rewrite that fell back to the
    // mode of new files would be noticed.
    ASSERT_EQ(::chmod(path().c_str(), 0600), 0);
    ASSERT_TRUE(store_.writeString("s", "k", "2", path()));
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    // The mask keeps the permission bits and the set-ID and sticky bits, and drops the file type
    // that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A file that didn't exist has no mode to keep and is expected to get 0644.
    ASSERT_TRUE(store_.writeString("s", "k", "2", path("new.db")));
    ASSERT_EQ(::stat(path("new.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(ProfileTest, WritesThroughSymbolicLink) {
    put("[s]\r\nk=1\r\n", "real.db");
    // The default path becomes a link to real.db, so the store is given the link's name and not
    // the file's.
    fs::create_symlink(path("real.db"), path());
    ASSERT_TRUE(store_.writeString("s", "k", "2", path()));
    // Renaming a finished file over the link's own name would put a regular file in its place and
    // leave real.db with the old value; this check and the next rule that out.
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(contents("real.db"), "[s]\r\nk=2\r\n");
}

TEST_F(ProfileTest, NulByteInFile) {
    // The s suffix keeps the whole literal; as a plain C string it would end at the NUL inside the
    // value.
    const std::string text = "[s]\r\na=x\0y\r\nb=2\r\n"s;
    put(text);
    // The value is cut at the NUL when read, but the lines after it are still found.
    EXPECT_EQ(read("s", "a"), "x");
    EXPECT_EQ(read("s", "b"), "2");
    ASSERT_TRUE(store_.writeString("s", "c", "3", path()));
    // Adding a key must carry over the NUL and the y behind it, even though reading never shows
    // them.
    EXPECT_EQ(contents(), text + "c=3\r\n");
}

TEST_F(ProfileTest, VeryLongLine) {
    // 1 << 20 is 1,048,576 characters. The comment line and the value are each about this long,
    // and the returned count must be the full length, far beyond 16 bits.
    const std::string value(1 << 20, 'v');
    put("[s]\n" + std::string(1 << 20, ';') + "\nk=" + value + "\n");
    std::vector<char> buffer(value.size() + 1);
    EXPECT_EQ(store_.getString("s", "k", "", buffer.data(), static_cast<int>(buffer.size()), path()),
              static_cast<int>(value.size()));
}

TEST_F(ProfileTest, DirectoryReadsAsEmpty) {
    // A directory under the file's name behaves like a missing file for reads: both calls give
    // their defaults.
    ASSERT_TRUE(fs::create_directory(path()));
    EXPECT_EQ(store_.getInt("s", "k", 85, path()), 85u);
    EXPECT_EQ(read("s", "k", "dflt"), "dflt");
}

// Within one turn of the message loop a read trusts the file it found
// unchanged; the next turn, and every write, look at the disk again; with
// no loop turning every read looks.
TEST_F(ProfileTest, ATurnOfTheMessageLoopChecksTheFileOnce) {
    put("[S]\nk=one\n");
    EXPECT_EQ(read("S", "k"), "one");
    // Each new text has a different length from the one before, so the change can be seen even if
    // the file's timestamps are equal.
    put("[S]\nk=two, longer\n");
    EXPECT_EQ(read("S", "k"), "two, longer") << "no loop: every read looks again";
    // From the first newTurn on, the store trusts a file it has looked at until the next call to
    // newTurn.
    store_.newTurn();
    EXPECT_EQ(read("S", "k"), "two, longer");
    // This change comes after a read in the current turn, so it must stay unseen until the next
    // turn begins.
    put("[S]\nk=three, longest\n");
    EXPECT_EQ(read("S", "k"), "two, longer") << "the same turn trusts what it read";
    store_.newTurn();
    EXPECT_EQ(read("S", "k"), "three, longest");
    // A write looks at the disk first, and what it wrote is what reads see.
    put("[S]\nk=four\nother=x\n");
    // The put just before this falls in a turn that has already read the file. Had the write
    // started from the remembered text, the line other=x would have been lost.
    ASSERT_TRUE(store_.writeString("S", "k", "five", path()));
    EXPECT_EQ(read("S", "other"), "x");
    EXPECT_EQ(read("S", "k"), "five");
    EXPECT_EQ(contents(), "[S]\nk=five\nother=x\n");
}

// A turn whose first read finds the file unchanged (its notices quiet, so
// nothing is loaded) trusts it for the rest of the turn as well: the look
// at the notices is a system call, and a dialog reads thousands of values.
TEST_F(ProfileTest, ATurnThatFindsTheFileUnchangedTrustsItToo) {
    put("[S]\nk=one\n");
    // Turns that read it until one finds it unchanged by its notices alone
    // (the first may still see the notices of its own writing).
    for (int turn = 0; turn < 3; turn++) {
        // Every turn begins with a newTurn and makes one read of the unchanged text. The last of
        // these turns stays open for the change that follows.
        store_.newTurn();
        EXPECT_EQ(read("S", "k"), "one");
    }
    // Made within the last turn of the loop, after its read, so the old value is still expected.
    put("[S]\nk=two, longer\n");
    EXPECT_EQ(read("S", "k"), "one") << "the same turn trusts what it found unchanged";
    // Trust ends with the turn: a store that went on trusting an unchanged file here would never
    // see the longer value.
    store_.newTurn();
    EXPECT_EQ(read("S", "k"), "two, longer");
}

}  // namespace
