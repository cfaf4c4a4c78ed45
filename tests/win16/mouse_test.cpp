// The mouse as the layer routes it: clicks on buttons, presses cancelled by
// a change of focus, disabled windows, the non-client hit codes, and
// dragging a window by its caption.
#include <gtest/gtest.h>

#include <string>

#include "tests/win16/layer_test_support.h"

namespace win16::test {
namespace {

class MouseTest : public LayerTest {
protected:
    HWND makeDialog() {
        t_.button(10, "Uno").button(11, "Due");
        dialog = modeless(t_);
        return dialog;
    }
    std::vector<int> commandsTo(HWND h) {
        std::vector<int> out;
        for (const Logged& e : messageLog().commands())
            if (e.hwnd == h) out.push_back(e.wp);
        return out;
    }

    HWND dialog = 0;

private:
    Template t_;
};

TEST_F(MouseTest, ClickOnAPushButtonSendsBnClicked) {
    makeDialog();
    HWND b = GetDlgItem(dialog, 11);
    messageLog().entries.clear();
    click(centreOf(b));
    pump(dialog);
    auto cmds = messageLog().commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].hwnd, dialog);
    EXPECT_EQ(cmds[0].wp, 11);
    EXPECT_EQ(cmds[0].lp, MAKELONG(b, BN_CLICKED));
    EXPECT_EQ(GetFocus(), b) << "the press gave it the focus";
}

// A message box that opens between the press and the release takes the
// focus: the release clicks nothing.
TEST_F(MouseTest, PressCancelledByAMessageBoxThatTakesTheFocus) {
    makeDialog();
    HWND b = GetDlgItem(dialog, 11);
    mouse(InputKind::MouseDown, centreOf(b));
    pump(dialog);
    ASSERT_EQ(GetCapture(), b);
    ASSERT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004) << "drawn pushed while the button is down";
    messageLog().entries.clear();
    script({[&] { key(VK_RETURN); }});
    EXPECT_EQ(MessageBox(dialog, "Valore non valido", "Kalto", MB_OK | MB_ICONEXCLAMATION), IDOK);
    mouse(InputKind::MouseUp, centreOf(b));
    pump(dialog);
    EXPECT_TRUE(commandsTo(dialog).empty());
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004);
}

// While a modal dialog is up its owner is disabled: a click on it changes
// nothing, neither the activation nor the focus, and sends nothing.
TEST_F(MouseTest, ClickOnTheDisabledOwnerOfAModalDialogDoesNothing) {
    makeDialog();
    HWND ownerButton = GetDlgItem(dialog, 10);
    Template modal(WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Modale", 250, 10);
    modal.button(IDOK, "OK");
    HWND modalDlg = 0;
    bool activeAfter = false, focusAfter = false;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG && h != dialog) modalDlg = h;
        return std::nullopt;
    };
    script({
        [&] {
            messageLog().entries.clear();
            click(centreOf(ownerButton));
        },
        [&] {
            activeAfter = GetActiveWindow() == modalDlg;
            focusAfter = GetFocus() == GetDlgItem(modalDlg, IDOK);
            EndDialog(modalDlg, 1);
        },
    });
    dialogBoxIndirect(kernel().instance(), modal.get(), dialog, RecordingDlgProc);
    EXPECT_TRUE(activeAfter);
    EXPECT_TRUE(focusAfter);
    EXPECT_TRUE(commandsTo(dialog).empty());
}

struct HitCase {
    const char* name;
    int dx, dy;  // from the window's top-left corner; negative: from its right or bottom edge
    UINT message;
    int hit;  // wParam of the non-client message
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public MouseTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, RightPressReportsWhereItFell) {
    const HitCase& c = GetParam();
    makeDialog();
    RECT r;
    GetWindowRect(dialog, &r);
    Point p{c.dx >= 0 ? r.left + c.dx : r.right + c.dx, c.dy >= 0 ? r.top + c.dy : r.bottom + c.dy};
    messageLog().entries.clear();
    mouse(InputKind::MouseDown, p, ButtonRight);
    mouse(InputKind::MouseUp, p, ButtonRight);
    pump(dialog);
    int at = messageLog().find(dialog, c.message);
    ASSERT_GE(at, 0);
    const Logged& e = messageLog().entries[size_t(at)];
    if (c.message == WM_NCRBUTTONDOWN) {
        EXPECT_EQ(int(e.wp), c.hit);
        EXPECT_EQ(e.lp, MAKELONG(p.x, p.y)) << "screen coordinates";
    } else {
        POINT q{p.x, p.y};
        ScreenToClient(dialog, &q);
        EXPECT_EQ(e.lp, MAKELONG(q.x, q.y)) << "client coordinates";
    }
}

// The dialog frame is 4 pixels wide, the caption 18 high below it, the
// system-menu box its first 18 pixels.
INSTANTIATE_TEST_SUITE_P(Table, HitTest,
                         ::testing::Values(HitCase{"Caption", 100, 10, WM_NCRBUTTONDOWN, HTCAPTION},
                                           HitCase{"CaptionRightEnd", -6, 12, WM_NCRBUTTONDOWN, HTCAPTION},
                                           HitCase{"SystemMenuBox", 10, 10, WM_NCRBUTTONDOWN, HTSYSMENU},
                                           HitCase{"TopFrame", 100, 1, WM_NCRBUTTONDOWN, HTBORDER},
                                           HitCase{"LeftFrame", 2, 100, WM_NCRBUTTONDOWN, HTBORDER},
                                           HitCase{"BottomFrame", 100, -2, WM_NCRBUTTONDOWN, HTBORDER},
                                           HitCase{"ClientArea", 200, -20, WM_RBUTTONDOWN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, DraggingTheCaptionMovesTheWindow) {
    makeDialog();
    RECT before;
    GetWindowRect(dialog, &before);
    Point grab{before.left + 120, before.top + 12};
    mouse(InputKind::MouseDown, grab);
    mouse(InputKind::MouseMove, {grab.x + 10, grab.y + 5});
    mouse(InputKind::MouseMove, {grab.x + 30, grab.y + 20});
    mouse(InputKind::MouseUp, {grab.x + 30, grab.y + 20});
    pump(dialog);
    RECT after;
    GetWindowRect(dialog, &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // The drag is over: moving the mouse again leaves the window where it is.
    mouse(InputKind::MouseMove, {grab.x + 200, grab.y + 200});
    pump(dialog);
    RECT still;
    GetWindowRect(dialog, &still);
    EXPECT_EQ(still.left, after.left);
    EXPECT_EQ(still.top, after.top);
}

}  // namespace
}  // namespace win16::test
