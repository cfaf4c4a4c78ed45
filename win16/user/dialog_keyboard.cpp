// The dialog manager's keyboard interface: Tab and arrows, Enter and Esc,
// mnemonics, and the default push button that follows the focus.
#include "win16/gdi/font.h"
#include "win16/kernel/strings.h"
#include "win16/user/dialog.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

// What a control wants of the keyboard; m is the message being looked at,
// passed in lParam as Windows passes it (0 when there is none).
UINT dlgCode(HWND h, const MSG* m = nullptr) { return h ? UINT(sendMsg(h, WM_GETDLGCODE, 0, m ? FarPtr(m) : 0)) : 0; }

// A control's own visibility counts, not its dialog's: WM_INITDIALOG names
// the first tab stop before the dialog is shown.
bool usable(HWND h) {
    Window* w = win(h);
    return w && (w->style & WS_VISIBLE) && isEnabled(*w);
}

bool hasStyle(HWND h, DWORD s) {
    Window* w = win(h);
    return w && (w->style & s);
}

const std::vector<HWND>& controlsOf(HWND dlg) {
    static const std::vector<HWND> none;
    Window* w = win(dlg);
    return w ? w->children() : none;
}

// The direct child of dlg that holds h (h itself for a control).
HWND controlOf(HWND dlg, HWND h) {
    for (Window* w = win(h); w; w = w->isChild() ? win(w->parent) : nullptr)
        if (w->parent == dlg) return w->handle;
    return 0;
}

void sendCommand(HWND dlg, HWND ctl, WORD id) {
    if (ctl && !IsWindowEnabled(ctl)) {
        MessageBeep(0);
        return;
    }
    sendMsg(dlg, WM_COMMAND, id, MAKELONG(ctl, BN_CLICKED));
}

bool isPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Whether control c answers to the mnemonic ch (lower case): a usable
// button or label whose text marks it.
bool answersTo(HWND c, char ch) {
    Window* w = win(c);
    if (!w || !usable(c)) return false;
    const UINT code = dlgCode(c);
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return false;
    if ((code & DLGC_STATIC) && w->cls && w->cls->name == "STATIC" && (w->style & SS_NOPREFIX)) return false;
    return mnemonicOf(w->text) == ch;
}

// Where the mnemonic of controls[at] takes the focus: a label (a static, a
// group box) hands it to the next usable tab stop after it, the control it
// names; any other control takes it itself. 0 for a label that names nothing.
HWND focusTargetOf(const std::vector<HWND>& controls, size_t at) {
    if (!(dlgCode(controls[at]) & DLGC_STATIC)) return controls[at];
    for (size_t j = at + 1; j < controls.size(); ++j)
        if (usable(controls[j]) && hasStyle(controls[j], WS_TABSTOP)) return controls[j];
    return 0;
}

// Acts on the control whose mnemonic is ch. Returns false when no usable
// control has it.
bool mnemonic(HWND dlg, char ch) {
    const std::vector<HWND> controls = controlsOf(dlg);
    const size_t n = controls.size();
    ch = lowerCp1252(ch);
    const HWND focusCtl = controlOf(dlg, user().focus().focus());
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (controls[i] == focusCtl) start = i + 1;
    // Those that answer, from the one after the focus round to it.
    std::vector<size_t> holders;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (answersTo(controls[i], ch) && focusTargetOf(controls, i)) holders.push_back(i);
    }
    if (holders.empty()) return false;
    if (holders.size() > 1) {
        // A letter that several controls share presses none of them: it moves
        // the focus to the next, so that it never ends a dialog the user
        // meant to go on with. A label counts as the control it names.
        for (size_t i : holders) {
            const HWND to = focusTargetOf(controls, i);
            if (to != focusCtl) {
                dialogSetFocus(to);
                break;
            }
        }
        return true;
    }
    const HWND c = controls[holders[0]];
    const UINT code = dlgCode(c);
    if (code & DLGC_STATIC) {
        dialogSetFocus(focusTargetOf(controls, holders[0]));
    } else if (isPushButton(code)) {
        // Our choice: the command is sent, the focus stays where it is,
        // so the field being edited is checked by the step itself.
        sendCommand(dlg, c, win(c)->id);
    } else {
        dialogSetFocus(c);
        if (win(c)) sendMsg(c, kMsgKeyboardClick, 0, 0);
    }
    return true;
}

bool shiftDown() { return (user().input().modifiers() & ModShift) != 0; }

}  // namespace

void dialogSetFocus(HWND ctl) {
    if (!win(ctl)) return;
    SetFocus(ctl);
    if (user().focus().focus() != ctl) return;
    if (dlgCode(ctl) & DLGC_HASSETSEL) sendMsg(ctl, EM_SETSEL, 0, MAKELONG(0, 32767));
}

void defaultButtonFollowsFocus(HWND focus) {
    const HWND dlg = dialogOf(focus);
    const HWND ctl = controlOf(dlg, focus);
    Window* d = win(dlg);
    if (!ctl || !d || !d->dialog) return;
    // The default look follows the focus among push buttons, and goes back
    // to the dialog's default button when the focus is elsewhere.
    HWND wanted = isPushButton(dlgCode(ctl)) ? ctl : GetDlgItem(dlg, d->dialog->defId);
    for (HWND c : controlsOf(dlg)) {
        UINT cc = dlgCode(c);
        if (!isPushButton(cc)) continue;
        bool isDefault = (cc & DLGC_DEFPUSHBUTTON) != 0;
        if (isDefault != (c == wanted)) sendMsg(c, BM_SETSTYLE, c == wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
    }
}

}  // namespace win16

using namespace win16;

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
    const std::vector<HWND>& controls = controlsOf(dlg);
    size_t n = controls.size();
    if (!n) return 0;
    ctl = controlOf(dlg, ctl);
    auto it = std::find(controls.begin(), controls.end(), ctl);
    size_t at = it == controls.end() ? (previous ? 0 : n - 1) : size_t(it - controls.begin());
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (at + n - k % n) % n : (at + k) % n;
        HWND c = controls[i];
        if (usable(c) && hasStyle(c, WS_TABSTOP)) return c;
    }
    return ctl;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
    const std::vector<HWND>& controls = controlsOf(dlg);
    ctl = controlOf(dlg, ctl);
    auto it = std::find(controls.begin(), controls.end(), ctl);
    if (it == controls.end()) return 0;
    size_t at = size_t(it - controls.begin());
    size_t first = at;
    while (first > 0 && !hasStyle(controls[first], WS_GROUP)) --first;
    size_t last = at + 1;
    while (last < controls.size() && !hasStyle(controls[last], WS_GROUP)) ++last;
    size_t n = last - first;
    for (size_t k = 1; k < n; ++k) {
        size_t i = first + (previous ? (at - first + n - k) % n : (at - first + k) % n);
        if (usable(controls[i])) return controls[i];
    }
    return ctl;
}

BOOL IsDialogMessage(HWND dlg, MSG FAR* m) {
    if (!m || !m->hwnd || (m->hwnd != dlg && !controlOf(dlg, m->hwnd))) return FALSE;
    const HWND f = user().focus().focus();
    HWND focus = f && (f == dlg || controlOf(dlg, f)) ? f : 0;
    switch (m->message) {
        case WM_KEYDOWN: {
            UINT code = dlgCode(m->hwnd, m);
            if (code & DLGC_WANTALLKEYS) return FALSE;
            switch (m->wParam) {
                case VK_TAB: {
                    if (code & DLGC_WANTTAB) return FALSE;
                    HWND next = GetNextDlgTabItem(dlg, focus, shiftDown());
                    if (next) dialogSetFocus(next);
                    return TRUE;
                }
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if ((code & DLGC_WANTARROWS) || !focus || focus == dlg) return FALSE;
                    bool back = m->wParam == VK_LEFT || m->wParam == VK_UP;
                    HWND next = GetNextDlgGroupItem(dlg, focus, back);
                    if (next && next != controlOf(dlg, focus)) {
                        dialogSetFocus(next);
                        // Moving onto an auto radio button checks it.
                        Window* nw = win(next);
                        if (nw && (dlgCode(next) & DLGC_RADIOBUTTON) && (nw->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                            sendMsg(next, kMsgKeyboardClick, 0, 0);
                    }
                    return TRUE;
                }
                case VK_RETURN: {
                    Window* d = win(dlg);
                    WORD id = IDOK;
                    if (focus && isPushButton(code) && focus != dlg)
                        id = win(focus)->id;
                    else if (d && d->dialog && d->dialog->defId)
                        id = d->dialog->defId;
                    sendCommand(dlg, GetDlgItem(dlg, id), id);
                    return TRUE;
                }
                case VK_ESCAPE: sendCommand(dlg, GetDlgItem(dlg, IDCANCEL), IDCANCEL); return TRUE;
                default: return FALSE;
            }
        }
        case WM_CHAR: {
            UINT code = dlgCode(m->hwnd, m);
            if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
            if (m->wParam == '\t' || m->wParam == '\r' || m->wParam == 27) return TRUE;
            return mnemonic(dlg, char(m->wParam)) ? TRUE : FALSE;
        }
        case WM_SYSCHAR: return mnemonic(dlg, char(m->wParam)) ? TRUE : FALSE;
        default: return FALSE;
    }
}
