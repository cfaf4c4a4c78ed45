// Keys as a window hears them: the characters TranslateMessage makes of
// them, and what GetKeyState says of Shift and Ctrl while a key or a mouse
// button message is handled.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

// One row of the table: a key with its modifiers, and the one character message it should make.
// The name also becomes the test's name suffix, so it must be unique and hold only what gtest
// allows there.
struct CharCase {
    const char* name;
    WORD vk;
    unsigned mods;
    UINT msg;  // WM_CHAR or WM_SYSCHAR; 0 when the key makes none
    // Not looked at when msg is 0. Ctrl with a letter gives the letter's place in the alphabet: C
    // is 3, and V is 22 (0x16), with Shift or without.
    WPARAM ch;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class TranslatedKey : public LayerTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(TranslatedKey, MakesItsCharacter) {
    const CharCase& c = GetParam();
    HWND h = topWindow();
    // Handles what creating the window queued, so that after the clear the log holds only what the
    // key brings.
    pump();
    messageLog().entries.clear();
    key(c.vk, c.mods);
    pump();
    std::vector<Logged> chars;
    for (const Logged& e : messageLog().entries)
        if (e.msg == WM_CHAR || e.msg == WM_SYSCHAR) chars.push_back(e);
    // A key that makes no character must leave neither WM_CHAR nor WM_SYSCHAR, for its press or
    // its release.
    if (!c.msg) {
        EXPECT_TRUE(chars.empty());
        return;
    }
    // An assertion that stops the test, since chars[0] below needs an entry; it also catches a
    // character made twice.
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].hwnd, h);
    EXPECT_EQ(chars[0].msg, c.msg);
    EXPECT_EQ(chars[0].wp, c.ch);
}

// A printable character comes from the driver's text, not from its key.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslatedKey,
    ::testing::Values(CharCase{"Tab", VK_TAB, 0, WM_CHAR, 9}, CharCase{"Return", VK_RETURN, 0, WM_CHAR, 13},
                      CharCase{"Escape", VK_ESCAPE, 0, WM_CHAR, 27}, CharCase{"Backspace", VK_BACK, 0, WM_CHAR, 8},
                      CharCase{"LetterAlone", 'A', 0, 0, 0}, CharCase{"ShiftLetter", 'A', ModShift, 0, 0},
                      CharCase{"CtrlA", 'A', ModCtrl, WM_CHAR, 1}, CharCase{"CtrlC", 'C', ModCtrl, WM_CHAR, 3},
                      CharCase{"CtrlShiftV", 'V', ModCtrl | ModShift, WM_CHAR, 0x16},
                      CharCase{"CtrlZ", 'Z', ModCtrl, WM_CHAR, 26}, CharCase{"CtrlDigit", '1', ModCtrl, 0, 0},
                      CharCase{"CtrlDelete", VK_DELETE, ModCtrl, 0, 0},
                      CharCase{"AltLetterIsAMnemonic", 'S', ModAlt, WM_SYSCHAR, 's'},
                      CharCase{"CtrlAltLetterIsAMnemonic", 'S', ModAlt | ModCtrl, WM_SYSCHAR, 's'}),
    [](const auto& info) { return std::string(info.param.name); });

// What GetKeyState said of Shift and Ctrl as each message was handled.
struct Held {
    UINT msg;
    bool shift;
    bool ctrl;
    // Lets EXPECT_EQ compare whole vectors, so order and count matter as well as the flags.
    friend bool operator==(const Held&, const Held&) = default;
};

void PrintTo(const Held& h, std::ostream* os) {
    *os << "{" << h.msg << (h.shift ? " shift" : "") << (h.ctrl ? " ctrl" : "") << "}";
}

class KeyStateTest : public LayerTest {
protected:
    void SetUp() override {
        // Must come first: it starts the system and resets the message log, which would drop a
        // hook set earlier.
        LayerTest::SetUp();
        window = topWindow();
        pump();
        // Runs inside the window procedure, so GetKeyState is asked while the message is being
        // handled; a negative result means the key is down. Returning nullopt passes the message
        // on to DefWindowProc. The hook holds this, and TearDown clears it with the log.
        messageLog().hook = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h == window && (msg == WM_KEYDOWN || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP))
                held.push_back({msg, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0});
            return std::nullopt;
        };
    }
    // Builds the event itself because the fixture's mouse() sets no modifiers.
    void button(InputKind kind, unsigned mods) {
        InputEvent e;
        e.kind = kind;
        e.x = 100;
        e.y = 100;
        e.button = ButtonLeft;
        e.modifiers = mods;
        driver().pushEvent(e);
    }

    HWND window = 0;
    std::vector<Held> held;
};

// Everything is queued before the one pump, so each message must report its own event's modifiers:
// state taken from the newest event would show Ctrl alone throughout. No Shift or Ctrl key event
// is sent.
TEST_F(KeyStateTest, AClickKnowsTheModifiersItCameWith) {
    key(VK_HOME, ModShift);
    button(InputKind::MouseDown, ModShift | ModCtrl);
    button(InputKind::MouseUp, ModShift | ModCtrl);
    button(InputKind::MouseDown, 0);
    button(InputKind::MouseUp, 0);
    key(VK_END, ModCtrl);
    pump();
    EXPECT_EQ(held, (std::vector<Held>{
                        {WM_KEYDOWN, true, false},
                        {WM_LBUTTONDOWN, true, true},
                        {WM_LBUTTONUP, true, true},
                        {WM_LBUTTONDOWN, false, false},
                        {WM_LBUTTONUP, false, false},
                        {WM_KEYDOWN, false, true},
                    }));
}

}  // namespace
}  // namespace win16::test
