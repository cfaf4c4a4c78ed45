// Another desktop window taking the focus and giving it back: the messages
// Windows 3.1 sends when another application becomes active and when this
// one is active again, the caption drawn inactive meanwhile, the focus gone
// and given back, the first press on the program acting; and the default
// push button's look, which follows the focus however the focus came.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/gdi/canvas.h"
#include "win16/user/internal.h"

namespace win16::test {
namespace {

enum : int16_t {
    kAlfa = 10,   // the dialog's default push button
    kField = 11,  // a recording field
    kDelta = 12,  // another push button
};

class ActivationTest : public LayerTest {
protected:
    // A top-level window behind, then a modeless dialog over it, active,
    // the focus on its first tab stop (Alfa).
    void makeWindows() {
        behind = topWindow("Dietro");
        t_.defButton(kAlfa, "&Alfa").field(kField).button(kDelta, "&Delta");
        dialog = modeless(t_);
        ASSERT_EQ(GetActiveWindow(), dialog);
        ASSERT_EQ(GetFocus(), item(kAlfa));
    }
    HWND item(int id) { return GetDlgItem(dialog, id); }
    bool isDefault(int id) { return (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0; }
    void focusOn(int id) {
        SendMessage(dialog, WM_NEXTDLGCTL, item(id), 1);
        ASSERT_EQ(GetFocus(), item(id));
        run();
        messageLog().entries.clear();
    }
    void appFocus(bool active) {
        InputEvent e;
        e.kind = active ? InputKind::AppActivate : InputKind::AppDeactivate;
        driver().pushEvent(e);
    }
    void run() { pump(dialog); }
    std::vector<int> dialogCommands() {
        std::vector<int> out;
        for (const Logged& e : messageLog().commands())
            if (e.hwnd == dialog) out.push_back(e.wp);
        return out;
    }
    // A point of the caption bar away from its text: near its right end.
    Point captionPoint(HWND h) {
        Window* w = win(h);
        const Insets in = frameInsets(w->style);
        return {w->rect.right - in.right - 3, w->rect.top + in.top - kCaptionHeight / 2 - 1};
    }
    Color onScreen(Point p) { return driver().screen().pixel(p.x, p.y); }
    std::vector<Color> pixelsOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        std::vector<Color> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(onScreen({x, y}));
        return out;
    }

    HWND behind = 0;
    HWND dialog = 0;

private:
    Template t_;
};

// ---- the default push button follows the focus ----------------------------------

enum class Way { Tab, PressDraggedOff, SetFocusCall, NextDlgCtl, NextTabStop, ActivationRestores };

struct WayCase {
    const char* name;
    Way way;
};

void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }

class DefaultFollowsTest : public ActivationTest, public ::testing::WithParamInterface<WayCase> {};

// From the field (the look on Alfa, the dialog's default) to Delta: whatever
// moved the focus, Delta wears the heavy frame, Alfa loses it, and Enter
// presses Delta.
TEST_P(DefaultFollowsTest, FocusedPushButtonWearsTheDefaultLook) {
    makeWindows();
    focusOn(kField);
    ASSERT_TRUE(isDefault(kAlfa));
    ASSERT_FALSE(isDefault(kDelta));
    const Point delta = centreOf(item(kDelta));
    switch (GetParam().way) {
        case Way::Tab: key(VK_TAB); break;
        case Way::PressDraggedOff:
            mouse(InputKind::MouseDown, delta);
            mouse(InputKind::MouseMove, {delta.x + 200, delta.y});
            mouse(InputKind::MouseUp, {delta.x + 200, delta.y});
            break;
        case Way::SetFocusCall: SetFocus(item(kDelta)); break;
        case Way::NextDlgCtl: SendMessage(dialog, WM_NEXTDLGCTL, item(kDelta), 1); break;
        case Way::NextTabStop: SendMessage(dialog, WM_NEXTDLGCTL, 0, 0); break;
        case Way::ActivationRestores:
            // Set while another application is active, the focus is only
            // recorded; the activation gives it.
            appFocus(false);
            run();
            SetFocus(item(kDelta));
            ASSERT_EQ(GetFocus(), 0);
            appFocus(true);
            break;
    }
    run();
    ASSERT_EQ(GetFocus(), item(kDelta));
    EXPECT_TRUE(isDefault(kDelta));
    EXPECT_FALSE(isDefault(kAlfa));
    EXPECT_TRUE(dialogCommands().empty()) << "moving the focus pressed nothing";
    key(VK_RETURN);
    run();
    EXPECT_EQ(dialogCommands(), std::vector<int>{kDelta});
    // The dialog's default is still Alfa: the look comes back to it with the
    // focus on the field.
    SetFocus(item(kField));
    EXPECT_TRUE(isDefault(kAlfa));
    EXPECT_FALSE(isDefault(kDelta));
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultFollowsTest,
                         ::testing::Values(WayCase{"Tab", Way::Tab}, WayCase{"PressDraggedOff", Way::PressDraggedOff},
                                           WayCase{"SetFocus", Way::SetFocusCall},
                                           WayCase{"NextDlgCtl", Way::NextDlgCtl},
                                           WayCase{"NextTabStop", Way::NextTabStop},
                                           WayCase{"ActivationRestores", Way::ActivationRestores}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first tab stop, a push button other than the default, takes the look
// with the focus the dialog's activation gives it.
TEST_F(ActivationTest, FirstTabStopPushButtonTakesTheLookWhenTheDialogOpens) {
    Template t;
    t.button(kDelta, "&Delta").defButton(kAlfa, "&Alfa");
    dialog = modeless(t);
    ASSERT_EQ(GetFocus(), item(kDelta));
    EXPECT_TRUE(isDefault(kDelta));
    EXPECT_FALSE(isDefault(kAlfa));
}

// ---- another application takes the focus, and gives it back -------------------------

TEST_F(ActivationTest, MessagesWhenAnotherApplicationTakesTheFocusAndGivesItBack) {
    makeWindows();
    focusOn(kField);
    const Scope scope = Scope()
                            .onlyTo({dialog, behind, item(kField)})
                            .ignoring({WM_USER + 1})  // the field's text selected as it gets the focus
                            .naming(dialog, "dialog")
                            .naming(behind, "behind")
                            .naming(item(kField), "field");
    appFocus(false);
    run();
    EXPECT_TRUE(messagesMatch(messageLog().entries,
                              {{dialog, WM_NCACTIVATE, FALSE},
                               {dialog, WM_ACTIVATE, WA_INACTIVE, 0},
                               {dialog, WM_ACTIVATEAPP, FALSE, 0},
                               {behind, WM_ACTIVATEAPP, FALSE, 0},
                               {item(kField), WM_KILLFOCUS, 0}},
                              scope));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), dialog) << "the program's active window stays recorded";
    messageLog().entries.clear();
    appFocus(true);
    run();
    EXPECT_TRUE(messagesMatch(messageLog().entries,
                              {{dialog, WM_ACTIVATEAPP, TRUE, 0},
                               {behind, WM_ACTIVATEAPP, TRUE, 0},
                               {dialog, WM_NCACTIVATE, TRUE},
                               {dialog, WM_ACTIVATE, WA_ACTIVE, 0},
                               {item(kField), WM_SETFOCUS, 0}},
                              scope));
    EXPECT_EQ(GetFocus(), item(kField)) << "the dialog gives the focus back to the control that had it";
}

// The same event twice says nothing new: the focus events of a desktop are
// not always paired.
TEST_F(ActivationTest, RepeatedEventsSendNothingMore) {
    makeWindows();
    appFocus(false);
    run();
    messageLog().entries.clear();
    appFocus(false);
    run();
    EXPECT_TRUE(messageLog().of(WM_ACTIVATEAPP).empty());
    appFocus(true);
    run();
    messageLog().entries.clear();
    appFocus(true);
    run();
    EXPECT_TRUE(messageLog().of(WM_ACTIVATEAPP).empty());
    EXPECT_TRUE(messageLog().of(WM_NCACTIVATE).empty());
}

TEST_F(ActivationTest, CaptionTurnsToTheInactiveColoursAndBack) {
    makeWindows();
    const Point p = captionPoint(dialog);
    ASSERT_EQ(onScreen(p), colors::activeCaption);
    appFocus(false);
    run();
    EXPECT_EQ(onScreen(p), colors::inactiveCaption);
    // The dialog frame's band too.
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(onScreen({r.left + 1, (r.top + r.bottom) / 2}), colors::inactiveCaption);
    appFocus(true);
    run();
    EXPECT_EQ(onScreen(p), colors::activeCaption);
    EXPECT_EQ(onScreen({r.left + 1, (r.top + r.bottom) / 2}), colors::activeCaption);
}

// A window whose procedure answers WM_NCACTIVATE itself keeps the caption it
// has: the look is what DefWindowProc was told, not who is active.
TEST_F(ActivationTest, CaptionFollowsWhatDefWindowProcWasTold) {
    makeWindows();
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == dialog && msg == WM_NCACTIVATE) return TRUE;
        return std::nullopt;
    };
    appFocus(false);
    run();
    EXPECT_EQ(onScreen(captionPoint(dialog)), colors::activeCaption);
}

TEST_F(ActivationTest, FocusRectangleHidesMeanwhileAndComesBack) {
    makeWindows();
    focusOn(kDelta);
    const std::vector<Color> focused = pixelsOf(item(kDelta));
    appFocus(false);
    run();
    EXPECT_NE(pixelsOf(item(kDelta)), focused) << "the focus rectangle is still drawn";
    EXPECT_TRUE(isDefault(kDelta)) << "the look stays with the button that will have the focus";
    appFocus(true);
    run();
    EXPECT_EQ(GetFocus(), item(kDelta));
    EXPECT_EQ(pixelsOf(item(kDelta)), focused);
}

// The press that brings the program back acts as well: the program is
// active again first, then the button is clicked.
TEST_F(ActivationTest, FirstPressOnTheInactiveProgramActivatesAndActs) {
    makeWindows();
    appFocus(false);
    run();
    messageLog().entries.clear();
    click(centreOf(item(kDelta)));
    run();
    EXPECT_EQ(dialogCommands(), std::vector<int>{kDelta});
    EXPECT_TRUE(messagesMatch(messageLog().entries,
                              {{dialog, WM_ACTIVATEAPP, TRUE},
                               {behind, WM_ACTIVATEAPP, TRUE},
                               {dialog, WM_NCACTIVATE, TRUE},
                               {dialog, WM_ACTIVATE, WA_ACTIVE},
                               {dialog, WM_COMMAND, kDelta}},
                              Scope().listedMessagesOnly().onlyTo({dialog, behind})));
    EXPECT_EQ(GetFocus(), item(kDelta));
    EXPECT_EQ(onScreen(captionPoint(dialog)), colors::activeCaption);
}

// A press on a window of the program that was not the active one: it
// becomes the active window directly, the one that was hears nothing more.
TEST_F(ActivationTest, FirstPressOnAnotherWindowActivatesThatOne) {
    makeWindows();
    MoveWindow(dialog, 500, 400, 300, 300, TRUE);
    run();
    appFocus(false);
    run();
    messageLog().entries.clear();
    click({100, 100});
    run();
    EXPECT_EQ(GetActiveWindow(), behind);
    EXPECT_TRUE(messagesMatch(messageLog().entries, {{behind, WM_NCACTIVATE, TRUE}, {behind, WM_ACTIVATE, WA_ACTIVE}},
                              Scope().listedMessagesOnly().onlyTo({dialog, behind})));
    EXPECT_EQ(onScreen(captionPoint(dialog)), colors::inactiveCaption);
    EXPECT_EQ(onScreen(captionPoint(behind)), colors::activeCaption);
}

TEST_F(ActivationTest, KeysThatArriveWhileInactiveReachNoWindow) {
    makeWindows();
    focusOn(kField);
    appFocus(false);
    run();
    messageLog().entries.clear();
    key('A');
    typeText("a");
    key(VK_RETURN);
    run();
    EXPECT_TRUE(messageLog().of(WM_KEYDOWN).empty());
    EXPECT_TRUE(messageLog().of(WM_CHAR).empty());
    EXPECT_TRUE(dialogCommands().empty());
}

// A message box that opens while another application is active is the
// program's active window, drawn inactive and without the focus, until the
// program is active again; then Enter answers it.
TEST_F(ActivationTest, MessageBoxOpenedWhileInactiveTakesTheFocusOnTheWayBack) {
    makeWindows();
    appFocus(false);
    run();
    HWND box = 0;
    bool drawnInactive = false;
    script({[&] {
                box = GetActiveWindow();
                drawnInactive = win(box) && !win(box)->ncActive && GetFocus() == 0;
                appFocus(true);
            },
            [&] { key(VK_RETURN); }});
    EXPECT_EQ(MessageBox(dialog, "Valore non valido", "Kalto", MB_OKCANCEL), IDOK);
    EXPECT_NE(box, dialog);
    EXPECT_TRUE(drawnInactive);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

}  // namespace
}  // namespace win16::test
