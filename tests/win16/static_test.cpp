// The STATIC class: how each style draws, and that it stays out of the way
// of input.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/control_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/startup/system.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

// Fixture of the STATIC tests. A test makes its labels, pumps so that they paint, then reads
// pixels back from the control.
class StaticTest : public ControlTest {
protected:
    // Takes the size before the position, unlike CreateWindow, so that a test with one label can
    // leave the position out. Tests with several labels pass a y of their own to keep them from
    // overlapping.
    HWND label(DWORD style, const char* text, int w, int h, int x = 10, int y = 10) {
        return control("STATIC", style, text, x, y, w, h);
    }
};

// Heights are measured in lines of the dialog font, so the checks hold whatever its pixel size is.
int lineHeight() { return gdi().font().height(); }

// ---- text styles -------------------------------------------------------------------

enum class Expect { OneLineAtLeft, SeveralLines, Centred, AtRight };

// One style and text with the layout expected of it. The width decides whether the text has room:
// "Short" fits in 150 pixels, the long sentence does not fit in 80.
struct TextCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    DWORD style;
    const char* text;
    int width;
    Expect expect;
};

// Makes a failure show the case by its name instead of its raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The same sentence at the same width of 80 stands under wrapping and non-wrapping styles, so only
// the style can account for one line or several.
const TextCase kTextCases[] = {
    {"LeftShort", SS_LEFT, "Short", 150, Expect::OneLineAtLeft},
    {"LeftWraps", SS_LEFT, "Rispondi alla domanda e clicca sul tasto Avanti", 80, Expect::SeveralLines},
    {"LeftBreaksAtNewline", SS_LEFT, "One\nTwo", 150, Expect::SeveralLines},
    {"CenterShort", SS_CENTER, "Short", 150, Expect::Centred},
    {"CenterWraps", SS_CENTER, "Rispondi alla domanda e clicca sul tasto Avanti", 80, Expect::SeveralLines},
    {"RightShort", SS_RIGHT, "Short", 150, Expect::AtRight},
    {"LeftNoWordWrap", SS_LEFTNOWORDWRAP, "Rispondi alla domanda e clicca sul tasto Avanti", 80, Expect::OneLineAtLeft},
    {"Simple", SS_SIMPLE, "Rispondi alla domanda e clicca sul tasto Avanti", 80, Expect::OneLineAtLeft},
};

// Adds the parameter by WithParamInterface, because StaticTest is already a test fixture and
// TestWithParam would bring in a second one.
class StaticText : public StaticTest, public ::testing::WithParamInterface<TextCase> {};

// Judges the layout from the box around the black pixels alone. With a width of 150 and ink from
// 60 to 91 the margins are 60 and 59, which passes as centred.
TEST_P(StaticText, LaysOutAsItsStyleSays) {
    const TextCase& c = GetParam();
    // Four lines of room, so that wrapped text can show below its first line.
    const int height = 4 * lineHeight();
    HWND s = label(c.style, c.text, c.width, height);
    pump();
    const Rect ink = bounds(s, colors::black);
    // Ends the test here, since the margins of an empty box would mean nothing.
    ASSERT_FALSE(ink.empty()) << "the text is drawn in black";
    EXPECT_LE(ink.right, c.width);
    const int leftMargin = ink.left;
    const int rightMargin = c.width - ink.right;
    switch (c.expect) {
        case Expect::OneLineAtLeft:
            EXPECT_LE(ink.bottom, lineHeight());
            EXPECT_LE(leftMargin, 2);
            break;
        // The ink must reach clearly into a second line, more than two pixels past the first.
        case Expect::SeveralLines: EXPECT_GT(ink.bottom, lineHeight() + 2); break;
        case Expect::Centred:
            EXPECT_LE(ink.bottom, lineHeight());
            EXPECT_GT(leftMargin, 20);
            // The margins may differ a little, as an odd remainder cannot be halved and glyphs
            // have blank columns at their sides.
            EXPECT_LE(std::abs(leftMargin - rightMargin), 3);
            break;
        case Expect::AtRight:
            EXPECT_LE(ink.bottom, lineHeight());
            EXPECT_LE(rightMargin, 3);
            // A wide left margin shows that the text was moved right, not that it just fills the
            // control.
            EXPECT_GT(leftMargin, 20);
            break;
    }
    // The rest of the control is the window colour, not its parent's.
    EXPECT_EQ(count(s, kParentColor), 0);
    // The far corner lies away from the text, so it shows that the background reaches the last
    // pixel.
    EXPECT_EQ(pixel(s, c.width - 1, height - 1), colors::white);
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticTest, WrappedLinesEachFitTheWidth) {
    const int width = 80;
    HWND wrapped = label(SS_LEFT, "Rispondi alla domanda e clicca sul tasto Avanti", width, 6 * lineHeight());
    pump();
    // Every line starts at the left edge.
    for (int line = 0; line < 3; ++line) {
        // Starts at the width, so a line without ink gives 80 and fails the check below: the text
        // must fill at least three lines.
        int first = width;
        for (int y = line * lineHeight(); y < (line + 1) * lineHeight(); ++y)
            for (int x = 0; x < width; ++x)
                if (pixel(wrapped, x, y) == colors::black) first = std::min(first, x);
        EXPECT_LE(first, 2) << "line " << line;
    }
}

// The three labels differ only in the prefix and the style, so the plain one serves as the measure
// for the other two.
TEST_F(StaticTest, MnemonicIsUnderlinedUnlessNoPrefix) {
    HWND plain = label(SS_LEFT, "Wide", 150, 20, 10, 10);
    HWND marked = label(SS_LEFT, "&Wide", 150, 20, 10, 40);
    HWND literal = label(SS_LEFT | SS_NOPREFIX, "&Wide", 150, 20, 10, 70);
    pump();
    const Rect p = bounds(plain, colors::black);
    const Rect m = bounds(marked, colors::black);
    const Rect l = bounds(literal, colors::black);
    EXPECT_EQ(m.left, p.left);
    EXPECT_EQ(m.right, p.right) << "the & is not drawn";
    // "Wide" has no letter below the baseline, so only the underline can lower the ink.
    EXPECT_GT(m.bottom, p.bottom) << "the W is underlined";
    EXPECT_GT(count(marked, colors::black), count(plain, colors::black));
    EXPECT_GT(l.right, p.right + 3) << "with SS_NOPREFIX the & is drawn";
}

TEST_F(StaticTest, DoubledAmpersandShowsOne) {
    HWND one = label(SS_LEFT | SS_NOPREFIX, "A&B", 150, 20, 10, 10);
    HWND doubled = label(SS_LEFT, "A&&B", 150, 20, 10, 40);
    pump();
    // Compares each pixel, with ASSERT so that the first difference ends the test instead of up to
    // 3000 being reported.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(pixel(one, x, y), pixel(doubled, x, y)) << x << "," << y;
}

TEST_F(StaticTest, DisabledTextIsGrey) {
    HWND on = label(SS_LEFT, "Hello", 100, 20, 10, 10);
    HWND off = label(SS_LEFT | WS_DISABLED, "Hello", 100, 20, 10, 40);
    pump();
    EXPECT_GT(count(on, colors::black), 0);
    EXPECT_EQ(count(off, colors::black), 0);
    EXPECT_GT(count(off, colors::grayText), 0);
    // No InvalidateRect follows: enabling the control must itself make it paint again.
    EnableWindow(off, TRUE);
    pump();
    EXPECT_EQ(count(off, colors::grayText), 0);
    EXPECT_EQ(count(off, colors::black), count(on, colors::black));
}

TEST_F(StaticTest, SetTextStoresAndRepaints) {
    HWND s = label(SS_LEFT, "", 100, 20);
    pump();
    EXPECT_EQ(count(s, colors::black), 0);
    SetWindowText(s, "Hello");
    pump();
    EXPECT_GT(count(s, colors::black), 0);
    char text[16];
    // The result counts the characters without the terminating null.
    EXPECT_EQ(GetWindowText(s, text, sizeof text), 5);
    EXPECT_STREQ(text, "Hello");
    SetWindowText(s, "");
    pump();
    // The old text must be erased, not only left undrawn.
    EXPECT_EQ(count(s, colors::black), 0);
}

// WM_SETFONT changes the font the text is drawn in, at once when it asks
// for a redraw, else at the next paint; a font of 0 is the dialog font.
TEST_F(StaticTest, SetFontDrawsInThatFont) {
    const char* text = "Errore";
    HWND s = label(SS_LEFT, text, 100, 20);
    pump();
    const int regular = count(s, colors::black);
    // Draws the text in a given font on a surface of the control's size, giving the number of
    // black pixels to expect without going through the control.
    auto inkOf = [&](const Font& f) {
        Surface drawn(100, 20, colors::white);
        layoutText(&drawn, f, text, drawn.bounds(), TextLeft | TextWordBreak, colors::black, drawn.bounds());
        return int(std::count(drawn.data().begin(), drawn.data().end(), colors::black));
    };
    // Checks the helper against the control first, so that the later comparisons can rely on it.
    EXPECT_EQ(regular, inkOf(gdi().font()));
    const HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    // The low word of lParam is the redraw flag.
    SendMessage(s, WM_SETFONT, WPARAM(system), MAKELONG(FALSE, 0));
    pump();
    EXPECT_EQ(SendMessage(s, WM_GETFONT, 0, 0), LRESULT(system));
    EXPECT_EQ(count(s, colors::black), regular) << "not drawn again until asked";
    // Asks for no erasing, yet the count must match the new font alone, so no ink of the old one
    // may remain.
    InvalidateRect(s, nullptr, FALSE);
    pump();
    EXPECT_EQ(count(s, colors::black), inkOf(gdi().systemFont()));
    SendMessage(s, WM_SETFONT, 0, MAKELONG(TRUE, 0));
    pump();
    // The answer is the 0 that was set, not a handle of the dialog font.
    EXPECT_EQ(SendMessage(s, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(count(s, colors::black), regular);
}

// ---- rectangles and frames ---------------------------------------------------------

struct ShapeCase {
    const char* name;
    DWORD style;
    // An index for GetSysColor, not a colour value.
    int color;
    // False for a frame, whose inside shows the parent.
    bool filled;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapeCases[] = {
    {"BlackRect", SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {"GrayRect", SS_GRAYRECT, COLOR_BACKGROUND, true},
    {"WhiteRect", SS_WHITERECT, COLOR_WINDOW, true},      {"BlackFrame", SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
    {"GrayFrame", SS_GRAYFRAME, COLOR_BACKGROUND, false}, {"WhiteFrame", SS_WHITEFRAME, COLOR_WINDOW, false},
};

class StaticShape : public StaticTest, public ::testing::WithParamInterface<ShapeCase> {};

// Samples the four corners and the middle of the top and left edges, (20,0) and (0,15), which
// rectangles and frames alike must colour.
TEST_P(StaticShape, FillsOrFramesInItsColour) {
    const ShapeCase& c = GetParam();
    const int w = 40, h = 30;
    HWND s = label(c.style, "ignored text", w, h);
    pump();
    const Color color = toColor(GetSysColor(c.color));
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, 0}, {0, h / 2}})
        EXPECT_EQ(pixel(s, x, y), color) << x << "," << y;
    EXPECT_EQ(pixel(s, w / 2, h / 2), c.filled ? color : kParentColor);
    // One pixel in from the corner, which shows that a frame is just one pixel thick.
    EXPECT_EQ(pixel(s, 1, 1), c.filled ? color : kParentColor);
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- input ---------------------------------------------------------------------------

TEST_F(StaticTest, AnswersStaticAndLetsTheMouseThrough) {
    // Covers x 30 to 129 and y 40 to 59 of the parent, so the point (35,45) used below lies inside
    // it.
    HWND s = label(SS_LEFT, "Label", 100, 20, 30, 40);
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(35, 45)), HTTRANSPARENT);
    pump();
    click({35, 45});
    pump();
    EXPECT_TRUE(messagesMatch(messageLog(), {{parent(), WM_LBUTTONDOWN}, {parent(), WM_LBUTTONUP}},
                              Scope().listedMessagesOnly().onlyTo({parent()})));
    // A click on the label must not give it the focus either.
    EXPECT_NE(GetFocus(), s);
}

}  // namespace
}  // namespace win16::test
