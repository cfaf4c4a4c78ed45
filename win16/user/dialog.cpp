// Dialog boxes from templates: creation, the modal loop, the default dialog
// procedure, and the calls that reach a dialog's controls.
#include <strings.h>

#include <algorithm>

#include "win16/resources.h"
#include "win16/user/dialog.h"
#include "win16/user/dialog_units.h"
#include "win16/user/internal.h"

namespace win16 {

// The window procedure of every dialog: the application's dialog procedure
// first, then the default handling for what it leaves.
LRESULT CALLBACK DialogWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (w && w->dialog && w->dialog->proc) {
        // A result set for an earlier message is not this one's.
        w->dialog->msgResult = 0;
        BOOL handled = w->dialog->proc(h, msg, wp, lp);
        if (handled) {
            w = win(h);
            switch (msg) {
                case WM_INITDIALOG:
                case WM_CTLCOLOR: return handled;
                default: return w && w->dialog ? w->dialog->msgResult : handled;
            }
        }
    }
    return DefDlgProc(h, msg, wp, lp);
}

namespace {

const res::DialogTemplate* findTemplate(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const res::ResourceSet& r = res::applicationResources();
    for (size_t i = 0; i < r.dialogCount; ++i)
        if (strcasecmp(r.dialogs[i].name, name) == 0) return &r.dialogs[i];
    return nullptr;
}

int unitsX(int x) { return unitsToPixelsX(x); }
int unitsY(int y) { return unitsToPixelsY(y); }

HWND firstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, 0, FALSE); }

// Where the focus goes back to when the dialog is active again: the control
// that had it last, while it can still take it, else the first tab stop.
HWND focusToRestore(HWND dlg, const DialogState& d) {
    HWND f = d.focusSave;
    Window* fw = win(f);
    if (!fw || !isVisible(*fw) || !isEnabled(*fw) || dialogOf(f) != dlg) f = firstTabStop(dlg);
    return f;
}

}  // namespace

HWND dialogOf(HWND h) {
    for (Window* w = win(h); w; w = w->isChild() ? win(w->parent) : nullptr)
        if (w->dialog) return w->handle;
    return 0;
}

HWND createDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                              LPARAM init) {
    const res::DialogTemplate* t = &tmpl;
    DWORD style = t->style & ~WS_VISIBLE;
    // Popup dialogs are placed from their owner's client origin.
    Point origin{};
    if (Window* o = win(owner)) origin = clientOriginOnScreen(*o);
    Insets in = frameInsets(style);
    int cw = unitsX(t->cx), ch = unitsY(t->cy);
    int x = origin.x + unitsX(t->x) - in.left, y = origin.y + unitsY(t->y) - in.top;
    HWND dlg = CreateWindow("#32770", t->caption, style, x, y, cw + in.left + in.right, ch + in.top + in.bottom, owner,
                            0, instance, nullptr);
    Window* w = win(dlg);
    if (!w) return 0;
    w->dialog = std::make_unique<DialogState>();
    w->dialog->proc = proc;
    for (size_t i = 0; i < t->itemCount; ++i) {
        const res::DialogItem& it = t->items[i];
        HWND c = CreateWindow(it.className, it.text, it.style | WS_CHILD, unitsX(it.x), unitsY(it.y), unitsX(it.cx),
                              unitsY(it.cy), dlg, HMENU(WORD(it.id)), instance, nullptr);
        if (!c) {
            DestroyWindow(dlg);
            return 0;
        }
        // The first control that says it is a default push button is the dialog's default.
        if (!w->dialog->defId && (sendMsg(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) w->dialog->defId = WORD(it.id);
    }
    HWND first = firstTabStop(dlg);
    BOOL setFocus = BOOL(sendMsg(dlg, WM_INITDIALOG, first, init));
    if (!(w = win(dlg))) return 0;
    if (setFocus && !w->dialog->ended) {
        // The procedure may have disabled or hidden the first tab stop.
        HWND f = firstTabStop(dlg);
        w->dialog->focusSave = f;
    }
    if ((t->style & WS_VISIBLE) && !w->dialog->ended) ShowWindow(dlg, SW_SHOWNORMAL);
    return dlg;
}

int runModal(HWND dlg, HWND owner) {
    MSG msg;
    bool quit = false;
    int quitCode = 0;
    for (;;) {
        Window* w = win(dlg);
        if (!w || !w->dialog || w->dialog->ended) break;
        // A modal dialog is shown once the messages of its start are handled.
        if (!(w->style & WS_VISIBLE) && user().queue().posted().empty()) {
            ShowWindow(dlg, SW_SHOWNORMAL);
            continue;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // The program's message filters see it first.
        if (CallMsgFilter(&msg, MSGF_DIALOGBOX)) continue;
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    Window* w = win(dlg);
    int result = w && w->dialog ? w->dialog->result : -1;
    if (owner) EnableWindow(owner, TRUE);
    if (w) {
        ShowWindow(dlg, SW_HIDE);
        if (owner && win(owner) && IsWindowVisible(owner)) user().focus().activate(owner);
        DestroyWindow(dlg);
    }
    // A quit message seen inside the dialog belongs to the main loop.
    if (quit) PostQuitMessage(quitCode);
    return result;
}

void registerDialogClass() { registerBuiltInClass("#32770", 0, DialogWndProc, HBRUSH(COLOR_WINDOW + 1)); }

}  // namespace win16

using namespace win16;

int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    const res::DialogTemplate* t = findTemplate(name);
    return t ? dialogBoxIndirect(instance, *t, owner, proc, init) : -1;
}

int win16::dialogBoxIndirect(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM init) {
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    HWND dlg = createDialogFromTemplate(instance, t, owner, proc, init);
    if (!dlg) {
        if (ownerWasEnabled) EnableWindow(owner, TRUE);
        return -1;
    }
    win(dlg)->dialog->modal = true;
    return runModal(dlg, ownerWasEnabled ? owner : 0);
}

void EndDialog(HWND h, int result) {
    Window* w = win(h);
    if (!w || !w->dialog) return;
    w->dialog->ended = true;
    w->dialog->result = result;
}

LRESULT DefDlgProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = win(h);
    if (!w || !w->dialog) return DefWindowProc(h, msg, wp, lp);
    DialogState& d = *w->dialog;
    switch (msg) {
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) {
                if (HWND f = focusToRestore(h, d))
                    dialogSetFocus(f);
                else
                    SetFocus(h);  // nothing to take it: the dialog keeps it
            }
            return 0;
        case WM_SETFOCUS:
            // The dialog itself passes the focus on to its control.
            if (HWND f = focusToRestore(h, d)) dialogSetFocus(f);
            return 0;
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(h, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                MessageBeep(0);
                return 0;
            }
            PostMessage(h, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
            return 0;
        }
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(h, &r);
            FillRect(HDC(wp), &r, HBRUSH(COLOR_WINDOW + 1));
            return 1;
        }
        case DM_GETDEFID: return d.defId ? MAKELONG(d.defId, DC_HASDEFID) : 0;
        case DM_SETDEFID: d.defId = wp; return TRUE;
        case WM_NEXTDLGCTL: {
            HWND next = LOWORD(lp) ? HWND(wp) : GetNextDlgTabItem(h, user().focus().focus(), wp != 0);
            if (next) dialogSetFocus(next);
            return 0;
        }
        case WM_GETDLGCODE: return 0;
        default: return DefWindowProc(h, msg, wp, lp);
    }
}

HWND GetDlgItem(HWND dlg, int id) {
    Window* w = win(dlg);
    if (!w) return 0;
    for (HWND c : w->children())
        if (Window* cw = win(c); cw && cw->id == WORD(id)) return c;
    return 0;
}

int GetDlgCtrlID(HWND h) {
    Window* w = win(h);
    return w && w->isChild() ? int(int16_t(w->id)) : 0;
}

void CheckDlgButton(HWND dlg, int id, UINT check) { SendMessage(GetDlgItem(dlg, id), BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dlg, int id) {
    HWND c = GetDlgItem(dlg, id);
    return c ? UINT(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

void CheckRadioButton(HWND dlg, int first, int last, int check) {
    for (int id = first; id <= last; ++id) CheckDlgButton(dlg, id, id == check ? 1 : 0);
}

void SetDlgItemText(HWND dlg, int id, LPCSTR text) { SetWindowText(GetDlgItem(dlg, id), text); }

int GetDlgItemText(HWND dlg, int id, LPSTR out, int max) {
    HWND c = GetDlgItem(dlg, id);
    if (!c) {
        if (out && max > 0) out[0] = 0;
        return 0;
    }
    return GetWindowText(c, out, max);
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND c = GetDlgItem(dlg, id);
    return c ? SendMessage(c, msg, wp, lp) : 0;
}
