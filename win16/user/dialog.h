// What the dialog manager keeps for each dialog window.
#pragma once

#include "win16/resources.h"
#include "win16/user.h"

namespace win16 {

struct DialogState {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    WORD defId = 0;         // the default push button's id, 0 when none
    HWND focusSave = 0;     // the control of this dialog that had the focus last
    LRESULT msgResult = 0;  // DWL_MSGRESULT
    LONG user = 0;          // DWL_USER: the dialog procedure's own
};

// Builds a dialog from a template (of the resources, or made in memory, as
// a message box's is); init is the lParam of its WM_INITDIALOG.
HWND createDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM init = 0);
// DialogBoxParam on a template in memory.
int dialogBoxIndirect(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM init = 0);
// The dialog window that contains hwnd (hwnd itself when it is one), or 0.
HWND dialogOf(HWND hwnd);
// Moves the focus to ctl the way the dialog manager does (an edit gets its
// whole text selected).
void dialogSetFocus(HWND ctl);
// The focus has just moved to focus: where that is a dialog's control, the
// push button with the focus wears the default look, or the dialog's default
// button when the focus is on another kind of control. Every focus change
// comes by here, however it came (a key, a press, the program, the
// activation giving it back).
void defaultButtonFollowsFocus(HWND focus);
// Runs a modal loop for dialog until it ends; owner is re-enabled after.
int runModal(HWND dialog, HWND owner);
// The class of every dialog window, "#32770".
void registerDialogClass();

}  // namespace win16
