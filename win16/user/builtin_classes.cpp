// The classes every program finds registered: the controls and the dialog.
#include "win16/controls/controls.h"
#include "win16/user/internal.h"

namespace win16 {

// Puts three window classes in the system's table, each under its own name and marked built in;
// "#32770" is the name createDialogFromTemplate passes to CreateWindow, and its procedure hands
// messages to the application's dialog procedure before the default handling.
LRESULT CALLBACK DialogWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

void registerBuiltInClasses(System& s) {
    struct Entry {
        const char* name;
        WNDPROC_T proc;
        HBRUSH background;
    };
    const Entry entries[] = {
        {"BUTTON", ButtonWndProc, 0},
        {"STATIC", StaticWndProc, 0},
        {"#32770", DialogWndProc, HBRUSH(COLOR_WINDOW + 1)},
    };
    for (const Entry& e : entries) {
        WindowClass c;
        c.name = e.name;
        c.proc = e.proc;
        c.background = e.background;
        c.builtIn = true;
        s.classes.emplace(e.name, std::move(c));
    }
}

}  // namespace win16
