// The control classes every program finds registered.
#include "win16/controls/controls.h"
#include "win16/user/for_controls.h"

namespace win16 {

void registerControlClasses() {
    struct Entry {
        const char* name;
        UINT style;
        WNDPROC_T proc;
    };
    // Buttons take double clicks: a quick second click is a click again. An
    // edit selects the word under a double click, a list box tells its parent.
    const Entry entries[] = {
        {"BUTTON", CS_DBLCLKS, ButtonWndProc},       {"STATIC", 0, StaticWndProc},
        {"EDIT", CS_DBLCLKS, EditWndProc},           {"COMBOBOX", CS_DBLCLKS, ComboBoxWndProc},
        {"ComboLBox", CS_DBLCLKS, ComboLBoxWndProc}, {"LISTBOX", CS_DBLCLKS, ListBoxWndProc},
    };
    for (const Entry& e : entries) registerBuiltInClass(e.name, e.style, e.proc, 0);
}

}  // namespace win16
