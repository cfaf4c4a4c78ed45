// The BUTTON class driven through messages and real input, as a dialog would
// meet it: what a click does for each style, when a click is cancelled, the
// dialog codes, and how it looks.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/win16/control_test_support.h"
#include "win16/controls/controls.h"
#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/startup/system.h"
#include "win16/user/internal.h"
#include "win16/windows.h"

namespace win16::test {
namespace {

// A control that will not let the focus go: it takes it back as soon as it
// loses it, as a field refusing its contents does.
LRESULT CALLBACK StubbornProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The focus is taken back inside WM_KILLFOCUS, while the SetFocus that moved it is still
    // running. Its caller therefore finds the focus here again when that call returns, and has to
    // look at GetFocus to notice.
    if (msg == WM_KILLFOCUS) {
        SetFocus(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Default size for button(). Client points run from 0 to 79 across and from 0 to 21 down, so x =
// 80 or y = 22 is the first point outside; the press cases and the pixel checks count on that.
constexpr int kButtonW = 80;
constexpr int kButtonH = 22;

// Makes BUTTON children of parent() and reads their effects from three places: the answers to
// messages, the WM_COMMANDs the parent received, and the pixels on the screen.
class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on to register a class.
        if (HasFatalFailure()) return;
        registerClass("ButtonTestStubborn", StubbornProc, COLOR_BTNFACE);
    }

    // The id comes back as wParam of the parent's WM_COMMAND. The default position is the same for
    // each call, so tests that paint or click several buttons pass their own x and y to keep them
    // apart.
    HWND button(DWORD style, int id, const char* text = "Button", int x = 10, int y = 10, int w = kButtonW,
                int h = kButtonH) {
        return control("BUTTON", style, text, x, y, w, h, id);
    }

    // BM_GETSTATE packs several things in one word: the check in the low two bits, the pushed look
    // in 0x0004, the focus in 0x0008. The mask keeps a checked or focused button from counting as
    // pushed.
    bool pushed(HWND b) { return (SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004) != 0; }
};

// ---- what a click does, per style and per way of clicking ---------------------

enum class Way { Mouse, Space, KeyboardClick };

// Indexed by the enumerator's value, so the names must stay in the order of Way.
const char* wayName(Way w) {
    static const char* const names[] = {"Mouse", "Space", "KeyboardClick"};
    return names[int(w)];
}

void PrintTo(Way w, std::ostream* os) { *os << wayName(w); }

// One style with one starting check, and what a complete click must leave behind.
struct ClickCase {
    const char* name;
    DWORD style;
    // Sent with BM_SETCHECK, which a style may ignore: PushIgnoresSetCheck sends 1 and still reads
    // 0 after the click.
    WPARAM checkBefore;
    WORD checkAfter;
    // Whether the parent gets its one BN_CLICKED; false also means no other command may reach it.
    bool notifies;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The plain styles keep their check through a click and only notify, leaving the change to the
// parent. The auto styles change it themselves before the test reads it: a check box toggles, a
// radio button only goes to 1, and a three-state box goes round 0, 1, 2 and back to 0.
const ClickCase kClickCases[] = {
    {"Push", BS_PUSHBUTTON, 0, 0, true},
    {"PushIgnoresSetCheck", BS_PUSHBUTTON, 1, 0, true},
    {"DefPush", BS_DEFPUSHBUTTON, 0, 0, true},
    {"CheckBoxStaysUnchecked", BS_CHECKBOX, 0, 0, true},
    {"CheckBoxStaysChecked", BS_CHECKBOX, 1, 1, true},
    {"AutoCheckBoxChecks", BS_AUTOCHECKBOX, 0, 1, true},
    {"AutoCheckBoxUnchecks", BS_AUTOCHECKBOX, 1, 0, true},
    {"RadioStays", BS_RADIOBUTTON, 0, 0, true},
    {"AutoRadioChecks", BS_AUTORADIOBUTTON, 0, 1, true},
    {"AutoRadioStaysChecked", BS_AUTORADIOBUTTON, 1, 1, true},
    {"ThreeStateStays", BS_3STATE, 2, 2, true},
    {"AutoThreeStateToChecked", BS_AUTO3STATE, 0, 1, true},
    {"AutoThreeStateToIndeterminate", BS_AUTO3STATE, 1, 2, true},
    {"AutoThreeStateToUnchecked", BS_AUTO3STATE, 2, 0, true},
    {"GroupBoxDoesNothing", BS_GROUPBOX, 0, 0, false},
};

// Runs each style case with each way of clicking, 15 times 3, or 45 tests: the outcome must not
// depend on how the click was made.
class ButtonClick : public ButtonTest, public ::testing::WithParamInterface<std::tuple<ClickCase, Way>> {};

TEST_P(ButtonClick, ChangesCheckAndNotifiesParent) {
    const auto& [c, way] = GetParam();
    HWND b = button(c.style, 321);
    SendMessage(b, BM_SETCHECK, c.checkBefore, 0);
    switch (way) {
        case Way::Mouse:
            // Mouse messages carry client coordinates, and (5, 5) lies inside the 80 x 22 button
            // for both press and release.
            SendMessage(b, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
            SendMessage(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            break;
        case Way::Space:
            // The key messages below are sent straight to the button; the focus is set first
            // because a real Space would reach only the focused window.
            SetFocus(b);
            SendMessage(b, WM_KEYDOWN, VK_SPACE, 1);
            SendMessage(b, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
            break;
        // One message does the whole click, with no press or release around it.
        case Way::KeyboardClick: SendMessage(b, kMsgKeyboardClick, 0, 0); break;
    }
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.checkAfter);
    // Whichever way was used, the click must be finished by now: the pushed look gone and the
    // mouse given up.
    EXPECT_FALSE(pushed(b));
    EXPECT_EQ(GetCapture(), 0);
    const std::vector<Logged> commands = parentCommands();
    if (!c.notifies) {
        EXPECT_TRUE(commands.empty());
        // The Space way has set the focus itself, so only the mouse way can show whether the group
        // box takes it on a press.
        if (way == Way::Mouse) {
            EXPECT_NE(GetFocus(), b) << "a group box never takes the focus";
        }
        return;
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, parent());
    EXPECT_EQ(commands[0].wp, 321);
    // Win16 packs WM_COMMAND as the id in wParam, the control's handle in the low word of lParam
    // and the notification code in the high word.
    EXPECT_EQ(LOWORD(commands[0].lp), b);
    EXPECT_EQ(HIWORD(commands[0].lp), BN_CLICKED);
    if (way == Way::Mouse) {
        EXPECT_EQ(GetFocus(), b) << "the press gives the button the focus";
    }
}

// Gives names such as Push_Mouse. Test names must be unique and may hold no blanks, so both parts
// come from fixed identifiers.
std::string clickCaseName(const ::testing::TestParamInfo<std::tuple<ClickCase, Way>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + wayName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Styles, ButtonClick,
                         ::testing::Combine(::testing::ValuesIn(kClickCases),
                                            ::testing::Values(Way::Mouse, Way::Space, Way::KeyboardClick)),
                         clickCaseName);

// ---- dialog codes --------------------------------------------------------------

TEST_F(ButtonTest, DialogCodePerStyle) {
    // The whole code is compared, so an extra flag fails as well as a lacking one. The last entry
    // adds BS_LEFTTEXT, a bit outside the kind of button, which must not change the answer.
    const struct {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_3STATE, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_AUTOCHECKBOX | BS_LEFTTEXT, DLGC_BUTTON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // These buttons lie on top of one another, which does no harm here: the code is asked for
        // by message and nothing is clicked or looked at.
        HWND b = button(c.style, 1);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code);
    }
}

// ---- radio groups --------------------------------------------------------------

struct GroupCase {
    // Index into the test's list of children; the command's id is 100 more.
    int clicked;
    std::vector<int> checks;  // per child; -1 where the child keeps no check
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << "click " << c.clicked; }

class RadioGroup : public ButtonTest, public ::testing::WithParamInterface<GroupCase> {};

// The siblings, in order: a group that starts at the first sibling without
// WS_GROUP, holding a check box, a label and a plain radio button; a second
// group of two; a push button starting a third group with one radio button.
TEST_P(RadioGroup, AutoRadioUnchecksOnlyRadiosOfItsGroup) {
    struct Child {
        const char* cls;
        DWORD style;
    };
    const Child children[] = {
        {"BUTTON", BS_AUTORADIOBUTTON}, {"BUTTON", BS_AUTORADIOBUTTON},
        {"BUTTON", BS_AUTOCHECKBOX},    {"STATIC", SS_LEFT},
        {"BUTTON", BS_RADIOBUTTON},     {"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP},
        {"BUTTON", BS_AUTORADIOBUTTON}, {"BUTTON", BS_PUSHBUTTON | WS_GROUP},
        {"BUTTON", BS_AUTORADIOBUTTON},
    };
    std::vector<HWND> h;
    for (size_t i = 0; i < std::size(children); ++i) {
        // Rows are 20 apart and 18 high, so no two children overlap. The order of creation is what
        // makes the groups, since a group runs from one WS_GROUP sibling to the next.
        h.push_back(control(children[i].cls, children[i].style, "x", 10, int(10 + 20 * i), 100, 18, int(100 + i)));
        // Each child is told to be checked, several radio buttons of one group included, because
        // BM_SETCHECK leaves the siblings alone. Any 0 found after the click was therefore put
        // there by the click.
        SendMessage(h.back(), BM_SETCHECK, 1, 0);
    }
    const GroupCase& c = GetParam();
    SendMessage(h[size_t(c.clicked)], WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
    SendMessage(h[size_t(c.clicked)], WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    for (size_t i = 0; i < h.size(); ++i) {
        // The label and the push button keep no check, so there is nothing to compare for them.
        if (c.checks[i] < 0) continue;
        EXPECT_EQ(SendMessage(h[i], BM_GETCHECK, 0, 0), c.checks[i]) << "child " << i;
    }
    // The siblings that lose their check send nothing; the parent hears only of the button that
    // was clicked.
    ASSERT_EQ(parentCommands().size(), 1u);
    EXPECT_EQ(parentCommands()[0].wp, WPARAM(100 + c.clicked));
}

// Clicking child 0 clears 1 and the plain radio button 4, passes over the check box 2 and stops
// before 5, where the next group starts. Clicking 5 or 6 clears just the other of the two. Child 8
// shares its group only with the push button 7, so its click clears nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RadioGroup,
                         ::testing::Values(GroupCase{0, {1, 0, 1, -1, 0, 1, 1, -1, 1}},
                                           GroupCase{1, {0, 1, 1, -1, 0, 1, 1, -1, 1}},
                                           GroupCase{5, {1, 1, 1, -1, 1, 1, 0, -1, 1}},
                                           GroupCase{6, {1, 1, 1, -1, 1, 0, 1, -1, 1}},
                                           GroupCase{8, {1, 1, 1, -1, 1, 1, 1, -1, 1}}));

// ---- presses that end without a click --------------------------------------------

void down(HWND b, int x = 5, int y = 5) { SendMessage(b, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
// Sent straight to the button, with no hit test on the way. A release at (-3, 5) arrives as the
// capture would deliver it, and the button itself must see that the point is outside.
void up(HWND b, int x = 5, int y = 5) { SendMessage(b, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
// Each coordinate travels as a 16-bit word: x = -1 goes out as 0xFFFF and must be read back
// signed, or it would pass for a point far to the right.
void move(HWND b, int x, int y) { SendMessage(b, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
// The low word of lParam is the repeat count, 1 in both. A release also sets the two top bits, for
// a key that was down and is now going up, which gives 0xC0000001.
void space(HWND b, bool press) {
    SendMessage(b, press ? WM_KEYDOWN : WM_KEYUP, VK_SPACE, press ? 1 : LPARAM(0xC0000001u));
}

// One thing that can happen to the button under test. The Other acts give the focus or the capture
// to a second button, which takes it from the first.
enum class Act { Down, Up, Move, SpaceDown, SpaceUp, FocusOther, FocusBack, CaptureOther };

// The point counts only for Down, Up and Move, and its default lies inside the button.
struct Step {
    Act act;
    int x = 5;
    int y = 5;
};

struct PressCase {
    const char* name;
    std::vector<Step> steps;
    // True for exactly one click over all the steps, false for none.
    bool clicks;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// The edge is tried at its first outside point: y = 22 is just below the last row, 21. Leaving and
// coming back still clicks, because only the place of the release decides. Losing the focus or the
// capture ends the press for good, so getting the focus back does not revive it. A held Space
// repeats its key-down and still gives one click.
const PressCase kPressCases[] = {
    {"PressAndRelease", {{Act::Down}, {Act::Up}}, true},
    {"ReleaseLeftOfIt", {{Act::Down}, {Act::Up, -3, 5}}, false},
    {"ReleaseBelowIt", {{Act::Down}, {Act::Up, 5, kButtonH}}, false},
    {"LeaveAndComeBack", {{Act::Down}, {Act::Move, kButtonW + 5, 5}, {Act::Move, 6, 6}, {Act::Up, 6, 6}}, true},
    {"FocusMovedAway", {{Act::Down}, {Act::FocusOther}, {Act::Up}}, false},
    {"FocusMovedAwayAndBack", {{Act::Down}, {Act::FocusOther}, {Act::FocusBack}, {Act::Up}}, false},
    {"CaptureTaken", {{Act::Down}, {Act::CaptureOther}, {Act::Up}}, false},
    {"ReleaseWithoutPress", {{Act::FocusBack}, {Act::Up}}, false},
    {"Space", {{Act::FocusBack}, {Act::SpaceDown}, {Act::SpaceUp}}, true},
    {"SpaceRepeats", {{Act::FocusBack}, {Act::SpaceDown}, {Act::SpaceDown}, {Act::SpaceUp}}, true},
    {"SpaceThenFocusLost", {{Act::FocusBack}, {Act::SpaceDown}, {Act::FocusOther}, {Act::SpaceUp}}, false},
    {"SpaceReleaseOnly", {{Act::FocusBack}, {Act::SpaceUp}}, false},
};

class ButtonPress : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenPressAndReleaseStayOnIt) {
    HWND b = button(BS_PUSHBUTTON, 7);
    // Stands clear of the first button and takes the focus or the capture when a step asks for it.
    // A click it sent would count below too, so the steps must not click it.
    HWND other = button(BS_PUSHBUTTON, 8, "Other", 10, 50);
    for (const Step& step : GetParam().steps) {
        switch (step.act) {
            case Act::Down: down(b, step.x, step.y); break;
            case Act::Up: up(b, step.x, step.y); break;
            case Act::Move: move(b, step.x, step.y); break;
            case Act::SpaceDown: space(b, true); break;
            case Act::SpaceUp: space(b, false); break;
            case Act::FocusOther: SetFocus(other); break;
            case Act::FocusBack: SetFocus(b); break;
            case Act::CaptureOther: SetCapture(other); break;
        }
    }
    EXPECT_EQ(parentCommands().size(), GetParam().clicks ? 1u : 0u);
    EXPECT_FALSE(pushed(b));
    // Compared with b and not with 0: after CaptureTaken the capture may rightly belong to the
    // other button.
    EXPECT_NE(GetCapture(), b);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonPress, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PushedLookFollowsTheMouseWhileCaptured) {
    HWND b = button(BS_PUSHBUTTON, 7);
    down(b);
    EXPECT_TRUE(pushed(b));
    EXPECT_EQ(GetCapture(), b);
    // One pixel left of the button. The look goes but the capture stays, so the next move can
    // bring the look back.
    move(b, -1, 5);
    EXPECT_FALSE(pushed(b));
    // The last pixel inside, (79, 21); releasing there still clicks.
    move(b, kButtonW - 1, kButtonH - 1);
    EXPECT_TRUE(pushed(b));
    up(b, kButtonW - 1, kButtonH - 1);
    EXPECT_EQ(parentCommands().size(), 1u);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, NoPressWhenTheFocusIsRefused) {
    HWND stubborn = control("ButtonTestStubborn", 0, "", 200, 10, 50, 20, 9);
    // The stubborn window must hold the focus before the press, or there would be nothing to
    // refuse.
    SetFocus(stubborn);
    ASSERT_EQ(GetFocus(), stubborn);
    HWND b = button(BS_PUSHBUTTON, 7);
    // The press asks for the focus and StubbornProc takes it back at once. The button must notice
    // and give the press up: going on would leave it pushed and holding the mouse while the focus
    // is elsewhere.
    down(b);
    EXPECT_EQ(GetFocus(), stubborn);
    EXPECT_FALSE(pushed(b));
    EXPECT_NE(GetCapture(), b);
    // The release finds no press to complete, so it must not click.
    up(b);
    EXPECT_TRUE(parentCommands().empty());
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonWhileHandlingTheClick) {
    // An auto radio button has the most to do around a click, its own check and its siblings' as
    // well as the command.
    HWND b = button(BS_AUTORADIOBUTTON, 7);
    // The hook destroys the sender while the button is still inside its own click handling. After
    // the WM_COMMAND returns the button's window is gone, so nothing of it may be used any more.
    // Returning nullopt lets the message go on its normal way.
    messageLog().hook = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND) DestroyWindow(HWND(LOWORD(lParam)));
        return std::nullopt;
    };
    down(b);
    up(b);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(parentCommands().size(), 1u);
    // A destroyed window must not keep the mouse, or later input would go to a dead handle.
    EXPECT_EQ(GetCapture(), 0);
    SendMessage(b, WM_LBUTTONUP, 0, 0);  // a late message to the dead handle is harmless
}

TEST_F(ButtonTest, DisabledButtonIgnoresKeyboardClick) {
    HWND b = button(BS_AUTOCHECKBOX | WS_DISABLED, 7);
    // SendMessage reaches a disabled window as well as an enabled one, so the button has to check
    // for itself.
    SendMessage(b, kMsgKeyboardClick, 0, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(parentCommands().empty());
}

// ---- real input through the driver ------------------------------------------------

TEST_F(ButtonTest, RealMouseClickReachesTheButtonAndNotifies) {
    // The button covers x 30 to 129 and y 40 to 59. Driver points have the same origin here, so
    // (35, 45) is (5, 5) inside the button, and (300, 200) below is well outside.
    HWND b = button(BS_AUTOCHECKBOX, 7, "Check", 30, 40, 100, 20);
    pump();
    mouse(InputKind::MouseDown, {35, 45});
    pump();
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetCapture(), b);
    // Outside and back: the capture keeps the moves coming to the button.
    mouse(InputKind::MouseMove, {300, 200});
    pump();
    EXPECT_FALSE(pushed(b));
    mouse(InputKind::MouseMove, {40, 45});
    pump();
    EXPECT_TRUE(pushed(b));
    // The release has to fall inside again for the click to count; (40, 45) is (10, 5) in the
    // button.
    mouse(InputKind::MouseUp, {40, 45});
    pump();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    ASSERT_EQ(parentCommands().size(), 1u);
    EXPECT_EQ(LOWORD(parentCommands()[0].lp), b);
}

TEST_F(ButtonTest, RealReleaseElsewhereCancels) {
    HWND b = button(BS_AUTOCHECKBOX, 7, "Check", 30, 40, 100, 20);
    HWND other = button(BS_PUSHBUTTON, 8, "Other", 30, 100);
    pump();
    // Press and release are both given before the pump, so the capture taken while the press is
    // handled must already decide where the release goes.
    mouse(InputKind::MouseDown, {35, 45});
    mouse(InputKind::MouseUp, {35, 105});  // over the other button: still the first one's, by the capture
    pump();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(parentCommands().empty());
    // The other button saw neither the press nor the release, so it has no reason to take the
    // focus.
    EXPECT_NE(GetFocus(), other);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, GroupBoxLetsTheMouseThroughToButtonsInside) {
    HWND group = button(BS_GROUPBOX, 5, "Group", 10, 10, 200, 100);
    HWND inside = button(BS_PUSHBUTTON, 6, "In", 20, 40);
    pump();
    // The point (30, 50) lies in both windows. HTTRANSPARENT tells the hit test to go on looking
    // past the group box; any other answer would make the box swallow the clicks meant for the
    // button inside.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(30, 50)), HTTRANSPARENT);
    mouse(InputKind::MouseDown, {30, 50});
    mouse(InputKind::MouseUp, {30, 50});
    pump();
    ASSERT_EQ(parentCommands().size(), 1u);
    EXPECT_EQ(LOWORD(parentCommands()[0].lp), inside);
}

TEST_F(ButtonTest, DisabledButtonGetsNoMouseInput) {
    // Same place and points as the enabled check box above, so only WS_DISABLED accounts for the
    // different outcome.
    HWND b = button(BS_AUTOCHECKBOX | WS_DISABLED, 7, "Check", 30, 40, 100, 20);
    pump();
    mouse(InputKind::MouseDown, {35, 45});
    mouse(InputKind::MouseUp, {35, 45});
    pump();
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(parentCommands().empty());
    EXPECT_NE(GetFocus(), b);
}

// ---- state and style messages ------------------------------------------------------

TEST_F(ButtonTest, GetStateCombinesCheckPushAndFocus) {
    HWND b = button(BS_CHECKBOX, 7);
    // The bits add up as the test goes on: check 0x0001, pushed 0x0004 for 0x0005, then the focus
    // 0x0008 for 0x000D. Taking away check and push leaves 0x0008, which shows that none of the
    // three disturbs the others.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0);
    SendMessage(b, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0x0001);
    SendMessage(b, BM_SETSTATE, 1, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0x0005);
    SetFocus(b);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0x000D);
    SendMessage(b, BM_SETSTATE, 0, 0);
    SendMessage(b, BM_SETCHECK, 0, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0x0008);
}

TEST_F(ButtonTest, SetStyleSwitchesBetweenPushAndDefault) {
    HWND b = button(BS_PUSHBUTTON | WS_TABSTOP, 7);
    pump();
    // Column 1 at half height is the telling pixel: the bevel's light on a normal button, the
    // second column of frame on a default one.
    const int mid = kButtonH / 2;
    EXPECT_EQ(pixel(b, 1, mid), colors::white) << "a normal button's frame is one pixel";

    // The low word of lParam asks for a redraw, so the pump below is enough to show the new frame.
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, MAKELPARAM(TRUE, 0));
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // WS_TABSTOP sits in the high word of the style, outside the kind of button. Losing it here
    // would take the button out of the Tab order.
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP) << "only the kind of button changes";
    pump();
    EXPECT_EQ(pixel(b, 1, mid), colors::black) << "the default button's frame is two pixels";

    // Without the redraw flag the look waits for the next paint.
    SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, MAKELPARAM(FALSE, 0));
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    pump();
    // The style has changed already, as the dialog code shows, while the screen still has the old
    // frame: nothing was marked for painting.
    EXPECT_EQ(pixel(b, 1, mid), colors::black);
    InvalidateRect(b, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(b, 1, mid), colors::white);
}

// Each of these must show on the screen without anything else asking for a
// repaint.
struct RepaintCase {
    const char* name;
    DWORD style;
    std::function<void(HWND button, HWND other)> prepare;  // before the first picture
    // Must mark the button for painting by itself, since the test does no invalidating of its own.
    std::function<void(HWND button, HWND other)> change;
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

// Stands for no preparation. An empty std::function would throw when called, so the table needs a
// real function here.
void nothing(HWND, HWND) {}

// Where a case takes something away, prepare puts it there first: FocusLost starts focused,
// Uncheck starts checked, ReleasedState starts pushed. Without that the change would have nothing
// to undo and the pictures would be equal.
const RepaintCase kRepaintCases[] = {
    {"SetText", BS_PUSHBUTTON, nothing, [](HWND b, HWND) { SetWindowText(b, "Another"); }},
    {"Disable", BS_PUSHBUTTON, nothing, [](HWND b, HWND) { EnableWindow(b, FALSE); }},
    {"Enable", BS_AUTOCHECKBOX | WS_DISABLED, nothing, [](HWND b, HWND) { EnableWindow(b, TRUE); }},
    {"Focus", BS_PUSHBUTTON, nothing, [](HWND b, HWND) { SetFocus(b); }},
    {"FocusLost", BS_AUTOCHECKBOX, [](HWND b, HWND) { SetFocus(b); }, [](HWND, HWND o) { SetFocus(o); }},
    {"Check", BS_AUTOCHECKBOX, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETCHECK, 1, 0); }},
    {"Uncheck", BS_CHECKBOX, [](HWND b, HWND) { SendMessage(b, BM_SETCHECK, 1, 0); },
     [](HWND b, HWND) { SendMessage(b, BM_SETCHECK, 0, 0); }},
    {"CheckRadio", BS_AUTORADIOBUTTON, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETCHECK, 1, 0); }},
    {"Indeterminate", BS_3STATE, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETCHECK, 2, 0); }},
    {"PushedState", BS_PUSHBUTTON, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETSTATE, 1, 0); }},
    {"ReleasedState", BS_PUSHBUTTON, [](HWND b, HWND) { SendMessage(b, BM_SETSTATE, 1, 0); },
     [](HWND b, HWND) { SendMessage(b, BM_SETSTATE, 0, 0); }},
    {"PushedCheckBox", BS_CHECKBOX, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETSTATE, 1, 0); }},
    {"PushedRadio", BS_RADIOBUTTON, nothing, [](HWND b, HWND) { SendMessage(b, BM_SETSTATE, 1, 0); }},
    {"MousePress", BS_PUSHBUTTON, nothing, [](HWND b, HWND) { down(b); }},
    {"GroupBoxText", BS_GROUPBOX, nothing, [](HWND b, HWND) { SetWindowText(b, "Other title"); }},
};

class ButtonRepaint : public ButtonTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(ButtonRepaint, ChangeShows) {
    HWND b = button(GetParam().style, 7, "Label");
    // Kept away from the first button, so that what it draws when it gets the focus cannot enter
    // the picture compared.
    HWND other = button(BS_PUSHBUTTON, 8, "Other", 10, 60);
    GetParam().prepare(b, other);
    // Paints what creation and prepare left to do, so that a difference in the second picture
    // comes from the change alone.
    pump();
    const std::vector<Color> before = snapshot(b);
    GetParam().change(b, other);
    pump();
    EXPECT_NE(snapshot(b), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonRepaint, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, SetTextStoresTheText) {
    HWND b = button(BS_PUSHBUTTON, 7, "Old");
    SetWindowText(b, "&New");
    char text[16];
    // The length counts the ampersand and leaves out the closing NUL: the text is stored as given,
    // and the mnemonic mark matters only when drawing.
    EXPECT_EQ(GetWindowText(b, text, sizeof text), 4);
    EXPECT_STREQ(text, "&New");
}

// ---- the look ------------------------------------------------------------------------

TEST_F(ButtonTest, PushButtonLook) {
    HWND normal = button(BS_PUSHBUTTON, 1, "OK", 10, 10);
    HWND def = button(BS_DEFPUSHBUTTON, 2, "OK", 10, 40);
    HWND pressed = button(BS_PUSHBUTTON, 3, "OK", 10, 70);
    // Pushed by message and not by a press, so the button gets no focus and its picture holds no
    // focus rectangle.
    SendMessage(pressed, BM_SETSTATE, 1, 0);
    pump();
    // Half the height, 11, serves below both as a row and as a column; as a column it is near the
    // left end, clear of the rounded corners.
    const int w = kButtonW, h = kButtonH, mid = h / 2;
    for (HWND b : {normal, def, pressed}) {
        SCOPED_TRACE(b);
        EXPECT_NE(pixel(b, 0, 0), colors::black) << "rounded: no corner pixel";
        EXPECT_NE(pixel(b, w - 1, h - 1), colors::black);
        EXPECT_EQ(pixel(b, 1, 0), colors::black);
        EXPECT_EQ(pixel(b, 0, mid), colors::black);
        EXPECT_EQ(pixel(b, w - 1, mid), colors::black);
        EXPECT_EQ(pixel(b, mid, h - 1), colors::black);
        EXPECT_EQ(pixel(b, 6, mid), colors::face);
    }
    // Normal: one pixel of frame, two of light at the top left, two of shadow at the bottom right.
    EXPECT_EQ(pixel(normal, 1, mid), colors::white);
    EXPECT_EQ(pixel(normal, 2, mid), colors::white);
    EXPECT_EQ(pixel(normal, mid, 2), colors::white);
    // The light is in columns 1 and 2, the shadow in 77 and 78, with the frame at 0 and 79; column
    // 3 is face again.
    EXPECT_EQ(pixel(normal, w - 2, mid), colors::shadow);
    EXPECT_EQ(pixel(normal, w - 3, mid), colors::shadow);
    EXPECT_EQ(pixel(normal, mid, h - 3), colors::shadow);
    EXPECT_EQ(pixel(normal, 3, mid), colors::face);
    // Default: the frame is two pixels thick all round.
    EXPECT_EQ(pixel(def, 1, mid), colors::black);
    EXPECT_EQ(pixel(def, mid, 1), colors::black);
    EXPECT_EQ(pixel(def, w - 2, mid), colors::black);
    EXPECT_EQ(pixel(def, mid, h - 2), colors::black);
    // The thicker frame pushes the bevel inwards by one: light now in column 2, shadow in column
    // 77.
    EXPECT_EQ(pixel(def, 2, mid), colors::white);
    EXPECT_EQ(pixel(def, w - 3, mid), colors::shadow);
    // Pushed: shadow at the top left, no light.
    EXPECT_EQ(pixel(pressed, 1, mid), colors::shadow);
    EXPECT_EQ(pixel(pressed, mid, 1), colors::shadow);
    EXPECT_EQ(pixel(pressed, 2, mid), colors::face);
    EXPECT_EQ(pixel(pressed, w - 2, mid), colors::face);
    // The right and bottom of a rectangle are not part of it, so the area runs from 1 to w - 2 and
    // h - 2, all but the outermost pixels.
    EXPECT_EQ(count(pressed, {1, 1, w - 1, h - 1}, colors::white), 0);
    // The text is black and centred, and drawn lower right when pushed.
    const Rect inner{4, 4, w - 4, h - 4};
    // Four pixels in on each side leave out the thickest frame and bevel, so the black counted
    // here is text.
    EXPECT_GT(count(normal, inner, colors::black), 0);
    EXPECT_GT(count(pressed, inner, colors::black), 0);
    EXPECT_NE(snapshot(pressed), snapshot(normal));
}

TEST_F(ButtonTest, FocusIsADottedRectangleAroundTheText) {
    for (DWORD style : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON}) {
        SCOPED_TRACE(style);
        HWND b = button(style, 7, "Label");
        pump();
        // Two pictures of the same button, without and with the focus. Whatever differs between
        // them is the focus rectangle, with no need to know its colour.
        const std::vector<Color> plain = snapshot(b);
        SetFocus(b);
        pump();
        const std::vector<Color> focused = snapshot(b);
        // A picture is stored row by row, so the pixel (x, y) is at y * 80 + x.
        auto plainAt = [&](int x, int y) { return plain[size_t(y * kButtonW + x)]; };
        // Turns the difference into a picture of its own, black where a pixel changed, so that
        // bounds() can measure the dots as it measures the text.
        auto changedAt = [&](int x, int y) {
            return focused[size_t(y * kButtonW + x)] != plainAt(x, y) ? colors::black : colors::white;
        };
        const Rect all{0, 0, kButtonW, kButtonH};
        const Rect dots = bounds(changedAt, all, colors::black);
        // The text: black pixels right of the box or circle, inside the bevel of a push button.
        const Rect textArea =
            style == BS_PUSHBUTTON ? Rect{4, 4, kButtonW - 4, kButtonH - 4} : Rect{14, 0, kButtonW, kButtonH};
        const Rect text = bounds(plainAt, textArea, colors::black);
        // Without dots or without text the comparisons below would say nothing.
        ASSERT_FALSE(dots.empty());
        ASSERT_FALSE(text.empty());
        EXPECT_LT(dots.left, text.left);
        EXPECT_GT(dots.right, text.right);
        EXPECT_LT(dots.top, text.top);
        // Below the text the rectangle may end on the same row; on the other three sides it must
        // lie clear of it.
        EXPECT_GE(dots.bottom, text.bottom);
        // Dotted: neighbours along its top edge alternate.
        EXPECT_NE(changedAt(dots.left + 4, dots.top), changedAt(dots.left + 5, dots.top));
        // The next style is drawn in the same place, so the focus is moved off and the old button
        // wiped from the screen first.
        SetFocus(parent());
        DestroyWindow(b);
        pump();
    }
}

// The first black row in column 0.
int firstBlackRow(const std::function<Color(int, int)>& at, int height) {
    // Gives -1 when the column has no black at all, which the callers must keep apart from row 0.
    for (int y = 0; y < height; ++y)
        if (at(0, y) == colors::black) return y;
    return -1;
}

TEST_F(ButtonTest, CheckBoxLook) {
    const int h = 20;
    HWND on = button(BS_AUTOCHECKBOX, 1, "Checked", 10, 10, 120, h);
    HWND off = button(BS_AUTOCHECKBOX, 2, "Unchecked", 10, 40, 120, h);
    SendMessage(on, BM_SETCHECK, 1, 0);
    pump();
    for (HWND b : {on, off}) {
        auto at = [&](int x, int y) { return pixel(b, x, y); };
        const int top = firstBlackRow(at, h);
        // Stops here when no box was found, since the rows below are all counted from top.
        ASSERT_GE(top, 0);
        const bool checked = b == on;
        SCOPED_TRACE(checked);
        // A 13 x 13 square, centred on the control's height, white inside.
        EXPECT_EQ(top, (h - 13) / 2);
        // With a height of 20 the top is (20 - 13) / 2 = 3, so the square fills rows 3 to 15 and
        // columns 0 to 12. Row 16 and column 13 are the first outside and must not be black.
        EXPECT_EQ(pixel(b, 12, top), colors::black);
        EXPECT_EQ(pixel(b, 12, top + 12), colors::black);
        EXPECT_EQ(pixel(b, 0, top + 12), colors::black);
        EXPECT_NE(pixel(b, 0, top + 13), colors::black);
        EXPECT_NE(pixel(b, 13, top + 6), colors::black);
        // The X: both diagonals, meeting in the centre.
        const Color mark = checked ? colors::black : colors::white;
        // The interior runs from 1 to 11 in both directions, with its centre at 6. The same points
        // are black in the checked box and white in the other.
        EXPECT_EQ(pixel(b, 6, top + 6), mark);
        EXPECT_EQ(pixel(b, 1, top + 1), mark);
        EXPECT_EQ(pixel(b, 11, top + 1), mark);
        EXPECT_EQ(pixel(b, 1, top + 11), mark);
        EXPECT_EQ(pixel(b, 11, top + 11), mark);
        // Between the arms of the X, white in both boxes: a mark that filled the square would fail
        // here.
        EXPECT_EQ(pixel(b, 6, top + 2), colors::white);
        EXPECT_EQ(pixel(b, 2, top + 6), colors::white);
        // The control's own background is the window colour, not its parent's.
        EXPECT_EQ(pixel(b, 115, 1), colors::white);
        EXPECT_GT(count(b, {14, 0, 120, h}, colors::black), 0) << "the text, black";
    }
}

TEST_F(ButtonTest, RadioButtonLook) {
    const int h = 16;
    HWND on = button(BS_AUTORADIOBUTTON, 1, "On", 10, 10, 100, h);
    HWND off = button(BS_AUTORADIOBUTTON, 2, "Off", 10, 40, 100, h);
    SendMessage(on, BM_SETCHECK, 1, 0);
    pump();
    for (HWND b : {on, off}) {
        const bool checked = b == on;
        SCOPED_TRACE(checked);
        auto at = [&](int x, int y) { return pixel(b, x, y); };
        // With a height of 16, black starts in column 0 at row 6, which gives a top of 2, as (16 -
        // 12) / 2 does. Were no black found, -1 would turn into -5 and fail the comparison.
        const int top = firstBlackRow(at, h) - 4;  // the circle's left edge starts four rows down
        EXPECT_EQ(top, (h - 12) / 2);
        EXPECT_NE(pixel(b, 0, top), colors::black) << "a circle, not a square";
        EXPECT_NE(pixel(b, 11, top + 11), colors::black);
        EXPECT_EQ(pixel(b, 5, top), colors::black);
        EXPECT_EQ(pixel(b, 11, top + 6), colors::black);
        EXPECT_EQ(pixel(b, 6, top + 11), colors::black);
        const Color dot = checked ? colors::black : colors::white;
        // The circle is 12 across, so it has no single middle pixel; the dot is tried at several
        // points around the centre.
        EXPECT_EQ(pixel(b, 5, top + 5), dot);
        EXPECT_EQ(pixel(b, 6, top + 6), dot);
        EXPECT_EQ(pixel(b, 4, top + 6), dot);
        EXPECT_EQ(pixel(b, 2, top + 6), colors::white) << "the dot leaves a ring of white";
    }
}

TEST_F(ButtonTest, GroupBoxLook) {
    HWND titled = button(BS_GROUPBOX, 1, "Title", 10, 10, 150, 80);
    HWND plain = button(BS_GROUPBOX, 2, "", 170, 10, 150, 80);
    HWND inside = button(BS_AUTOCHECKBOX, 3, "In", 20, 40, 60, 20);
    pump();
    InvalidateRect(titled, nullptr, TRUE);  // painted again above the check box inside it
    pump();
    // The frame's top line runs at half the height of the font, so the title sits across it and
    // the rows above the line stay free of frame.
    const int line = gdi().font().height() / 2;
    for (HWND b : {titled, plain}) {
        EXPECT_NE(pixel(b, 0, line - 1), colors::black);
        EXPECT_EQ(pixel(b, 0, line), colors::black);
        EXPECT_EQ(pixel(b, 2, line), colors::black);
        // The far corner of a 150 x 80 box is (149, 79).
        EXPECT_EQ(pixel(b, 149, 79), colors::black);
        EXPECT_EQ(pixel(b, 75, 79), colors::black);
        // In the titled box the point (75, 40) is (85, 50) in the parent, just right of the check
        // box, which ends at 79. The colour seen is therefore what lies behind the group box.
        EXPECT_EQ(pixel(b, 75, 40), colors::face) << "the inside is the parent's";
    }
    // The title interrupts the top line, from 8 pixels in.
    const int title = gdi().font().textWidth("Title");
    // The gap is one pixel wider than the title on each side: column 7 before it and column 8 +
    // title after it.
    EXPECT_EQ(pixel(titled, 7, line), colors::white);
    EXPECT_EQ(pixel(titled, 8 + title, line), colors::white);
    // The area is one row high and as wide as the title. Letters may put some black on that row,
    // so the titled box is only asked for less than a full line, while the untitled one must have
    // every pixel.
    EXPECT_LT(count(titled, {8, line, 8 + title, line + 1}, colors::black), title);
    EXPECT_EQ(count(plain, {8, line, 8 + title, line + 1}, colors::black), title);
    EXPECT_EQ(pixel(titled, 8 + title + 4, line), colors::black);
    EXPECT_GT(count(titled, {8, 0, 8 + title, gdi().font().height()}, colors::black), title / 2);
    EXPECT_EQ(pixel(inside, 55, 2), colors::white) << "a control inside the box is not painted over";
}

TEST_F(ButtonTest, DisabledTextIsGrey) {
    for (DWORD style : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_GROUPBOX}) {
        SCOPED_TRACE(style);
        HWND on = button(style, 1, "Hello", 10, 10);
        HWND off = button(style | WS_DISABLED, 2, "Hello", 10, 50);
        pump();
        // Where only the text is drawn: inside a push button's bevel, right of a box, the title of a group.
        const Rect text = style == BS_PUSHBUTTON ? Rect{4, 4, kButtonW - 4, kButtonH - 4}
                          : style == BS_GROUPBOX ? Rect{8, 0, kButtonW - 8, gdi().font().height() / 2}
                                                 : Rect{14, 0, kButtonW, kButtonH};
        // The group box area stops at half the font height, just above the frame line. Were the
        // line inside it, its black would be counted with the text and the disabled box could not
        // pass.
        EXPECT_GT(count(on, text, colors::black), 0);
        EXPECT_EQ(count(on, text, colors::grayText), 0);
        EXPECT_EQ(count(off, text, colors::black), 0);
        EXPECT_GT(count(off, text, colors::grayText), 0);
        // Both places are used again by the next style, so the old pictures must be gone first.
        DestroyWindow(on);
        DestroyWindow(off);
        pump();
    }
}

TEST_F(ButtonTest, MnemonicIsUnderlinedNotShown) {
    HWND plain = button(BS_PUSHBUTTON, 1, "Save", 10, 10);
    HWND marked = button(BS_PUSHBUTTON, 2, "&Save", 10, 40);
    pump();
    // Same size and same text but for the ampersand, so the two pictures can be compared pixel by
    // pixel. A mark that was drawn, or that shifted the centred text, would show up as missing
    // letter pixels.
    const std::vector<Color> a = snapshot(plain);
    const std::vector<Color> b = snapshot(marked);
    int extra = 0, missing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        extra += b[i] == colors::black && a[i] != colors::black;
        missing += a[i] == colors::black && b[i] != colors::black;
    }
    EXPECT_EQ(missing, 0) << "the same letters in the same place";
    EXPECT_GT(extra, 2) << "and a line under the S";
    // The underline may be as wide as the S but no wider, so a line under the whole word would
    // fail.
    EXPECT_LT(extra, gdi().font().textWidth("S") + 1);
}

TEST_F(ButtonTest, TinyButtonsPaintSafely) {
    // Sizes down to nothing, smaller than the 13-pixel box, the 12-pixel circle and a push
    // button's frame with its bevel, so that rectangles worked out from the size can come out
    // empty or reversed.
    for (int size : {0, 1, 2, 3, 5}) {
        for (DWORD style : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_GROUPBOX}) {
            HWND b = button(style, 1, "&z", 0, 0, size, size);
            // Focus, push and check are all turned on, and the text has a mnemonic, so that as
            // many parts as possible are drawn. No pixel is compared: getting through the painting
            // is the test.
            SetFocus(b);
            SendMessage(b, BM_SETSTATE, 1, 0);
            SendMessage(b, BM_SETCHECK, 1, 0);
            pump();
            DestroyWindow(b);
        }
    }
}

}  // namespace
}  // namespace win16::test
