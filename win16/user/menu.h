// Menus: the popup menus a program makes (CreatePopupMenu, AppendMenu), the
// system menu of every window with WS_SYSMENU, and the one menu that may be
// open at a time, which has the keyboard and the mouse while it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/drivers/driver.h"
#include "win16/gdi/surface.h"
#include "win16/handles.h"
#include "win16/user.h"

namespace win16 {

struct MenuItem {
    UINT flags = MF_STRING;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;
    std::string text;  // Windows-1252; what follows a tab is shown at the right
    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool enabled() const { return !separator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    std::vector<MenuItem> items;
    HWND systemOf = 0;  // the window whose system menu this is, or 0
};

class MenuTracker;

// How a menu opens.
struct MenuOpening {
    Point at;                     // its top-left corner on the screen (moved to stay on it)
    Rect opener;                  // the screen rectangle that opened it (the system-menu box), or empty
    bool byMouse = false;         // the left button is down, from the press that opened it
    bool selectFirst = false;     // the keyboard opened it: the first item is selected from the start
    UINT doubleClickCommand = 0;  // what a double click on the opener gives
    bool modeOnly = false;        // menu mode: only the opener highlighted, nothing open yet
};

// How menu mode ended: left, or with the menu to open.
enum class MenuModeEnd { Left, OpenByKeyboard, OpenByMouse };

// The system-menu box as it is drawn: highlighted in menu mode, pressed
// while its menu is open.
enum class BoxLook { Normal, Highlighted, Pressed };

class Menus {
public:
    Menus();
    ~Menus();

    HMENU create();
    Menu* get(HMENU h) const { return menus_.get(h); }
    bool destroy(HMENU h);

    // The system menu of window h as GetSystemMenu gives it: a copy of its
    // own that the program may add to, made on the first call. With revert,
    // the window goes back to the default one; then 0.
    HMENU systemMenu(HWND h, bool revert);
    // The items the system menu of h shows: its own copy's, or the default.
    std::vector<MenuItem> systemItems(HWND h) const;
    // A destroyed window's system menu goes with it, and an open menu it owns closes.
    void forget(HWND h);

    // The menu that is open, or null.
    MenuTracker* open() const { return open_.get(); }
    // How many menus (menu mode included) have opened: tells one from the next.
    unsigned openings() const { return openings_; }
    // Opens items as a menu of owner and runs it until it closes; returns the
    // command chosen, 0 for none.
    UINT track(HWND owner, std::vector<MenuItem> items, const MenuOpening& how);
    // Runs menu mode for owner, its system-menu box (box) highlighted: the
    // keyboard and the mouse are the menu's until the user opens the menu
    // or leaves.
    MenuModeEnd menuMode(HWND owner, const Rect& box);
    // How the system-menu box of h is drawn now.
    BoxLook boxLook(HWND h) const;

private:
    struct Ended {
        UINT command = 0;
        MenuModeEnd modeEnd = MenuModeEnd::Left;
    };
    // Runs the loop of the menu that is open until it ends, and closes it.
    Ended runOpen();
    // The look of owner's system-menu box changes: its frame is drawn again.
    static void redrawBox(HWND owner);

    HandleTable<Menu> menus_;
    std::unique_ptr<MenuTracker> open_;
    unsigned openings_ = 0;
};

// The default system menu of a window of that style without minimise and
// maximise boxes, as the Italian Windows 3.1 shows it: "Dimensione" only
// where the frame can be sized.
std::vector<MenuItem> defaultSystemMenu(DWORD style);

// Opens the system menu of top-level window h under its box, from the
// keyboard (the first item selected) or from a press on the box; the command
// chosen reaches h as WM_SYSCOMMAND once the menu is gone.
void trackSystemMenu(HWND h, bool byMouse);

// Alt pressed and let go alone: top-level window h in menu mode, its
// system-menu box highlighted until Down, Enter or Space (or a press on the
// box) opens the menu, or another key, Esc, Alt or a click leaves it.
void enterMenuMode(HWND h);

}  // namespace win16
