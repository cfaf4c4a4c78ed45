// What the archive refuses so that no protector's data is lost or corrupted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "tests/file_size_limit.h"
#include "win16/cp1252.h"

namespace {

const std::string kTwo =
    "[NOMEDPI]\r\nUltimo=2\r\n1=Cuffia A\r\n2=Tappo B\r\n" + recordSection("Cuffia A") + recordSection("Tappo B");

LPCSTR kValues[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

}  // namespace

// ---- Names ----------------------------------------------------------------------

struct NameCase {
    std::string name;
    bool storable;
};

// The name written with the profile functions themselves, as the index
// entry 1 of a file that holds the program's own sections and as a section
// with one key: whether both read back exactly as written. An entry that
// reads back empty is a hole, no protector; a section that shares SETTINGS
// or NOMEDPI reads back their keys too.
bool readsBack(const std::string& name, const char* file) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "[SETTINGS]\r\nLact=85\r\n[NOMEDPI]\r\nUltimo=1\r\n";
    }
    if (!WritePrivateProfileString("NOMEDPI", "1", name.c_str(), file)) return false;
    if (!WritePrivateProfileString(name.c_str(), "0", "20.0", file)) return false;
    std::vector<char> entry(PROTECTOR_NAME_LEN + 1);
    GetPrivateProfileString("NOMEDPI", "1", "", entry.data(), static_cast<int>(entry.size()), file);
    char keys[64] = {};
    const int length = GetPrivateProfileString(name.c_str(), nullptr, "", keys, sizeof(keys), file);
    char value[16];
    GetPrivateProfileString(name.c_str(), "0", "", value, sizeof(value), file);
    return entry[0] != '\0' && name == entry.data() && length == 2 && std::string(keys) == "0" &&
           std::string(value) == "20.0";
}

class NameTest : public ArchiveTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, StorableExactlyWhenTheFileGivesTheNameBack) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ProtectorNameStorable(c.name.c_str()), c.storable) << "[" << c.name << "]";
    EXPECT_EQ(readsBack(c.name, path()), c.storable) << "[" << c.name << "]";

    put(kTwo);
    const ProtectorRecord r = record(c.name.substr(0, PROTECTOR_NAME_LEN).c_str());
    if (c.name.size() <= PROTECTOR_NAME_LEN) {
        EXPECT_EQ(AppendProtector(&r, path()), c.storable);
        if (c.storable) {
            EXPECT_EQ(FindProtectorIndex(c.name.c_str(), path()), 3);
            EXPECT_EQ(read(c.name, "S"), "28.0");
            EXPECT_EQ(listed(), (std::vector<std::string>{"Cuffia A", "Tappo B", c.name}));
        } else {
            EXPECT_EQ(contents(), kTwo);
        }
    }

    // A change to the name, as a rename; and a change of a protector that
    // already carries it, keeping it.
    put(kTwo);
    ReplaceProtector("Tappo B", c.name.c_str(), kValues, path());
    if (c.storable) {
        EXPECT_EQ(FindProtectorIndex(c.name.c_str(), path()), 2);
        EXPECT_EQ(read(c.name, "S"), "11");
        EXPECT_EQ(listed(), (std::vector<std::string>{"Cuffia A", c.name}));
        LPCSTR again[PROTECTOR_VALUES] = {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "12"};
        EXPECT_TRUE(ReplaceProtector(c.name.c_str(), c.name.c_str(), again, path()));
        EXPECT_EQ(read(c.name, "S"), "12");
    } else {
        EXPECT_EQ(contents(), kTwo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(NameCase{"Cuffia Z", true}, NameCase{std::string("Protettore è"_cp), true},
                      NameCase{"Nome = uguale", true}, NameCase{"a=b", true}, NameCase{"=", true},
                      NameCase{";Cuffia", true}, NameCase{"[Cuffia", true}, NameCase{"a [b", true}, NameCase{"[", true},
                      NameCase{"; [x] =", false}, NameCase{"; [x =", true}, NameCase{"\"quoted", true},
                      NameCase{"quoted\"", true}, NameCase{"\"", true}, NameCase{"a \"b\" c", true},
                      NameCase{"tab\tinside", true}, NameCase{std::string(64, 'n'), true},
                      NameCase{std::string(65, 'n'), false}, NameCase{"Cuffia]", false}, NameCase{"]", false},
                      NameCase{" Cuffia", false}, NameCase{"Cuffia ", false}, NameCase{"\tCuffia", false},
                      NameCase{"Cuffia\t", false}, NameCase{"\"Cuffia\"", false}, NameCase{"\"\"", false},
                      NameCase{"Cuffia\nB", false}, NameCase{"Cuffia\rB", false}, NameCase{"", false},
                      NameCase{"SETTINGS", false}, NameCase{"settings", false}, NameCase{"NomeDpi", false},
                      NameCase{"NOMEDPI ", false}, NameCase{"SETTINGS2", true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every byte, at the start, inside and at the end of a name: the archive
// accepts the name exactly when the file gives it back.
TEST_F(ArchiveTest, EveryByteIsAcceptedExactlyWhereTheFileCarriesItBack) {
    for (int b = 1; b < 256; b++) {
        const std::string c(1, static_cast<char>(b));
        for (const std::string& name : {c + "ab", "a" + c + "b", "ab" + c}) {
            EXPECT_EQ(ProtectorNameStorable(name.c_str()) != FALSE, readsBack(name, path())) << "byte " << b;
        }
    }
}

// ---- Names already in the archive ------------------------------------------------

struct TakenCase {
    const char* name;
    const char* oldName;  // nullptr for an append
    bool taken;
};

class TakenTest : public ArchiveTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenTest, ANameHeldByAnotherProtectorIsRefused) {
    const TakenCase& c = GetParam();
    put(kTwo);
    EXPECT_EQ(ProtectorNameTaken(c.name, c.oldName, path()), c.taken);
    if (c.oldName == nullptr) {
        const ProtectorRecord r = record(c.name);
        EXPECT_EQ(AppendProtector(&r, path()), !c.taken);
    } else {
        ReplaceProtector(c.oldName, c.name, kValues, path());
    }
    if (c.taken) {
        EXPECT_EQ(contents(), kTwo);
    } else {
        EXPECT_EQ(read(c.name, "0"), c.oldName ? "1" : "20.0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TakenTest,
    ::testing::Values(TakenCase{"Cuffia A", nullptr, true}, TakenCase{"CUFFIA a", nullptr, true},
                      TakenCase{"Cuffia B", nullptr, false}, TakenCase{"Cuffia A", "Tappo B", true},
                      TakenCase{"cuffia a", "Tappo B", true}, TakenCase{"Tappo B", "Tappo B", false},
                      TakenCase{"TAPPO B", "Tappo B", false}, TakenCase{"Tappo C", "Tappo B", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Values -----------------------------------------------------------------------

struct ValueCase {
    double value;
    bool storable;
};

class ValueTest : public ArchiveTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTest, AValueWhoseTextIsLongerThanSevenIsRefused) {
    for (int k = 0; k < PROTECTOR_VALUES; k++) {
        ProtectorRecord r = record("Cuffia C");
        if (k < PROTECTOR_BANDS) r.bandAttenuation[k] = GetParam().value;
        if (k == 7) r.H = GetParam().value;
        if (k == 8) r.M = GetParam().value;
        if (k == 9) r.L = GetParam().value;
        if (k == 10) r.SNR = GetParam().value;
        EXPECT_EQ(ProtectorValuesStorable(&r), GetParam().storable) << ProtectorKeys[k];
        put(kTwo);
        EXPECT_EQ(AppendProtector(&r, path()), GetParam().storable) << ProtectorKeys[k];
        if (!GetParam().storable) {
            EXPECT_EQ(contents(), kTwo);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ValueTest,
                         ::testing::Values(ValueCase{99999.9, true}, ValueCase{99999.94, true},
                                           ValueCase{99999.95, false}, ValueCase{123456.0, false},
                                           ValueCase{-9999.9, true}, ValueCase{-9999.94, true},
                                           ValueCase{-9999.95, false}, ValueCase{9999999.0, false},
                                           ValueCase{1e300, false}, ValueCase{-1e300, false},
                                           ValueCase{1.0 / 0.0, false}, ValueCase{0.5, true}));

// ---- A name no longer in the index ------------------------------------------------

TEST_F(ArchiveTest, ReplaceAndDeleteOfANameNoLongerInTheIndexChangeNothing) {
    const std::string text = kTwo + "[Sparito]\r\n0=1.0\r\n";
    put(text);
    ReplaceProtector("Sparito", "Nuovo", kValues, path());
    EXPECT_EQ(contents(), text);
    DeleteProtector("Sparito", path());
    EXPECT_EQ(contents(), text);
    ReplaceProtector("", "Nuovo", kValues, path());
    DeleteProtector("", path());
    EXPECT_EQ(contents(), text);
}

// A file whose index was emptied by another program meanwhile.
TEST_F(ArchiveTest, DeleteWithTheIndexGoneWritesNoKeyZero) {
    put("[NOMEDPI]\r\n0=x\r\n[A]\r\n0=1\r\n");
    DeleteProtector("A", path());
    ReplaceProtector("A", "B", kValues, path());
    EXPECT_EQ(contents(), "[NOMEDPI]\r\n0=x\r\n[A]\r\n0=1\r\n");
}

// ---- A failed append leaves the file as it was ---------------------------------

// The writes fail for real: the process may write no file larger than a
// limit (tests/file_size_limit.h). The append's writes reach the disk in one
// replacement of the file, so any limit below the size the whole append gives
// (the sizes its writes would give one by one, below) makes it fail whole.

struct FailedAppendCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    const char* name;
};

// A failed write shows nothing of its own (a box would wait for input the
// test does not give).
class FailingWriteTest : public ArchiveTest {};

class FailedAppendTest : public FailingWriteTest, public ::testing::WithParamInterface<FailedAppendCase> {
protected:
    void start() {
        if (GetParam().before) {
            put(*GetParam().before);
        } else {
            std::filesystem::remove(file_);
        }
    }
};

TEST_P(FailedAppendTest, AnAppendThatFailsAtAnyWriteLeavesTheFileAsItWas) {
    const FailedAppendCase& c = GetParam();
    const ProtectorRecord r = record(c.name);

    // The sizes the file takes through the writes of an append.
    start();
    std::vector<std::uintmax_t> sizes;
    ASSERT_TRUE(writeAsAppendWould(r, path(), [&] { sizes.push_back(std::filesystem::file_size(file_)); }));
    const std::optional<std::string> after = contents();

    for (std::size_t k = 0; k < sizes.size(); k++) {
        if (k > 0 && sizes[k] == sizes[k - 1]) continue;  // a write that grows nothing can't be made to fail
        start();
        BOOL appended;
        {
            FileSizeLimit limit(sizes[k] - 1);
            appended = AppendProtector(&r, path());
        }
        EXPECT_FALSE(appended) << c.what << ": write " << k + 1;
        if (c.before) {
            EXPECT_EQ(contents(), c.before) << c.what << ": write " << k + 1;
        } else {
            // Nothing reached the disk: there is still no file.
            EXPECT_FALSE(contents().has_value()) << c.what << ": write " << k + 1;
        }
    }

    start();
    {
        FileSizeLimit limit(sizes.back());
        EXPECT_TRUE(AppendProtector(&r, path())) << c.what;
    }
    EXPECT_EQ(contents(), after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedAppendTest,
    ::testing::Values(
        FailedAppendCase{"no file", std::nullopt, "Cuffia A"},
        FailedAppendCase{"only the action level", "[SETTINGS]\r\nLact=90\r\n", "Cuffia A"},
        FailedAppendCase{"two protectors", kTwo, "Inserto C"},
        FailedAppendCase{"Ultimo 9 becomes 10, with holes",
                         "[NOMEDPI]\r\nUltimo=9\r\n3=Cuffia A\r\n" + recordSection("Cuffia A"), "Inserto C"},
        FailedAppendCase{"an LF file with comments", "; archivio\n[NOMEDPI]\nUltimo=1\n1=A\n; fine\n[A]\n0=1.0\n", "B"},
        FailedAppendCase{"a section of that name without an index entry",
                         "[NOMEDPI]\r\nUltimo=1\r\n1=A\r\n[Orfano]\r\n0=1.0\r\nS=2\r\nX=keep\r\n", "Orfano"},
        FailedAppendCase{"an entry above Ultimo", "[NOMEDPI]\r\nUltimo=1\r\n1=A\r\n2=Oltre\r\n", "Nuovo"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- A change or a deletion the file can't take keeps the protector -------------

// The file may grow by no byte: a change to a longer name and longer values
// fails whole, with the protector under its old name and values, and the
// change says so.
TEST_F(FailingWriteTest, AChangeThatFailsHalfWayKeepsTheProtectorsNameAndValues) {
    put(kTwo);
    ProtectorRecord before{};
    ReadArchiveProtector("Cuffia A", &before, path());
    LPCSTR longer[PROTECTOR_VALUES] = {"101.5", "102.5", "103.5", "104.5", "105.5", "106.5",
                                       "107.5", "108.5", "109.5", "110.5", "111.5"};
    BOOL changed;
    {
        FileSizeLimit limit(std::filesystem::file_size(file_));
        changed = ReplaceProtector("Cuffia A", "Cuffia A con un nome molto lungo", longer, path());
    }
    EXPECT_FALSE(changed);
    EXPECT_NE(FindProtectorIndex("Cuffia A", path()), 0);
    EXPECT_EQ(FindProtectorIndex("Cuffia A con un nome molto lungo", path()), 0);
    ProtectorRecord after{};
    ReadArchiveProtector("Cuffia A", &after, path());
    for (int k = 0; k < PROTECTOR_VALUES; ++k)
        EXPECT_EQ(GetProtectorValue(&after, k), GetProtectorValue(&before, k)) << k;
    // With room it goes through.
    EXPECT_TRUE(ReplaceProtector("Cuffia A", "Cuffia A con un nome molto lungo", longer, path()));
    EXPECT_EQ(FindProtectorIndex("Cuffia A", path()), 0);
}

// A deletion whose first write fails (no file may be written at all) leaves
// the file byte for byte, and says so.
TEST_F(FailingWriteTest, ADeletionTheFileCantTakeKeepsTheProtector) {
    put(kTwo);
    BOOL deleted;
    {
        FileSizeLimit limit(0);
        deleted = DeleteProtector("Cuffia A", path());
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(contents(), kTwo);
    EXPECT_TRUE(DeleteProtector("Cuffia A", path()));
    EXPECT_EQ(FindProtectorIndex("Cuffia A", path()), 0);
}

// ---- The last index number ----------------------------------------------------------

TEST_F(ArchiveTest, AFullIndexIsListedAndSearchedToItsEndAndTakesNoMoreAppends) {
    const std::string text = "[NOMEDPI]\r\nUltimo=65535\r\n65534=Penultimo\r\n65535=Ultimo\r\n";
    put(text);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Penultimo", "Ultimo"}));
    EXPECT_EQ(FindProtectorIndex("Ultimo", path()), 65535);
    EXPECT_EQ(FindProtectorIndex("Nessuno", path()), 0);
    const ProtectorRecord r = record("Nuovo");
    EXPECT_FALSE(AppendProtector(&r, path()));
    EXPECT_EQ(contents(), text);

    put("[NOMEDPI]\r\nUltimo=65534\r\n");
    EXPECT_TRUE(AppendProtector(&r, path()));
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), "65535");
    EXPECT_EQ(FindProtectorIndex("Nuovo", path()), 65535);
}

// ---- The boxes' texts ----------------------------------------------------------------

struct BoxTextCase {
    const char* text;
    std::vector<std::string> holds;
};

class BoxTextTest : public ::testing::TestWithParam<BoxTextCase> {};

// Names with "=", or beginning with ";" or "[", are stored: the box names none of them.
TEST(BadNameBoxTest, NamesOnlyWhatIsRefused) {
    const std::string text = ARCHIVE_BAD_NAME_TEXT;
    for (const char* stored : {"\"=\"", "\";\"", "\"[\""}) EXPECT_EQ(text.find(stored), std::string::npos) << stored;
}

// In Windows-1252, and naming what it refuses.
TEST_P(BoxTextTest, SaysWhatIsRefused) {
    const std::string text = GetParam().text;
    for (const std::string& part : GetParam().holds) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("\xC3"), std::string::npos) << "UTF-8 left in the text";
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTextTest,
                         ::testing::Values(BoxTextCase{ARCHIVE_BAD_NAME_TEXT,
                                                       {"\"]\"", "a capo", "virgolette", "spazio", "vuoto", "64",
                                                        "SETTINGS", "NOMEDPI", "pu\xF2"}},
                                           BoxTextCase{ARCHIVE_INDEX_FULL_TEXT, {"65535", "aggiungere"}},
                                           BoxTextCase{ARCHIVE_INDEX_BEYOND_TEXT, {"%s", "65535", "da 1 a 65535"}},
                                           BoxTextCase{ARCHIVE_NAME_TAKEN_TEXT, {"c'\xE8 gi\xE0", "nome"}},
                                           BoxTextCase{ARCHIVE_BAD_VALUE_TEXT, {"7", "-9999.9", "99999.9"}},
                                           BoxTextCase{ARCHIVE_FAILED_CAPTION,
                                                       {"impossibile aggiungere - modificare"}}));
