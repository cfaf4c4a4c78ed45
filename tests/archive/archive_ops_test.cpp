/*
 * Checks the archive's operations through the data file itself: a test writes the file as text or
 * builds it with appends, runs the operations, then reads back the index, single values or the raw
 * bytes. The index maps numbers to names, and a name leads to the section with its values, so a
 * change or deletion has to keep the two in step. Ultimo bounds the index and is the last number
 * given out, not a count. Where a name stands under several numbers, the lowest one is found and
 * changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "win16/cp1252.h"

namespace {

// Gives a vector that compares with listed(). The parentheses of the call also keep the commas of
// the list from splitting the arguments of EXPECT_EQ.
std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

}  // namespace

// ---- No data file --------------------------------------------------------------

TEST_F(ArchiveTest, NoFileListsNothingFindsNothingAndReadsTheDefaultLevel) {
    EXPECT_EQ(listed(), names({}));
    EXPECT_EQ(FindProtectorIndex("Cuffia A", path()), 0);
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, path()), 85u);
    EXPECT_FALSE(contents().has_value()) << "reading created the file";
}

TEST_F(ArchiveTest, FirstAppendCreatesTheFileWithUltimoOneEntryOneAndElevenValues) {
    const ProtectorRecord r = record("Cuffia A");
    ASSERT_TRUE(AppendProtector(&r, path()));
    EXPECT_EQ(contents(), "[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n" + recordSection("Cuffia A"));
    EXPECT_EQ(listed(), names({"Cuffia A"}));
    EXPECT_EQ(FindProtectorIndex("Cuffia A", path()), 1);
}

TEST_F(ArchiveTest, ThreeAppendsAndADeleteOfTheSecondLeaveAHoleAndTheNextAppendTakesFour) {
    for (const char* name : {"Cuffia A", "Tappo B", "Inserto C"}) {
        const ProtectorRecord r = record(name);
        ASSERT_TRUE(AppendProtector(&r, path())) << name;
    }
    DeleteProtector("Tappo B", path());
    // Ultimo stays at 3 though two protectors remain: lowering it to the count would drop entry 3
    // from the list.
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), "3");
    EXPECT_EQ(read("NOMEDPI", "1"), "Cuffia A");
    EXPECT_EQ(read("NOMEDPI", "2"), "<absent>");
    EXPECT_EQ(read("NOMEDPI", "3"), "Inserto C");
    EXPECT_EQ(read("Tappo B", "0"), "<absent>");
    EXPECT_EQ(listed(), names({"Cuffia A", "Inserto C"}));

    const ProtectorRecord d = record("Cuffia D");
    // The new entry takes Ultimo + 1 = 4 and leaves the hole at 2 open. A search must step over
    // that hole to reach entry 3.
    ASSERT_TRUE(AppendProtector(&d, path()));
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), "4");
    EXPECT_EQ(read("NOMEDPI", "4"), "Cuffia D");
    EXPECT_EQ(FindProtectorIndex("Tappo B", path()), 0);
    EXPECT_EQ(FindProtectorIndex("Inserto C", path()), 3);
}

// ---- Listing files as this program and others write them ------------------------

struct ListCase {
    const char* what;
    std::string text;
    std::vector<std::string> listed;
};

class ListTest : public ArchiveTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTest, ListsTheIndexEntriesInIndexOrder) {
    put(GetParam().text);
    EXPECT_EQ(listed(), GetParam().listed) << GetParam().what;
}

// Ultimo decides how far the list goes: with 5, the missing 2 and 5 and the empty 3 are skipped;
// with 1, entry 2 is left out; without it nothing is listed. A section that no entry names doesn't
// appear, and duplicates are not merged. A name of 64 characters stays whole, and one of 70 loses
// its last six.
INSTANTIATE_TEST_SUITE_P(
    Files, ListTest,
    ::testing::Values(
        ListCase{"holes and an empty entry", "[NOMEDPI]\nUltimo=5\n1=A\n3=\n4=B\n", {"A", "B"}},
        ListCase{"a section without an index entry", "[NOMEDPI]\nUltimo=1\n1=A\n[A]\n0=1\n[Orfano]\n0=2\n", {"A"}},
        ListCase{"entries past Ultimo", "[NOMEDPI]\nUltimo=1\n1=A\n2=B\n", {"A"}},
        ListCase{"no Ultimo", "[NOMEDPI]\n1=A\n", {}},
        ListCase{"CRLF lines", "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia A\r\n2=Tappo\r\n", {"Cuffia A", "Tappo"}},
        ListCase{"Windows-1252 names",
                 "[NOMEDPI]\r\nUltimo=2\r\n1="_cp + std::string("Protettore è"_cp) + "\r\n2=" + std::string("Über"_cp) +
                     "\r\n",
                 {std::string("Protettore è"_cp), std::string("Über"_cp)}},
        ListCase{"blanks around the equals sign",
                 "[NOMEDPI]\nUltimo = 2\n 1 =  Cuffia A \n2\t=\tTappo\n",
                 {"Cuffia A", "Tappo"}},
        ListCase{"keys and section in another case", "[nomedpi]\nULTIMO=1\n1=A\n", {"A"}},
        ListCase{"comment lines", "; archivio\n[NOMEDPI]\n;1=X\nUltimo=2\n; commento\n1=A\n2=B\n", {"A", "B"}},
        ListCase{"duplicates written by another program",
                 "[NOMEDPI]\nUltimo=3\n1=Cuffia\n2=CUFFIA\n3=Cuffia\n",
                 {"Cuffia", "CUFFIA", "Cuffia"}},
        ListCase{
            "a name of 64 characters", "[NOMEDPI]\nUltimo=1\n1=" + std::string(64, 'n') + "\n", {std::string(64, 'n')}},
        ListCase{"a longer name is cut to 64",
                 "[NOMEDPI]\nUltimo=1\n1=" + std::string(70, 'n') + "\n",
                 {std::string(64, 'n')}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Finding a name ----------------------------------------------------------

struct FindCase {
    const char* what;
    std::string text;
    std::string name;
    WORD index;
};

class FindTest : public ArchiveTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsTheLowestEqualEntry) {
    put(GetParam().text);
    EXPECT_EQ(FindProtectorIndex(GetParam().name.c_str(), path()), GetParam().index) << GetParam().what;
}

// Made when the cases are, not as a constant: clang 14 fails on a
// namespace-scope string built from "..."_cp.
std::string indexText() {
    // Entry 3 is missing, entry 6 is empty and Tappo stands under both 2 and 5, so a search meets
    // a hole and a name with two matches.
    return "[NOMEDPI]\nUltimo=6\n1=Cuffia A\n2=Tappo\n4=" + std::string("Protettore è"_cp) + "\n5=Tappo\n6=\n";
}

// Letters A to Z match in either case, accented ones don't: PROTETTORE è finds entry 4, but
// Protettore È finds nothing. TAPPO stops at 2 and doesn't go on to 5. A name must match in full,
// so neither Cuffia nor Cuffia AB finds Cuffia A.
INSTANTIATE_TEST_SUITE_P(
    Names, FindTest,
    ::testing::Values(FindCase{"same spelling", indexText(), "Cuffia A", 1},
                      FindCase{"A to Z in another case", indexText(), "cUFFIA a", 1},
                      FindCase{"an accented letter in another case", indexText(), std::string("Protettore È"_cp), 0},
                      FindCase{"an accented letter as written", indexText(), std::string("PROTETTORE è"_cp), 4},
                      FindCase{"under 2 and 5", indexText(), "TAPPO", 2},
                      FindCase{"a prefix", indexText(), "Cuffia", 0},
                      FindCase{"a longer name", indexText(), "Cuffia AB", 0},
                      FindCase{"not there", indexText(), "Nessuno", 0}, FindCase{"no file", "", "Cuffia A", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Value texts ------------------------------------------------------------------

struct AppendTextCase {
    double value;
    const char* text;
};

class AppendTextTest : public ArchiveTest, public ::testing::WithParamInterface<AppendTextCase> {};

TEST_P(AppendTextTest, WritesEachValueAsFourPointOne) {
    ProtectorRecord r = record("Cuffia A");
    r.bandAttenuation[0] = GetParam().value;
    r.SNR = GetParam().value;
    ASSERT_TRUE(AppendProtector(&r, path()));
    // The raw line, so that a leading blank shows.
    const std::string line = std::string("\r\n0=") + GetParam().text + "\r\n";
    EXPECT_NE(contents()->find(line), std::string::npos) << *contents();
    EXPECT_NE(contents()->find(std::string("\r\nS=") + GetParam().text + "\r\n"), std::string::npos);
}

// Halves round away from zero: 12.25 gives 12.3 and -3.25 gives -3.3, where rounding ties to even
// would give 12.2 and -3.2. Short values are padded to four characters, so 8.5 gets a leading
// blank. 99999.9 and -9999.9 fill the seven characters that a value text is read back with;
// 99999.94 rounds down and still fits.
INSTANTIATE_TEST_SUITE_P(Values, AppendTextTest,
                         ::testing::Values(AppendTextCase{8.5, " 8.5"}, AppendTextCase{12.25, "12.3"},
                                           AppendTextCase{27, "27.0"}, AppendTextCase{0.75, " 0.8"},
                                           AppendTextCase{-3.25, "-3.3"}, AppendTextCase{99999.9, "99999.9"},
                                           AppendTextCase{99999.94, "99999.9"}, AppendTextCase{-9999.9, "-9999.9"}));

struct ReplaceTextCase {
    const char* field;
    const char* stored;
};

class ReplaceTextTest : public ArchiveTest, public ::testing::WithParamInterface<ReplaceTextCase> {};

TEST_P(ReplaceTextTest, WritesTheFirstSevenCharactersOfTheFieldAsTyped) {
    const ProtectorRecord r = record("Cuffia A");
    ASSERT_TRUE(AppendProtector(&r, path()));
    LPCSTR values[PROTECTOR_VALUES];
    for (LPCSTR& v : values) v = GetParam().field;
    ReplaceProtector("Cuffia A", "Cuffia A", values, path());
    for (LPCSTR key : ProtectorKeys) EXPECT_EQ(read("Cuffia A", key), GetParam().stored) << key;
}

// A change stores the text as typed, without the fixed decimal of an append: 25 gains none and 7.
// keeps its bare point. 12.34567 has eight characters and is cut, not rounded, to 12.3456.
INSTANTIATE_TEST_SUITE_P(Texts, ReplaceTextTest,
                         ::testing::Values(ReplaceTextCase{"25", "25"}, ReplaceTextCase{"12.34567", "12.3456"},
                                           ReplaceTextCase{"1234567", "1234567"}, ReplaceTextCase{"7.", "7."}));

TEST_F(ArchiveTest, AValueTextLongerThanSevenCharactersReadsAsItsFirstSeven) {
    put("[NOMEDPI]\nUltimo=1\n1=A\n[A]\n0=12.345678\nH=123456789\n");
    // The buffer has room for seven characters and the closing zero, so the cut happens in the
    // reading; the file keeps the longer text.
    EXPECT_EQ(read("A", "0", VALUE_TEXT_LEN + 1), "12.3456");
    EXPECT_EQ(read("A", "H", VALUE_TEXT_LEN + 1), "1234567");
}

struct LactCase {
    std::string text;
    unsigned level;
};

class LactTest : public ArchiveTest, public ::testing::WithParamInterface<LactCase> {};

TEST_P(LactTest, ReadsTheDefaultActionLevel) {
    put(GetParam().text);
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, path()), GetParam().level);
}

// 85 is the default that the caller passes in, returned when the key or its whole section is
// missing. Section and key are also found in another case and with blanks around the equals sign.
INSTANTIATE_TEST_SUITE_P(Files, LactTest,
                         ::testing::Values(LactCase{"[SETTINGS]\nLact=90\n", 90}, LactCase{"[SETTINGS]\n", 85},
                                           LactCase{"[settings]\r\nlact = 80\r\n", 80},
                                           LactCase{"[NOMEDPI]\nUltimo=0\n", 85}));

// The action level and the archive share the file without disturbing each other.
TEST_F(ArchiveTest, AppendKeepsTheActionLevel) {
    put("[SETTINGS]\r\nLact=90\r\n");
    const ProtectorRecord r = record("Cuffia A");
    ASSERT_TRUE(AppendProtector(&r, path()));
    EXPECT_EQ(GetPrivateProfileInt("SETTINGS", "Lact", 85, path()), 90u);
    EXPECT_EQ(contents(),
              "[SETTINGS]\r\nLact=90\r\n[NOMEDPI]\r\nUltimo=1\r\n1=Cuffia A\r\n" + recordSection("Cuffia A"));
}

// ---- Replacing and deleting ---------------------------------------------------

TEST_F(ArchiveTest, ReplaceKeepingTheNameGivesNewValuesUnderTheSameIndexNumber) {
    for (const char* name : {"Cuffia A", "Tappo B"}) {
        const ProtectorRecord r = record(name);
        ASSERT_TRUE(AppendProtector(&r, path()));
    }
    // Eleven different texts, so a value written under the wrong key would show.
    LPCSTR values[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    ReplaceProtector("Tappo B", "Tappo B", values, path());
    EXPECT_EQ(FindProtectorIndex("Tappo B", path()), 2);
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), "2");
    for (int k = 0; k < PROTECTOR_VALUES; k++) EXPECT_EQ(read("Tappo B", ProtectorKeys[k]), values[k]);
    EXPECT_EQ(read("Cuffia A", "S"), "28.0");
}

TEST_F(ArchiveTest, RenameKeepsTheIndexNumberUnderTheNewName) {
    for (const char* name : {"Cuffia A", "Tappo B", "Inserto C"}) {
        const ProtectorRecord r = record(name);
        ASSERT_TRUE(AppendProtector(&r, path()));
    }
    LPCSTR values[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    ReplaceProtector("Tappo B", "Tappo Z", values, path());
    // Tappo Z takes over number 2 and so keeps its place in the list between the other two. The
    // old name leaves neither an entry nor a section.
    EXPECT_EQ(FindProtectorIndex("Tappo Z", path()), 2);
    EXPECT_EQ(FindProtectorIndex("Tappo B", path()), 0);
    EXPECT_EQ(read("Tappo B", "0"), "<absent>");
    EXPECT_EQ(read("Tappo Z", "S"), "11");
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), "3");
    EXPECT_EQ(listed(), names({"Cuffia A", "Tappo Z", "Inserto C"}));
}

TEST_F(ArchiveTest, RenameChangingOnlyTheCaseOfTheNameIsAllowed) {
    const ProtectorRecord r = record("Cuffia A");
    ASSERT_TRUE(AppendProtector(&r, path()));
    LPCSTR values[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    // The second name is the protector's own; a match with it in another case doesn't count as
    // taken, or this rename would be refused.
    EXPECT_FALSE(ProtectorNameTaken("CUFFIA A", "Cuffia A", path()));
    ReplaceProtector("Cuffia A", "CUFFIA A", values, path());
    EXPECT_EQ(listed(), names({"CUFFIA A"}));
    EXPECT_EQ(read("CUFFIA A", "S"), "11");
    // Sections are found whatever their case, so the read above would succeed under the old header
    // too. The raw text shows that the header was respelled.
    EXPECT_EQ(contents()->find("[Cuffia A]"), std::string::npos);
}

// A file written by another program with one name under 2 and 5: both share
// the section, which goes with the delete of the first.
TEST_F(ArchiveTest, DeletingANameUnderTwoIndexNumbersRemovesTheFirstEntryAndTheSharedSection) {
    put("[NOMEDPI]\r\nUltimo=5\r\n1=Cuffia A\r\n2=Tappo\r\n5=TAPPO\r\n[Tappo]\r\n0=20.0\r\n[Cuffia A]\r\n0=1.0\r\n");
    EXPECT_EQ(FindProtectorIndex("tappo", path()), 2);
    DeleteProtector("Tappo", path());
    EXPECT_EQ(read("NOMEDPI", "2"), "<absent>");
    EXPECT_EQ(read("Tappo", "0"), "<absent>");
    EXPECT_EQ(listed(), names({"Cuffia A", "TAPPO"}));
    // With entry 2 gone the search reaches entry 5, which matches apart from case and is still
    // listed although its section was deleted.
    EXPECT_EQ(FindProtectorIndex("Tappo", path()), 5);
    EXPECT_EQ(read("Cuffia A", "0"), "1.0");
}

TEST_F(ArchiveTest, DuplicatesWrittenByAnotherProgramAreReplacedAtTheFirst) {
    put("[NOMEDPI]\nUltimo=2\n1=Tappo\n2=Tappo\n[Tappo]\n0=1.0\n");
    LPCSTR values[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    ReplaceProtector("Tappo", "Tappo", values, path());
    // The change keeps both entries, and as both lead to the one section they share its new
    // values. S was not in the file before; the change adds it.
    EXPECT_EQ(listed(), names({"Tappo", "Tappo"}));
    EXPECT_EQ(read("Tappo", "S"), "11");
}
