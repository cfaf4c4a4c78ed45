// An index whose Ultimo goes past 65535, the last number a 16-bit Ultimo
// can hold (GetPrivateProfileInt would read 100000 as 34464): the archive and
// kalto-calc read the entries 1 to 65535, say so once, and nothing writes an
// Ultimo that is smaller or wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/archive/archive_fixture.h"
#include "tests/archive/box_answers.h"
#include "tools/calc/protector_source.h"

namespace {

// Keeps a record of the boxes opened and has them answered with Enter, so a test can count them
// and read their text.
class IndexLimitTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        win16::user().setObserver(&recorder_);
        answerBoxesWithEnter(driver);
    }
    void TearDown() override {
        // The observer points at a member of this fixture, which goes away with the test, so it is
        // detached first.
        win16::user().setObserver(nullptr);
        ArchiveTest::TearDown();
    }
    BoxRecorder recorder_;
};

// Ultimo stays text because the test looks for it as the file spells it, sign and all. At 65535
// beyond and appends are both false: the index is full, but nothing lies past it.
struct LimitCase {
    const char* ultimo;
    bool beyond;
    std::vector<std::string> listed;
    bool appends;
};

// The entries sit where a wrong bound would show. 100000 - 65536 = 34464, so an Ultimo of 100000
// wrapped to 16 bits would end the list at Avvolto and lose entry 65535, while no bound at all
// would add Oltre and Lontano.
const std::string kEntries = "1=Primo\r\n34464=Avvolto\r\n65535=Ultimo\r\n65536=Oltre\r\n100000=Lontano\r\n";

class IndexLimitCaseTest : public IndexLimitTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(IndexLimitCaseTest, ReadsTheFirst65535AndNeverWritesUltimoLower) {
    const LimitCase& c = GetParam();
    const std::string text = std::string("[NOMEDPI]\r\nUltimo=") + c.ultimo + "\r\n" + kEntries;
    put(text);
    EXPECT_EQ(ArchiveIndexBeyond(path()), c.beyond);
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(listed(), c.listed);  // a second listing in the run says nothing more
    // Once a run: only the first listing of an index beyond 65535 in this
    // process opens the box.
    static bool toldInThisRun = false;
    // The flag outlives a single case: with the cases run in order in one process, 65536 expects
    // the box and the later ones past the limit expect none. Run alone, each of those expects it.
    const bool tells = c.beyond && !toldInThisRun;
    ASSERT_EQ(recorder_.boxes.size(), tells ? 1u : 0u);
    if (tells) {
        toldInThisRun = true;
        EXPECT_EQ(recorder_.boxes[0].caption, ARCHIVE_INDEX_CAPTION);
        EXPECT_NE(recorder_.boxes[0].text.find(std::string("numero ") + c.ultimo + ","), std::string::npos)
            << recorder_.boxes[0].text;
    }

    const ProtectorRecord r = record("Nuovo");
    EXPECT_EQ(ArchiveIndexFull(path()), !c.appends);
    EXPECT_EQ(AppendProtector(&r, path()), c.appends);
    // A refused append leaves the file byte for byte as it was. After 65535 the next number would
    // be 65536, which 16 bits can't hold.
    if (!c.appends) {
        EXPECT_EQ(contents(), text);
    }

    // A change and a deletion leave Ultimo as the file had it.
    put(text);
    LPCSTR values[PROTECTOR_VALUES] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    EXPECT_TRUE(ReplaceProtector("Primo", "Secondo", values, path()));
    EXPECT_TRUE(DeleteProtector("Secondo", path()));
    EXPECT_EQ(read("NOMEDPI", "Ultimo"), c.ultimo);
    EXPECT_EQ(read("NOMEDPI", "100000"), "Lontano");

    // kalto-calc reads the same entries, and says so once on the standard error.
    put(text);
    kalto_calc::DataFile data;
    kalto_calc::InputError error;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(kalto_calc::ReadDataFile(file_, &data, &error));
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> names;
    for (const auto& p : data.protectors) names.push_back(p.name);
    EXPECT_EQ(names, c.listed);
    if (c.beyond) {
        EXPECT_EQ(err, "kalto-calc: " + file_ + ": the index goes to Ultimo=" + c.ultimo +
                           ", beyond the 65535 protectors the archive can hold; only entries 1 to 65535 are read\n");
    } else {
        EXPECT_EQ(err, "");
    }
}

// 65534 has room for one last entry, 65535 is full without being beyond, and 65536 is the first
// past the limit. The twenty nines don't fit even 64 bits and must still count as beyond.
INSTANTIATE_TEST_SUITE_P(Ultimo, IndexLimitCaseTest,
                         ::testing::Values(LimitCase{"34464", false, {"Primo", "Avvolto"}, true},
                                           LimitCase{"65534", false, {"Primo", "Avvolto"}, true},
                                           LimitCase{"65535", false, {"Primo", "Avvolto", "Ultimo"}, false},
                                           LimitCase{"65536", true, {"Primo", "Avvolto", "Ultimo"}, false},
                                           LimitCase{"100000", true, {"Primo", "Avvolto", "Ultimo"}, false},
                                           LimitCase{"+100000", true, {"Primo", "Avvolto", "Ultimo"}, false},
                                           LimitCase{
                                               "99999999999999999999", true, {"Primo", "Avvolto", "Ultimo"}, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct BeyondText {
    const char* text;
    bool beyond;
};

class LastIndexBeyondTest : public ::testing::TestWithParam<BeyondText> {};

TEST_P(LastIndexBeyondTest, IsANumberPast65535) {
    EXPECT_EQ(LastIndexBeyond(GetParam().text) != FALSE, GetParam().beyond) << GetParam().text;
}

// 065535 has six characters but is no more than 65535, so length alone decides nothing. Digits
// count up to the first other character, which puts 100000abc beyond, while abc100000 starts with
// none. A plus sign is accepted; a negative number isn't beyond.
INSTANTIATE_TEST_SUITE_P(Texts, LastIndexBeyondTest,
                         ::testing::Values(BeyondText{"", false}, BeyondText{"0", false}, BeyondText{"65535", false},
                                           BeyondText{"065535", false}, BeyondText{"65536", true},
                                           BeyondText{"100000abc", true}, BeyondText{"+65536", true},
                                           BeyondText{"-100000", false}, BeyondText{"abc100000", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
