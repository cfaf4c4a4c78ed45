/*
 * Writes what happens to windows, menus and message boxes as lines of text on standard output.
 * Lines come about in two ways: the observer callbacks print one as each event is reported, and
 * dump prints the present state when asked, walking the open menu, the visible top-level windows
 * and their children. Headline entries go through line, which puts the driver's clock in front;
 * the indented details under them go through raw. Captions and item texts pass through quote, so a
 * line break inside one cannot split an entry.
 */
#include "tools/drive/transcript.h"

#include <cstdio>

#include "win16/controls/controls.h"
#include "win16/kernel/codepage.h"
#include "win16/user/internal.h"
#include "win16/user/menu_tracker.h"

namespace drive {
namespace {

// A handle that no longer names a window gives a pair of empty quotes, so the line keeps its
// shape.
std::string caption(HWND h) {
    win16::Window* w = win16::win(h);
    return w ? quote(w->text) : "\"\"";
}

std::string kindOf(const win16::Window& w) {
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // function, also when the window has no class.
    const std::string& cls = w.cls ? w.cls->name : std::string();
    if (cls == "BUTTON") return std::string(win16::buttonKindName(w.style));
    if (cls == "STATIC") return "static";
    if (cls == "EDIT") return "edit";
    if (cls == "COMBOBOX") return "combo";
    if (cls == "LISTBOX") return "list";
    return "window";
}

std::string helpCommand(UINT command) {
    switch (command) {
        case HELP_CONTEXT: return "HELP_CONTEXT";
        case HELP_QUIT: return "HELP_QUIT";
        case HELP_INDEX: return "HELP_INDEX";
        case HELP_HELPONHELP: return "HELP_HELPONHELP";
        default: return std::to_string(command);
    }
}

}  // namespace

// Escaping byte by byte after the conversion works because the bytes of a multi-byte UTF-8
// character are all 0x80 or above and never match an escaped one. C:\A comes out as "C:\\A".
std::string quote(const std::string& cp1252) {
    std::string out = "\"";
    for (char c : win16::cp1252ToUtf8(cp1252)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

void Transcript::line(const std::string& text) { std::printf("%u %s\n", unsigned(driver_->clock()), text.c_str()); }

void Transcript::raw(const std::string& text) { std::printf("%s\n", text.c_str()); }

std::string Transcript::placed(HWND h, const char* what) {
    RECT r{};
    GetWindowRect(h, &r);
    char buf[96];
    // A window from 10,20 to 330,260 prints as "at 10,20 size 320x240".
    std::snprintf(buf, sizeof buf, " at %d,%d size %dx%d", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return std::string(what) + " " + caption(h) + buf;
}

void Transcript::shown(HWND h) { line(placed(h, "show")); }
void Transcript::moved(HWND h) { line(placed(h, "move")); }
void Transcript::sized(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    line("size " + caption(h) + " " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
}
void Transcript::hidden(HWND h) { line("hide " + caption(h)); }
void Transcript::destroyed(HWND h) { line("destroy " + caption(h)); }

void Transcript::messageBoxOpened(HWND, const std::string& cap, const std::string& text, UINT style) {
    char buf[16];
    // The style is printed in hex because it is a set of flags: MB_YESNO with MB_ICONQUESTION
    // shows as 0x24.
    std::snprintf(buf, sizeof buf, " 0x%x", unsigned(style));
    line("msgbox " + quote(cap) + " " + quote(text) + buf);
}

void Transcript::messageBoxClosed(int result) { line("msgbox-end " + std::to_string(result)); }

void Transcript::beeped(UINT alert) { line("beep " + std::to_string(alert)); }

void Transcript::helpRequested(const std::string& file, UINT command, DWORD data) {
    line("help " + quote(file) + " " + helpCommand(command) + " " + std::to_string(data));
}

void Transcript::menuOpened(HWND owner, const std::vector<std::string>& items) {
    std::string list;
    // A quoted item has at least its two quotes, so list is empty only before the first one and
    // even an empty item gets its comma.
    for (const std::string& i : items) list += (list.empty() ? "" : ",") + quote(i);
    line("menu " + caption(owner) + " items=[" + list + "]");
}

void Transcript::menuClosed(UINT command) { line("menu-end " + std::to_string(command)); }

void Transcript::menuMode(HWND owner) { line("menu-mode " + caption(owner)); }

void Transcript::dumpMenu() {
    const win16::MenuTracker* m = win16::user().menus().open();
    if (!m || m->ended()) return;
    // In menu mode nothing is open: only the owner's system-menu box is highlighted.
    const win16::Rect r = m->modeOnly() ? m->opener() : m->rect();
    char buf[96];
    std::snprintf(buf, sizeof buf, " at %d,%d size %dx%d", r.left, r.top, r.width(), r.height());
    if (m->modeOnly()) {
        line("menu-mode " + caption(m->owner()) + " box" + buf);
        return;
    }
    line("menu " + caption(m->owner()) + buf);
    for (size_t i = 0; i < m->items().size(); ++i) {
        const win16::MenuItem& item = m->items()[i];
        std::string out = "  " + std::to_string(item.id) + " item " + quote(item.text);
        // Either flag makes the item unavailable, so both print the same word.
        if (item.flags & (MF_GRAYED | MF_DISABLED)) out += " disabled";
        if (item.flags & MF_CHECKED) out += " checked";
        if (m->selected() == int(i)) out += " selected";
        raw(out);
    }
}

void Transcript::dump() {
    dumpMenu();
    for (HWND h : win16::user().windows().zorder()) {
        win16::Window* w = win16::win(h);
        // Hidden top-level windows are left out altogether, while hidden children are listed below
        // and marked.
        if (!w || w->remote || !(w->style & WS_VISIBLE)) continue;
        std::string state;
        if (GetActiveWindow() == h)
            // As its caption is drawn: the program's active window shows
            // inactive while another application has the focus.
            state = w->ncActive ? " active" : " active, caption inactive";
        line(placed(h, "window") + state);
        for (HWND c : w->children()) {
            win16::Window* k = win16::win(c);
            if (!k) continue;
            std::string kind = kindOf(*k);
            // The cast to int16_t gives the identifier its sign back: 0xFFFF, usual for static
            // texts, prints as -1 and not 65535.
            std::string out = "  " + std::to_string(int(int16_t(k->id))) + " " + kind + " " + quote(k->text);
            if ((kind == "check" || kind == "radio") && SendMessage(c, BM_GETCHECK, 0, 0)) out += " checked";
            if (k->style & WS_DISABLED) out += " disabled";
            if (!(k->style & WS_VISIBLE)) out += " hidden";
            if (GetFocus() == c) out += " focus";
            if (kind == "edit") {
                // EM_GETSEL packs the start into the low word and the end into the high word;
                // equal numbers, as in sel=3,3, mean a bare caret.
                DWORD sel = DWORD(SendMessage(c, EM_GETSEL, 0, 0));
                out += " sel=" + std::to_string(LOWORD(sel)) + "," + std::to_string(HIWORD(sel));
            }
            if (kind == "list") {
                // Results are 16 bits wide, so the cast turns LB_ERR into -1 and the loop below
                // does not run.
                const int n = int(int16_t(SendMessage(c, LB_GETCOUNT, 0, 0)));
                out += " items=[";
                for (int i = 0; i < n; ++i) {
                    // Cleared for each item, so a text that does not fit prints as empty and not
                    // as the previous item. The length leaves out the terminator, hence the strict
                    // comparison: 511 characters are the most that fit.
                    char item[512] = {};
                    const int len = int(int16_t(SendMessage(c, LB_GETTEXTLEN, WPARAM(i), 0)));
                    if (len >= 0 && len < int(sizeof item)) SendMessage(c, LB_GETTEXT, WPARAM(i), FarPtr(item));
                    out += (i ? "," : "") + quote(item);
                }
                // cur=-1 means that nothing is selected.
                out += "] cur=" + std::to_string(int(int16_t(SendMessage(c, LB_GETCURSEL, 0, 0))));
                // Where it is scrolled, once it is.
                if (const int top = int(int16_t(SendMessage(c, LB_GETTOPINDEX, 0, 0))); top > 0)
                    out += " top=" + std::to_string(top);
            }
            // Read as the list is, with the CB_ messages and a smaller buffer that holds up to 255
            // characters.
            if (kind == "combo") {
                int n = int(int16_t(SendMessage(c, CB_GETCOUNT, 0, 0)));
                out += " items=[";
                for (int i = 0; i < n; ++i) {
                    char item[256] = {};
                    int len = int(int16_t(SendMessage(c, CB_GETLBTEXTLEN, WPARAM(i), 0)));
                    if (len >= 0 && len < int(sizeof item)) SendMessage(c, CB_GETLBTEXT, WPARAM(i), FarPtr(item));
                    out += (i ? "," : "") + quote(item);
                }
                out += "] cur=" + std::to_string(int(int16_t(SendMessage(c, CB_GETCURSEL, 0, 0))));
            }
            raw(out);
        }
    }
}

}  // namespace drive
