// Modal dialogs: the order of what happens as a dialog starts and ends, where
// the focus goes, and what the loop leaves for the loop outside it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/win16/layer_test_support.h"
#include "win16/user/internal.h"

namespace win16::test {
namespace {

constexpr UINT kMsgAfter = WM_USER + 7;

class ModalTest : public LayerTest {
protected:
    // An owner dialog with two buttons, the focus on the second.
    void makeOwner() {
        owner_.button(100, "Primo").button(101, "Secondo");
        owner = modeless(owner_);
        SetFocus(GetDlgItem(owner, 101));
        ASSERT_EQ(GetFocus(), GetDlgItem(owner, 101));
    }

    // A dialog without WS_VISIBLE whose first tab stops are not usable: a
    // static, a hidden button, a disabled one, then two that can be used.
    Template& modalTemplate() {
        modal_.label(5, "Etichetta")
            .button(10, "Nascosto", WS_TABSTOP)
            .button(11, "Spento", WS_TABSTOP | WS_VISIBLE | WS_DISABLED)
            .button(12, "Primo")
            .button(13, "Secondo");
        return modal_;
    }

    HWND owner = 0;
    HWND dialog = 0;

private:
    Template owner_;
    Template modal_{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Modale", 150, 10};
};

TEST_F(ModalTest, StartsAndEndsInWindowsOrder) {
    makeOwner();
    messageLog().entries.clear();
    bool enabledAtInit = true;
    HWND focusAtInit = 1;
    bool aliveAfterEnd = false, visibleAfterEnd = false, ownerDisabledAfterEnd = false;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (h == owner) return std::nullopt;
        if (msg == WM_INITDIALOG) {
            dialog = h;
            enabledAtInit = IsWindowEnabled(owner);
            focusAtInit = GetFocus();
        }
        if (msg == WM_COMMAND && wp == 12) {
            EndDialog(h, 42);
            // Only marked: the dialog is still there, and so is the owner's state.
            aliveAfterEnd = IsWindow(h);
            visibleAfterEnd = IsWindowVisible(h);
            ownerDisabledAfterEnd = !IsWindowEnabled(owner);
            PostMessage(owner, kMsgAfter, 0, 0);
            return TRUE;
        }
        return std::nullopt;
    };
    int focusWhileUp = 0, firstTabStop = 0;
    bool dialogActive = false;
    script({[&] {
        focusWhileUp = GetDlgCtrlID(GetFocus());
        dialogActive = GetActiveWindow() == dialog;
        firstTabStop = GetDlgCtrlID(HWND(messageLog().of(WM_INITDIALOG).at(0).wp));
        key(VK_RETURN);
    }});

    int result = dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);

    EXPECT_EQ(result, 42);
    EXPECT_FALSE(enabledAtInit) << "the owner is disabled before WM_INITDIALOG";
    EXPECT_TRUE(focusAtInit == 0 || topLevelOf(focusAtInit) != owner) << "the owner lost the focus first";
    EXPECT_EQ(focusWhileUp, 12);
    EXPECT_TRUE(dialogActive);
    EXPECT_EQ(firstTabStop, 12) << "wParam of WM_INITDIALOG: the first visible, enabled tab stop";
    EXPECT_TRUE(aliveAfterEnd);
    EXPECT_TRUE(visibleAfterEnd);
    EXPECT_TRUE(ownerDisabledAfterEnd);

    const MessageLog& log = messageLog();
    EXPECT_EQ(log.of(WM_INITDIALOG).size(), 1u);

    // The order, across the owner and the dialog; the owner is active again
    // before the dialog goes.
    EXPECT_TRUE(messagesMatch(log,
                              {
                                  {owner, WM_ENABLE, FALSE},
                                  {dialog, WM_INITDIALOG},
                                  {dialog, WM_SHOWWINDOW, TRUE},
                                  {owner, WM_ACTIVATE, WA_INACTIVE},
                                  {dialog, WM_ACTIVATE, WA_ACTIVE},
                                  {dialog, WM_COMMAND, 12},
                                  {owner, WM_ENABLE, TRUE},
                                  {dialog, WM_SHOWWINDOW, FALSE},
                                  {dialog, WM_ACTIVATE, WA_INACTIVE},
                                  {owner, WM_ACTIVATE, WA_ACTIVE},
                                  {dialog, WM_DESTROY},
                              },
                              Scope().listedMessagesOnly().naming(owner, "owner").naming(dialog, "dialog")));

    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), GetDlgItem(owner, 101)) << "the owner's control gets the focus back";

    // The message posted after EndDialog is the outer loop's.
    EXPECT_EQ(log.find(owner, kMsgAfter), -1);
    pump();
    EXPECT_GE(messageLog().find(owner, kMsgAfter), 0);
}

// An owner and a modal dialog whose focus is on fields that record what they
// hear, so that the focus shows in the log: the owner's on its second field,
// the modal's on its first usable tab stop, after a static, a hidden and a
// disabled button.
class ModalOrderTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        if (HasFatalFailure()) return;
        ownerTemplate_.field(100).field(101);
        owner = modeless(ownerTemplate_);
        ownerField = GetDlgItem(owner, 101);
        SetFocus(ownerField);
        ASSERT_EQ(GetFocus(), ownerField);
        modal_.label(5, "Etichetta")
            .button(10, "Nascosto", WS_TABSTOP)
            .button(11, "Spento", WS_TABSTOP | WS_VISIBLE | WS_DISABLED)
            .field(12)
            .button(13, "Secondo");
        messageLog().hook = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_INITDIALOG && h != owner) {
                dialog = h;
                field = GetDlgItem(h, 12);
            }
            return std::nullopt;
        };
        messageLog().entries.clear();
    }

    // Runs the modal dialog; whileUp runs once its loop waits for input.
    void run(const std::function<void()>& whileUp) {
        script({whileUp});
        dialogBoxIndirect(kernel().instance(), modal_.get(), owner, RecordingDlgProc);
    }

    // The messages these tables are about, the windows by name.
    Scope scope() const {
        return Scope()
            .listedMessagesOnly()
            .naming(owner, "owner")
            .naming(ownerField, "owner's field")
            .naming(dialog, "dialog")
            .naming(field, "dialog's field");
    }

    HWND owner = 0, ownerField = 0, dialog = 0, field = 0;

private:
    Template ownerTemplate_;
    Template modal_{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Modale", 150, 10};
};

TEST_F(ModalOrderTest, StartDisablesTheOwnerThenInitialisesShowsActivatesAndFocuses) {
    std::vector<Logged> start;
    run([&] {
        start = messageLog().entries;
        EndDialog(dialog, 1);
    });
    EXPECT_TRUE(messagesMatch(start,
                              {
                                  // The owner loses the focus as it is disabled, before the dialog exists.
                                  {ownerField, WM_KILLFOCUS, 0},
                                  {owner, WM_ENABLE, FALSE},
                                  // wParam: the first visible, enabled tab stop.
                                  {dialog, WM_INITDIALOG, field},
                                  {dialog, WM_SHOWWINDOW, TRUE},
                                  {owner, WM_NCACTIVATE, FALSE},
                                  {owner, WM_ACTIVATE, WA_INACTIVE, MAKELONG(dialog, 0)},
                                  {dialog, WM_NCACTIVATE, TRUE},
                                  {dialog, WM_ACTIVATE, WA_ACTIVE, MAKELONG(owner, 0)},
                                  // Nobody had the focus since the owner lost it.
                                  {field, WM_SETFOCUS, 0},
                              },
                              scope().ignoringFor(field, {WM_SHOWWINDOW})));
}

TEST_F(ModalOrderTest, EndReenablesTheOwnerHidesGivesTheFocusBackThenDestroys) {
    bool markedOnly = false;
    run([&] {
        messageLog().entries.clear();
        EndDialog(dialog, 1);
        markedOnly = IsWindowVisible(dialog) && GetFocus() == field && !IsWindowEnabled(owner);
        EXPECT_TRUE(messageLog().entries.empty());
    });
    EXPECT_TRUE(markedOnly) << "EndDialog only marks the dialog";
    EXPECT_TRUE(messagesMatch(messageLog(),
                              {
                                  {owner, WM_ENABLE, TRUE},
                                  {dialog, WM_SHOWWINDOW, FALSE},
                                  {dialog, WM_NCACTIVATE, FALSE},
                                  {dialog, WM_ACTIVATE, WA_INACTIVE, MAKELONG(owner, 0)},
                                  // The dialog's field is told it lost the focus (an edit's EN_KILLFOCUS).
                                  {field, WM_KILLFOCUS},
                                  {owner, WM_NCACTIVATE, TRUE},
                                  {owner, WM_ACTIVATE, WA_ACTIVE, MAKELONG(dialog, 0)},
                                  {ownerField, WM_SETFOCUS},
                                  // WM_DESTROY reaches the dialog before its controls, WM_NCDESTROY after.
                                  {dialog, WM_DESTROY},
                                  {field, WM_DESTROY},
                                  {field, WM_NCDESTROY},
                                  {dialog, WM_NCDESTROY},
                              },
                              scope()));
    EXPECT_EQ(GetFocus(), ownerField);
}

TEST_F(ModalTest, ShownWithoutWsVisibleOnlyAfterInitDialog) {
    makeOwner();
    bool visibleAtInit = true;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG && h != owner) visibleAtInit = IsWindowVisible(h);
        return std::nullopt;
    };
    bool visible = false;
    script({[&] {
        visible = IsWindowVisible(GetActiveWindow());
        EndDialog(GetActiveWindow(), 3);
    }});
    EXPECT_EQ(dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc), 3);
    EXPECT_FALSE(visibleAtInit);
    EXPECT_TRUE(visible);
}

struct InitFocusCase {
    const char* name;
    bool disableFirst;  // WM_INITDIALOG disables the first tab stop
    bool returnTrue;
    int expected;  // the control with the focus once the dialog is up
};

class InitFocusTest : public ModalTest, public ::testing::WithParamInterface<InitFocusCase> {};

TEST_P(InitFocusTest, FocusGoesToTheFirstUsableTabStop) {
    const InitFocusCase& c = GetParam();
    makeOwner();
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_INITDIALOG || h == owner) return std::nullopt;
        dialog = h;
        if (c.disableFirst) EnableWindow(GetDlgItem(h, 12), FALSE);
        return c.returnTrue;
    };
    int focusId = -1;
    script({[&] {
        focusId = GetDlgCtrlID(GetFocus());
        EndDialog(dialog, 1);
    }});
    dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);
    EXPECT_EQ(focusId, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, InitFocusTest,
                         ::testing::Values(InitFocusCase{"First", false, true, 12},
                                           InitFocusCase{"FirstDisabledByInit", true, true, 13},
                                           InitFocusCase{"InitReturnsFalse", false, false, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalTest, QuitInsideTheDialogEndsItAndReachesTheOuterLoop) {
    makeOwner();
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG && h != owner) dialog = h;
        return std::nullopt;
    };
    script({[] { PostQuitMessage(9); }});
    dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG m{};
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 9);
}

TEST_F(ModalTest, NestedDialogsGiveTheFocusBackInTurn) {
    makeOwner();
    Template inner(WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Interno", 300, 10);
    inner.button(IDOK, "OK");
    HWND outer = 0, innerDlg = 0;
    int innerResult = 0;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG && h != owner) (outer ? innerDlg : outer) = h;
        if (msg == WM_COMMAND && h == outer && wp == 13) {
            innerResult = dialogBoxIndirect(kernel().instance(), inner.get(), outer, RecordingDlgProc);
            return TRUE;
        }
        if (msg == WM_COMMAND && h == innerDlg && wp == IDOK) {
            EndDialog(h, 5);
            return TRUE;
        }
        return std::nullopt;
    };
    bool outerDisabled = false, ownerDisabled = false;
    int focusAfterInner = 0;
    bool outerActive = false;
    script({
        [&] { key(VK_TAB); },     // onto 13
        [&] { key(VK_RETURN); },  // opens the inner dialog
        [&] {
            outerDisabled = !IsWindowEnabled(outer);
            ownerDisabled = !IsWindowEnabled(owner);
            key(VK_RETURN);  // ends it
        },
        [&] {
            focusAfterInner = GetDlgCtrlID(GetFocus());
            outerActive = GetActiveWindow() == outer;
            EndDialog(outer, 1);
        },
    });
    dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);
    EXPECT_EQ(innerResult, 5);
    EXPECT_TRUE(outerDisabled);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(focusAfterInner, 13);
    EXPECT_TRUE(outerActive);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalTest, OwnerOfADialogIsItsOwnersTopLevelWindow) {
    makeOwner();
    HWND ownerSeen = 0;
    messageLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITDIALOG && h != owner) {
            ownerSeen = GetWindow(h, GW_OWNER);
            EndDialog(h, 1);
        }
        return std::nullopt;
    };
    // Given a control of the owner, the dialog is owned by the window that holds it.
    HWND ctl = GetDlgItem(owner, 100);
    Template t;
    t.button(IDOK, "OK");
    HWND d = createDialogFromTemplate(kernel().instance(), t.get(), ctl, RecordingDlgProc);
    EXPECT_EQ(GetWindow(d, GW_OWNER), owner);
    DestroyWindow(d);
    dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);
    EXPECT_EQ(ownerSeen, owner);
}

// ---- message filters ----

std::vector<std::pair<char, UINT>> filtered;  // which filter saw which key
HHOOK newer = 0, older = 0;

LRESULT CALLBACK OlderFilter(int code, WPARAM wp, LPARAM lp) {
    const MSG* m = static_cast<const MSG*>(FarPtrTarget(lp));
    if (code == MSGF_DIALOGBOX && m && m->message == WM_KEYDOWN) filtered.push_back({'o', UINT(m->wParam)});
    return CallNextHookEx(older, code, wp, lp);
}

// Takes F1 for itself; hands the rest on.
LRESULT CALLBACK NewerFilter(int code, WPARAM wp, LPARAM lp) {
    const MSG* m = static_cast<const MSG*>(FarPtrTarget(lp));
    if (code == MSGF_DIALOGBOX && m && m->message == WM_KEYDOWN) {
        filtered.push_back({'n', UINT(m->wParam)});
        if (m->wParam == VK_F1) return 1;
    }
    return CallNextHookEx(newer, code, wp, lp);
}

// The filters see the modal loop's messages, the newest first; a message
// one of them takes goes no further.
TEST_F(ModalTest, MessageFiltersSeeTheLoopsMessagesFirst) {
    makeOwner();
    filtered.clear();
    older = SetWindowsHookEx(WH_MSGFILTER, OlderFilter, kernel().instance(), 0);
    newer = SetWindowsHookEx(WH_MSGFILTER, NewerFilter, kernel().instance(), 0);
    ASSERT_NE(older, 0u);
    ASSERT_NE(newer, 0u);
    EXPECT_EQ(SetWindowsHookEx(WH_MSGFILTER + 100, OlderFilter, kernel().instance(), 0), 0u) << "no other hook";
    HWND focused = 0;
    script({[&] {
                focused = GetFocus();
                key(VK_F1);
                key(VK_F4);
            },
            [&] { EndDialog(GetActiveWindow(), 1); }});
    messageLog().entries.clear();
    dialogBoxIndirect(kernel().instance(), modalTemplate().get(), owner, RecordingDlgProc);
    EXPECT_EQ(filtered, (std::vector<std::pair<char, UINT>>{{'n', VK_F1}, {'n', VK_F4}, {'o', VK_F4}}));
    EXPECT_LT(messageLog().find(focused, WM_KEYDOWN, WPARAM(VK_F1)), 0) << "F1 was taken";
    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    EXPECT_TRUE(UnhookWindowsHookEx(older));
    EXPECT_FALSE(UnhookWindowsHookEx(older));
}

}  // namespace
}  // namespace win16::test
