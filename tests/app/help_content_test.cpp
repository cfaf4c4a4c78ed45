// The help file the program ships: a topic for every context number the
// program asks the help engine for, a contents that names every topic, and
// only characters the help window can show.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/kalto.h"
#include "report/compare_ids.h"
#include "report/report_ids.h"
#include "win16/help/help_file.h"
#include "win16/kernel/codepage.h"
#include "wizard/wizard_ids.h"

namespace {

std::string helpText() {
    std::ifstream in(KALTO_SOURCE_DIR "/res/kalto.hlp", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AskedContext {
    std::string asker;
    unsigned long context;
};
void PrintTo(const AskedContext& c, std::ostream* os) { *os << c.asker << " (" << c.context << ")"; }

// Every window with a "?" (and F1), and the contents the help window starts from.
std::vector<AskedContext> askedContexts() {
    std::vector<AskedContext> asked{{"contents", 0},
                                    {"options", HELP_OPZIONI},
                                    {"comparison", COMPARE_HELP_CONTEXT},
                                    {"bands' picture", BAND_GRAPH_HELP_CONTEXT},
                                    {"comparison's picture", COMPARE_GRAPH_HELP_CONTEXT},
                                    {"report's details", REPORT_DETAILS_HELP_CONTEXT},
                                    {"report", REPORT_HELP_CONTEXT}};
    for (int step = 1; step <= STEP_COUNT; ++step)
        asked.push_back({"step " + std::to_string(step), StepTable[step].dwHelpContext});
    return asked;
}

class HelpTopicFor : public ::testing::TestWithParam<AskedContext> {};

TEST_P(HelpTopicFor, HasATitleAndText) {
    const win16::HelpFile file = win16::parseHelpFile(helpText());
    const win16::HelpTopic* topic = file.find(GetParam().context);
    ASSERT_NE(topic, nullptr);
    EXPECT_FALSE(topic->title.empty());
    EXPECT_FALSE(topic->blocks.empty());
}

INSTANTIATE_TEST_SUITE_P(Program, HelpTopicFor, ::testing::ValuesIn(askedContexts()));

// The contents lists the other topics by their titles, in the order the
// help window's list shows them.
TEST(HelpContents, NamesEveryTopicInOrder) {
    const win16::HelpFile file = win16::parseHelpFile(helpText());
    const win16::HelpTopic* contents = file.find(0);
    ASSERT_NE(contents, nullptr);
    std::vector<std::string> listed, titles;
    bool inList = false;
    for (const win16::HelpBlock& b : contents->blocks) {
        if (b.kind == win16::HelpBlock::Kind::Paragraph) inList = b.text == "Gli argomenti della guida:";
        if (inList && b.kind == win16::HelpBlock::Kind::Item) listed.push_back(b.text);
    }
    for (const win16::HelpTopic& t : file.topics)
        if (t.context != 0) titles.push_back(t.title);
    EXPECT_EQ(listed, titles);
}

// The reader shows what Windows-1252 lacks as "?", silently.
TEST(HelpText, IsUtf8OfWindows1252Characters) {
    const std::string text = helpText();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(win16::utf8ToCp1252(text).has_value());
}

}  // namespace
