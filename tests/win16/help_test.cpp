// Help: the help file's text, a topic laid out for a width, and the help
// window that WinHelp opens beside the window that asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/cp1252.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/help/help_file.h"
#include "win16/help/help_layout.h"
#include "win16/help/help_placement.h"
#include "win16/help/help_window.h"

namespace win16::test {
namespace {

using Kind = HelpBlock::Kind;

// ---- the file ---------------------------------------------------------------------

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<unsigned long> contexts;
    std::vector<HelpBlock> firstBlocks;  // of the first topic
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class HelpFileText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HelpFileText, Reads) {
    const ParseCase& c = GetParam();
    const HelpFile f = parseHelpFile(c.text);
    std::vector<unsigned long> contexts;
    for (const HelpTopic& t : f.topics) contexts.push_back(t.context);
    EXPECT_EQ(contexts, c.contexts);
    if (!f.topics.empty()) {
        EXPECT_EQ(f.topics[0].blocks, c.firstBlocks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpFileText,
    ::testing::Values(
        ParseCase{
            "LinesJoinIntoAParagraph",
            "@topic 1 T\nuna\n  due\ntre\n\nquattro\n",
            {1},
            {{Kind::Paragraph, "una"}, {Kind::Literal, "due"}, {Kind::Paragraph, "tre"}, {Kind::Paragraph, "quattro"}}},
        ParseCase{"AParagraphGoesOn", "@topic 1 T\nuna\ndue   \n tre\n", {1}, {{Kind::Paragraph, "una due tre"}}},
        ParseCase{"ItemsAndWhatContinuesThem",
                  "@topic 1 T\n- primo\n  segue\n- secondo\nancora\n\ndopo\n",
                  {1},
                  {{Kind::Item, "primo"},
                   {Kind::Literal, "segue"},
                   {Kind::Item, "secondo ancora"},
                   {Kind::Paragraph, "dopo"}}},
        ParseCase{"LiteralKeepsItsBlanks", "@topic 1 T\n    x  =  1\n", {1}, {{Kind::Literal, "  x  =  1"}}},
        ParseCase{"CommentsAndTextBeforeTheFirstTopic",
                  "# nota\nfuori\n@topic 5 T\n# dentro\ntesto\n",
                  {5},
                  {{Kind::Paragraph, "testo"}}},
        ParseCase{"CrLfLines", "@topic 1 T\r\nuna\r\ndue\r\n", {1}, {{Kind::Paragraph, "una due"}}},
        ParseCase{"ATopicWithoutANumberIsSkipped",
                  "@topic x T\nperso\n@topic 2 U\ntenuto\n@topic\n",
                  {2},
                  {{Kind::Paragraph, "tenuto"}}},
        ParseCase{"TheFirstOfTwoTopicsOfANumberCounts",
                  "@topic 3 A\nprimo\n@topic 3 B\nsecondo\n",
                  {3},
                  {{Kind::Paragraph, "primo"}}},
        ParseCase{"ANumberFollowedByLettersIsNoNumber", "@topic 12a T\nx\n", {}, {}},
        // UTF-8, as the file holds it.
        ParseCase{"TextInWindows1252",
                  "@topic 1 T\numidit\xc3\xa0 \xe2\x80\x93 \xc2\xabpi\xc3\xb9\xc2\xbb\n",
                  {1},
                  {{Kind::Paragraph, "umidità – «più»"_cp}}},
        ParseCase{
            "WhatTheCodePageLacksIsAQuestionMark", "@topic 1 T\n\xe2\x89\xa4 \xff\n", {1}, {{Kind::Paragraph, "? ?"}}},
        ParseCase{"Empty", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpFileText, TitlesAndFind) {
    const HelpFile f = parseHelpFile("@topic 0 Sommario\n@topic 49156   Quesito n. 1  \ntesto\n");
    ASSERT_NE(f.find(49156), nullptr);
    EXPECT_EQ(f.find(49156)->title, "Quesito n. 1");
    EXPECT_EQ(f.find(0)->title, "Sommario");
    EXPECT_EQ(f.find(7), nullptr);
}

// ---- the layout ---------------------------------------------------------------------

class HelpLayoutTest : public LayerTest {};

TEST_F(HelpLayoutTest, WrapsInsideTheWidthAndStacksTheLines) {
    const HelpFile f = parseHelpFile(
        "@topic 1 Il metodo SNR: quando usarlo e con quali limiti\n"
        "Il livello effettivo all'orecchio si ottiene dal livello equivalente ponderato C meno il valore SNR "
        "dell'otoprotettore; il risultato si confronta con il livello d'azione.\n"
        "  L' = LCeq - SNR\n"
        "  L' <= Lact-15               TROPPO ALTA (IPERPROTEZIONE).\n"
        "- un elemento che va a capo perche e lungo abbastanza da non stare in una riga\n"
        "Supercalifragilistichespiralidosissimamente\n");
    std::string why;
    const auto fixed = Font::open(FontRequest{"Courier", 11, false}, why);
    ASSERT_NE(fixed, nullptr) << why;
    const HelpFonts fonts{gdi().font(), gdi().systemFont(), *fixed};
    for (int width : {120, 200, 360}) {
        const HelpLayout l = layoutHelpTopic(f.topics[0], width, fonts);
        ASSERT_FALSE(l.lines.empty());
        int bottom = 0, rowTop = -1;
        for (const HelpLine& line : l.lines) {
            const Font& font = fontOf(line, fonts);
            // Literal lines too: what runs past the width is under the scroll bar.
            EXPECT_LE(line.x + font.textWidth(line.text), width) << line.text << " at " << width;
            // A bullet and its item's first line share a row; rows do not overlap.
            if (line.y != rowTop) {
                EXPECT_GE(line.y, bottom) << "lines do not overlap: " << line.text;
                rowTop = line.y;
            }
            bottom = std::max(bottom, line.y + font.height());
        }
        EXPECT_EQ(l.lines[0].face, HelpLine::Face::Heading);
        EXPECT_GE(std::count_if(l.lines.begin(), l.lines.end(),
                                [](const HelpLine& line) { return line.face == HelpLine::Face::Fixed; }),
                  2);
        EXPECT_GT(l.height, bottom);
        // The item's second line hangs under its first word, right of the bullet.
        size_t bullet = 0;
        while (bullet < l.lines.size() && l.lines[bullet].text != "\x95") ++bullet;
        ASSERT_LT(bullet + 2, l.lines.size());
        EXPECT_GT(l.lines[bullet + 1].x, l.lines[bullet].x);
        EXPECT_EQ(l.lines[bullet + 2].x, l.lines[bullet + 1].x);
    }
    // Narrower, more lines.
    EXPECT_GT(layoutHelpTopic(f.topics[0], 120, fonts).height, layoutHelpTopic(f.topics[0], 360, fonts).height);
}

// A literal line too wide for the width goes on under the column the break
// fell in; its words are all there, blanks between columns kept.
TEST_F(HelpLayoutTest, AWideLiteralLineGoesOnUnderItsColumn) {
    const std::string table = "L' <= Lact-15               TROPPO ALTA (IPERPROTEZIONE).";
    HelpTopic topic;
    topic.blocks.push_back({HelpBlock::Kind::Literal, table});
    std::string why;
    const auto fixed = Font::open(FontRequest{"Courier", 11, false}, why);
    ASSERT_NE(fixed, nullptr) << why;
    const HelpFonts fonts{gdi().font(), gdi().systemFont(), *fixed};
    const HelpLayout whole = layoutHelpTopic(topic, 1000, fonts);
    ASSERT_EQ(whole.lines.size(), 1u);
    EXPECT_EQ(whole.lines[0].text, table);
    // Room for all but the line's last character (the margin is 8).
    const int column = whole.lines[0].x + fixed->textWidth("L' <= Lact-15               ");
    const int width = whole.lines[0].x + fixed->textWidth(table.substr(0, table.size() - 1)) + 8;
    const HelpLayout broken = layoutHelpTopic(topic, width, fonts);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_EQ(broken.lines[0].text, "L' <= Lact-15               TROPPO ALTA");
    EXPECT_EQ(broken.lines[1].text, "(IPERPROTEZIONE).");
    EXPECT_EQ(broken.lines[1].x, column);
    EXPECT_GT(broken.lines[1].y, broken.lines[0].y);
}

// Painted, no text reaches the scroll bar: a margin of white stands left of it.
TEST_F(HelpLayoutTest, NoTextRunsUnderTheScrollBar) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalto-help-bar-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    kernel().setModuleFileName((dir / "kalto").string());
    std::string text = "@topic 1 Un titolo abbastanza lungo da andare a capo piu volte nella finestra\n";
    text += "Un paragrafo di parole che va a capo: Supercalifragilistichespiralidosissimamente lungo.\n";
    text += "  L' <= Lact-15               TROPPO ALTA (IPERPROTEZIONE).\n";
    text += "  Banda     125   250   500    1k    2k    4k    8k   16k   32k\n";
    std::ofstream(dir / "kalto.hlp", std::ios::binary) << text;
    const HWND asker = topWindow("Passo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, {371, 296, 653, 471});
    WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 1);
    pump();
    const HWND view = GetDlgItem(helpWindow(), 2);
    ASSERT_NE(view, 0);
    RECT r;
    GetWindowRect(view, &r);
    const int bar = r.right - GetSystemMetrics(SM_CXVSCROLL);
    int ink = 0, nearTheBar = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < bar; ++x) {
            const bool black = driver().screen().pixel(x, y) == colors::black;
            ink += black;
            nearTheBar += black && x >= bar - 4;
        }
    }
    EXPECT_GT(ink, 200) << "the text is painted";
    EXPECT_EQ(nearTheBar, 0) << "text runs into the scroll bar";
    std::filesystem::remove_all(dir);
}

// ---- where the window opens ---------------------------------------------------------

struct PlaceCase {
    const char* name;
    Rect screen;
    Rect step;  // the window that asked for help
    Rect help;
    bool besideTheStep = true;  // false: the step leaves no room beside it
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class HelpPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpPlacement, NeverOverTheStep) {
    const PlaceCase& c = GetParam();
    const Rect help = placeHelpWindow(c.screen, c.step);
    EXPECT_EQ(help, c.help) << help.left << "," << help.top << " - " << help.right << "," << help.bottom;
    if (!c.besideTheStep) return;
    EXPECT_TRUE(help.intersect(c.step).empty()) << "the help covers the step";
    EXPECT_GE(help.width(), kHelpMinWidth);
    EXPECT_LE(help.width(), kHelpWidth);
    EXPECT_GE(help.top, c.screen.top);
    EXPECT_LE(help.bottom, c.screen.bottom);
    EXPECT_GE(help.intersect(c.screen).width(), 96) << "too little of it on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpPlacement,
    ::testing::Values(
        // A step centred on 1024 x 768 leaves 367 pixels each side: the help
        // is that much narrower, to the right.
        PlaceCase{"Centred1024", {0, 0, 1024, 768}, {371, 296, 653, 471}, {657, 296, 1024, 736}},
        PlaceCase{"Centred1280", {0, 0, 1280, 1024}, {499, 296, 781, 471}, {785, 296, 1165, 736}},
        PlaceCase{"RightFull", {0, 0, 1024, 768}, {100, 100, 400, 300}, {404, 100, 784, 540}},
        PlaceCase{"LeftFull", {0, 0, 1024, 768}, {600, 100, 1000, 300}, {216, 100, 596, 540}},
        // Low on the screen: as high as the help must stand to be whole.
        PlaceCase{"LowStep", {0, 0, 1024, 768}, {100, 500, 400, 700}, {404, 328, 784, 768}},
        PlaceCase{"Centred800", {0, 0, 800, 600}, {259, 212, 541, 387}, {545, 160, 800, 600}},
        PlaceCase{"NarrowerLeft", {0, 0, 800, 600}, {300, 100, 700, 300}, {0, 100, 296, 540}},
        // Less than the narrowest each side: the narrowest, past the edge.
        PlaceCase{"Centred640", {0, 0, 640, 480}, {179, 152, 461, 327}, {465, 40, 705, 480}},
        PlaceCase{"WideStep640", {0, 0, 640, 480}, {108, 47, 531, 433}, {535, 40, 775, 480}},
        PlaceCase{"PastTheLeftEdge", {0, 0, 640, 480}, {150, 100, 560, 300}, {-94, 40, 146, 480}},
        PlaceCase{"ShortScreen", {0, 0, 1024, 400}, {371, 112, 653, 287}, {657, 0, 1024, 400}},
        // Nearly as wide as the screen: below it, as high as there is room.
        PlaceCase{"Below", {0, 0, 640, 480}, {40, 100, 600, 300}, {40, 304, 420, 480}},
        PlaceCase{"Above", {0, 0, 640, 480}, {40, 250, 600, 440}, {40, 0, 420, 246}},
        // A step that fills the screen: over it, at the right edge.
        PlaceCase{"StepFillsTheScreen", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {644, 0, 1024, 440}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the window ----------------------------------------------------------------------

constexpr const char* kFile =
    "@topic 0 Sommario\nGli argomenti.\n"
    "@topic 49156 Quesito n. 1\nLe condizioni ambientali.\n"
    "@topic 49157 Quesito n. 2\nI rumori ripetitivi.\n";

class HelpWindowTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("kalto-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "bin");
        kernel().setModuleFileName((dir_ / "bin" / "kalto").string());
        asker = topWindow("Passo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, {100, 100, 400, 300});
        pump();
    }
    void TearDown() override {
        LayerTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void writeFile(const std::filesystem::path& where, const std::string& text) {
        std::filesystem::create_directories(where.parent_path());
        std::ofstream(where, std::ios::binary) << text;
    }
    std::filesystem::path beside() const { return dir_ / "bin" / "kalto.hlp"; }
    std::filesystem::path installed() const { return dir_ / "share" / "kalto" / "kalto.hlp"; }
    // The topic list's selection, and the words the window shows first.
    int shownIndex() const { return int(SendMessage(GetDlgItem(helpWindow(), 1), CB_GETCURSEL, 0, 0)); }
    std::string listItem(int i) const {
        char buf[128] = {};
        SendMessage(GetDlgItem(helpWindow(), 1), CB_GETLBTEXT, WPARAM(i), FarPtr(buf));
        return buf;
    }

    // A topic far longer than the window shows, shown: the window of its text.
    HWND showLongTopic() {
        std::string text = "@topic 1 Lungo\n";
        for (int i = 0; i < 80; ++i) text += "Riga " + std::to_string(i) + "\n\n";
        writeFile(beside(), text);
        WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 1);
        pump();
        return GetDlgItem(helpWindow(), 2);
    }

    HWND asker = 0;

private:
    std::filesystem::path dir_;
};

TEST_F(HelpWindowTest, OpensBesideTheAskerWhichKeepsTheKeyboard) {
    writeFile(beside(), kFile);
    EXPECT_TRUE(WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 49156));
    pump();
    HWND help = helpWindow();
    ASSERT_NE(help, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_EQ(GetActiveWindow(), asker);
    RECT a, h;
    GetWindowRect(asker, &a);
    GetWindowRect(help, &h);
    EXPECT_GE(h.left, a.right) << "beside it, not over it";
    EXPECT_EQ(shownIndex(), 1);
    EXPECT_EQ(listItem(0), "Sommario");
    // Asked again, the same window shows the other topic.
    WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 49157);
    pump();
    EXPECT_EQ(helpWindow(), help);
    EXPECT_EQ(shownIndex(), 2);
    WinHelp(asker, "kalto.hlp", HELP_CONTENTS, 0);
    EXPECT_EQ(shownIndex(), 0);
    EXPECT_TRUE(WinHelp(asker, "kalto.hlp", HELP_QUIT, 0));
    pump();
    EXPECT_EQ(helpWindow(), 0);
    EXPECT_FALSE(IsWindow(help));
    EXPECT_EQ(GetActiveWindow(), asker);
}

TEST_F(HelpWindowTest, FindsTheInstalledFileWhenNoneIsBesideTheProgram) {
    writeFile(installed(), kFile);
    WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 49157);
    EXPECT_EQ(shownIndex(), 2);
    // A name with a path is taken for its name only.
    WinHelp(asker, "../../etc/kalto.hlp", HELP_CONTEXT, 49156);
    EXPECT_EQ(shownIndex(), 1);
}

struct MissingCase {
    const char* name;
    const char* file;  // null: none
    unsigned long context;
    int items;  // in the topic list
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class HelpMissing : public HelpWindowTest, public ::testing::WithParamInterface<MissingCase> {};

// Without the file or the topic the window says so, and the asker goes on.
TEST_P(HelpMissing, TheWindowSaysSo) {
    const MissingCase& c = GetParam();
    if (c.file) writeFile(beside(), c.file);
    WinHelp(asker, "kalto.hlp", HELP_CONTEXT, c.context);
    pump();
    ASSERT_NE(helpWindow(), 0);
    EXPECT_EQ(shownIndex(), -1);
    EXPECT_EQ(int(SendMessage(GetDlgItem(helpWindow(), 1), CB_GETCOUNT, 0, 0)), c.items);
    EXPECT_EQ(GetActiveWindow(), asker);
    // Some words are on the white of the text.
    const HWND view = GetDlgItem(helpWindow(), 2);
    RECT r;
    GetWindowRect(view, &r);
    int ink = 0;
    for (int y = r.top; y < r.top + 40; ++y)
        for (int x = r.left; x < r.right - 20; ++x) ink += driver().screen().pixel(x, y) == colors::black;
    EXPECT_GT(ink, 50);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpMissing,
                         ::testing::Values(MissingCase{"NoFile", nullptr, 49156, 0},
                                           MissingCase{"NoSuchTopic", kFile, 49999, 3},
                                           MissingCase{"AFileWithoutTopics", "solo testo\n", 49156, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text scrolls with the keys and with its scroll bar; Esc closes the window.
TEST_F(HelpWindowTest, ScrollsAndCloses) {
    const HWND view = showLongTopic();
    const HWND help = helpWindow();
    RECT vr;
    GetWindowRect(view, &vr);
    // A click on the text activates the window and gives it the keyboard.
    click({vr.left + 50, vr.top + 50});
    pump();
    EXPECT_EQ(GetActiveWindow(), help);
    EXPECT_EQ(GetFocus(), view);
    auto topPixels = [&] {
        std::vector<Color> row;
        for (int y = vr.top + 8; y < vr.top + 30; ++y)
            for (int x = vr.left; x < vr.right - 20; ++x) row.push_back(driver().screen().pixel(x, y));
        return row;
    };
    const auto first = topPixels();
    key(VK_NEXT);
    pump();
    const auto paged = topPixels();
    EXPECT_NE(paged, first);
    key(VK_HOME);
    pump();
    EXPECT_EQ(topPixels(), first);
    // The scroll bar's track below the thumb pages down as PgDn does.
    click({vr.right - 8, vr.bottom - 30});
    pump();
    EXPECT_EQ(topPixels(), paged);
    key(VK_ESCAPE);
    pump();
    EXPECT_EQ(helpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), asker);
}

// The wheel scrolls the text three lines a notch (as three presses of Down),
// stops at the ends, and works over the window without activating it: over
// the closed topic list too.
TEST_F(HelpWindowTest, TheWheelScrollsTheTextThreeLinesANotch) {
    const HWND view = showLongTopic();
    const HWND help = helpWindow();
    RECT vr;
    GetWindowRect(view, &vr);
    const Point onText{vr.left + 50, vr.top + 50};
    auto shown = [&] {
        std::vector<Color> rows;
        for (int y = vr.top; y < vr.bottom; ++y)
            for (int x = vr.left; x < vr.right; ++x) rows.push_back(driver().screen().pixel(x, y));
        return rows;
    };
    const auto first = shown();
    wheel(onText, -1);
    pump();
    const auto notch = shown();
    EXPECT_NE(notch, first);
    EXPECT_EQ(GetActiveWindow(), asker) << "the wheel activates nothing";
    wheel(onText, 5);
    pump();
    EXPECT_EQ(shown(), first) << "no further than the top";
    click(onText);
    for (int i = 0; i < 3; ++i) key(VK_DOWN);
    pump();
    EXPECT_EQ(shown(), notch) << "a notch is three lines";
    key(VK_HOME);
    wheel(centreOf(GetDlgItem(help, 1)), -1);
    pump();
    EXPECT_EQ(shown(), notch) << "over the topic list";
    key(VK_END);
    pump();
    const auto end = shown();
    key(VK_HOME);
    wheel(onText, -100);
    pump();
    EXPECT_EQ(shown(), end) << "no further than the end";
}

// Sized by its frame, the text is laid out again for the new width.
TEST_F(HelpWindowTest, SizedByItsFrame) {
    writeFile(beside(), kFile);
    WinHelp(asker, "kalto.hlp", HELP_CONTEXT, 49156);
    pump();
    const HWND help = helpWindow();
    RECT before;
    GetWindowRect(help, &before);
    const Point corner{before.right - 2, before.bottom - 2};
    EXPECT_EQ(SendMessage(help, WM_NCHITTEST, 0, MAKELONG(corner.x, corner.y)), HTBOTTOMRIGHT);
    mouse(InputKind::MouseDown, corner);
    mouse(InputKind::MouseMove, {corner.x - 60, corner.y - 80});
    mouse(InputKind::MouseUp, {corner.x - 60, corner.y - 80});
    pump();
    RECT after;
    GetWindowRect(help, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right - 60);
    EXPECT_EQ(after.bottom, before.bottom - 80);
    RECT list, view;
    GetWindowRect(GetDlgItem(help, 1), &list);
    GetWindowRect(GetDlgItem(help, 2), &view);
    EXPECT_LT(list.right, after.right) << "the topic list follows the width";
    EXPECT_LE(view.bottom, after.bottom);
    EXPECT_GE(view.bottom, after.bottom - 6);
}

}  // namespace
}  // namespace win16::test
