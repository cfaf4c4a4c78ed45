// The comparison of a message log against a table: what it looks at, and that
// it reports the first difference with its place and both rows.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/message_log.h"

namespace win16::test {
namespace {

constexpr HWND kOwner = 0x0010;
constexpr HWND kField = 0x0020;

struct CompareCase {
    const char* name;
    std::vector<Logged> log;
    std::vector<Expected> table;
    Scope scope;
    std::vector<std::string> report;  // what the report says; empty where the log matches
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

const CompareCase kCompareCases[] = {
    {"Same",
     {{kOwner, WM_CREATE, 0, 0}, {kOwner, WM_SHOWWINDOW, 1, 0}},
     {{kOwner, WM_CREATE, 0, 0}, {kOwner, WM_SHOWWINDOW, 1, 0}},
     Scope(),
     {}},
    {"ParametersLeftOutMatchAnyValue",
     {{kOwner, WM_SIZE, 3, MAKELONG(10, 20)}, {kOwner, WM_MOVE, 0, 7}},
     {{kOwner, WM_SIZE}, {kOwner, WM_MOVE, std::nullopt, 7}},
     Scope(),
     {}},
    {"OtherMessage",
     {{kOwner, WM_CREATE, 0, 0}, {kOwner, WM_SETFOCUS, 0, 0}},
     {{kOwner, WM_CREATE}, {kOwner, WM_KILLFOCUS}},
     Scope(),
     {"differ at row 1 (log entry 1)", "expected: hwnd 0x0010 WM_KILLFOCUS wParam=any lParam=any",
      "actual:   hwnd 0x0010 WM_SETFOCUS wParam=0x0000 lParam=0x00000000"}},
    {"OtherWindow",
     {{kField, WM_SETFOCUS, 0, 0}},
     {{kOwner, WM_SETFOCUS}},
     Scope(),
     {"row 0", "expected: hwnd 0x0010 WM_SETFOCUS", "actual:   hwnd 0x0020 WM_SETFOCUS"}},
    {"OtherWParam",
     {{kOwner, WM_SHOWWINDOW, 0, 0}},
     {{kOwner, WM_SHOWWINDOW, 1}},
     Scope(),
     {"expected: hwnd 0x0010 WM_SHOWWINDOW wParam=0x0001", "actual:   hwnd 0x0010 WM_SHOWWINDOW wParam=0x0000"}},
    {"OtherLParam",
     {{kOwner, WM_COMMAND, 12, MAKELONG(kField, 0)}},
     {{kOwner, WM_COMMAND, 12, MAKELONG(kField, 1)}},
     Scope(),
     {"lParam=0x00010020", "lParam=0x00000020"}},
    {"LogEndsEarly",
     {{kOwner, WM_DESTROY, 0, 0}},
     {{kOwner, WM_DESTROY}, {kOwner, WM_NCDESTROY}},
     Scope(),
     {"row 1\n", "expected: hwnd 0x0010 WM_NCDESTROY", "actual:   no more messages"}},
    {"LogGoesOn",
     {{kOwner, WM_DESTROY, 0, 0}, {kOwner, WM_NCDESTROY, 0, 0}},
     {{kOwner, WM_DESTROY}},
     Scope(),
     {"row 1 (log entry 1)", "expected: no more messages", "actual:   hwnd 0x0010 WM_NCDESTROY"}},
    {"PaintingAndDialogCodesSkipped",
     {{kOwner, WM_NCPAINT, 0, 0},
      {kOwner, WM_ERASEBKGND, 5, 0},
      {kOwner, WM_PAINT, 0, 0},
      {kField, WM_CTLCOLOR, 5, 0},
      {kField, WM_GETDLGCODE, 0, 0},
      {kField, WM_SETFOCUS, 0, 0}},
     {{kField, WM_SETFOCUS}},
     Scope(),
     {}},
    {"TheLogEntryCountsSkippedMessages",
     {{kOwner, WM_PAINT, 0, 0}, {kOwner, WM_NCPAINT, 0, 0}, {kField, WM_SETFOCUS, 0, 0}},
     {{kField, WM_KILLFOCUS}},
     Scope(),
     {"row 0 (log entry 2)"}},
    {"SkippedMessageNamedInTheTableCounts",
     {{kField, WM_GETDLGCODE, 0, 0}, {kField, WM_KEYDOWN, VK_TAB, 0}},
     {{kField, WM_GETDLGCODE}, {kField, WM_KEYDOWN, VK_TAB}},
     Scope(),
     {}},
    {"SkippedMessageNamedInTheTableIsMissed",
     {{kField, WM_KEYDOWN, VK_TAB, 0}},
     {{kField, WM_GETDLGCODE}, {kField, WM_KEYDOWN, VK_TAB}},
     Scope(),
     {"expected: hwnd 0x0020 WM_GETDLGCODE", "actual:   hwnd 0x0020 WM_KEYDOWN"}},
    {"CaringAboutASkippedMessage",
     {{kOwner, WM_PAINT, 0, 0}},
     {},
     Scope().caringAbout({WM_PAINT}),
     {"expected: no more messages", "actual:   hwnd 0x0010 WM_PAINT"}},
    {"IgnoringMore",
     {{kOwner, WM_SETCURSOR, 0, 0}, {kOwner, WM_LBUTTONDOWN, 0, 0}},
     {{kOwner, WM_LBUTTONDOWN}},
     Scope().ignoring({WM_SETCURSOR}),
     {}},
    {"ListedMessagesOnly",
     {{kOwner, WM_NCCREATE, 0, 0},
      {kOwner, WM_CREATE, 0, 0},
      {kField, WM_KILLFOCUS, kOwner, 0},
      {kOwner, WM_SIZE, 0, 0},
      {kOwner, WM_SETFOCUS, kField, 0}},
     {{kField, WM_KILLFOCUS, kOwner}, {kOwner, WM_SETFOCUS, kField}},
     Scope().listedMessagesOnly(),
     {}},
    {"ListedMessagesOnlyStillCountsEachOne",
     {{kOwner, WM_SETFOCUS, 0, 0}, {kOwner, WM_SIZE, 0, 0}, {kOwner, WM_SETFOCUS, 0, 0}},
     {{kOwner, WM_SETFOCUS}},
     Scope().listedMessagesOnly(),
     {"row 1 (log entry 2)", "expected: no more messages"}},
    {"IgnoringForOneWindow",
     {{kField, WM_SHOWWINDOW, 1, 0}, {kOwner, WM_SHOWWINDOW, 1, 0}, {kField, WM_SETFOCUS, 0, 0}},
     {{kOwner, WM_SHOWWINDOW, 1}, {kField, WM_SETFOCUS}},
     Scope().listedMessagesOnly().ignoringFor(kField, {WM_SHOWWINDOW}),
     {}},
    {"OnlyToSomeWindows",
     {{kField, WM_CREATE, 0, 0}, {kOwner, WM_CREATE, 0, 0}},
     {{kOwner, WM_CREATE}},
     Scope().onlyTo({kOwner}),
     {}},
    {"NamedWindows",
     {{kOwner, WM_SETFOCUS, kField, 0}},
     {{kOwner, WM_SETFOCUS, 0}},
     Scope().naming(kOwner, "owner").naming(kField, "field"),
     {"expected: owner WM_SETFOCUS wParam=0x0000 lParam=any",
      "actual:   owner WM_SETFOCUS wParam=0x0020 (field) lParam=0x00000000"}},
    {"ListsWhatWasCompared",
     {{kOwner, WM_CREATE, 0, 0}, {kOwner, WM_PAINT, 0, 0}, {kOwner, WM_SHOWWINDOW, 1, 0}},
     {{kOwner, WM_CREATE}, {kOwner, WM_SHOWWINDOW, 0}},
     Scope(),
     {"compared, in order:\n    0: hwnd 0x0010 WM_CREATE", "\n  > 1: hwnd 0x0010 WM_SHOWWINDOW wParam=0x0001"}},
    {"NamesOfOwnAndUnknownMessages",
     {{kOwner, WM_USER + 7, 0, 0}},
     {{kOwner, 0x0099}},
     Scope(),
     {"expected: hwnd 0x0010 0x0099", "actual:   hwnd 0x0010 WM_USER+7"}},
};

class MessagesMatchTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(MessagesMatchTest, ReportsTheFirstDifference) {
    const CompareCase& c = GetParam();
    const ::testing::AssertionResult r = messagesMatch(c.log, c.table, c.scope);
    const std::string report = r.message();
    EXPECT_EQ(bool(r), c.report.empty()) << report;
    for (const std::string& piece : c.report)
        EXPECT_NE(report.find(piece), std::string::npos) << "no \"" << piece << "\" in:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Cases, MessagesMatchTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Through EXPECT_TRUE the report is the test's failure.
TEST(MessagesMatch, ADifferenceFailsTheTestThatChecks) {
    const std::vector<Logged> log = {{kOwner, WM_ENABLE, 0, 0}, {kField, WM_KILLFOCUS, 0, 0}};
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(messagesMatch(log, {{kField, WM_KILLFOCUS}, {kOwner, WM_ENABLE, 0}})),
                            "the messages differ at row 0 (log entry 0)\n"
                            "  expected: hwnd 0x0020 WM_KILLFOCUS wParam=any lParam=any\n"
                            "  actual:   hwnd 0x0010 WM_ENABLE wParam=0x0000 lParam=0x00000000");
}

TEST(MessagesMatch, MessageLogEntriesCompareAlike) {
    MessageLog log;
    log.note(kOwner, WM_ENABLE, 1, 0);
    EXPECT_TRUE(messagesMatch(log, {{kOwner, WM_ENABLE, 1}}));
    EXPECT_FALSE(messagesMatch(log, {{kOwner, WM_ENABLE, 0}}));
}

}  // namespace
}  // namespace win16::test
