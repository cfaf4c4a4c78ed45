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
#include "win16/windows.h"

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
    // Opens items as a menu of owner at screen point at and runs it until it
    // closes; returns the command chosen, 0 for none. byMouse: the left button
    // is down (the press that opened it), and releasing it over an item
    // chooses it; selectFirst: the keyboard opened it. opener is the screen
    // rectangle that opened it, where a double click gives doubleClickCommand.
    UINT track(HWND owner, std::vector<MenuItem> items, Point at, bool byMouse, const Rect& opener, bool selectFirst,
               UINT doubleClickCommand);

private:
    HandleTable<Menu> menus_;
    std::unique_ptr<MenuTracker> open_;
};

// The default system menu of a window of that style without minimise and
// maximise boxes, as the Italian Windows 3.1 shows it: "Dimensione" only
// where the frame can be sized.
std::vector<MenuItem> defaultSystemMenu(DWORD style);

// Opens the system menu of top-level window h under its box, from the
// keyboard (the first item selected) or from a press on the box; the command
// chosen reaches h as WM_SYSCOMMAND once the menu is gone.
void trackSystemMenu(HWND h, bool byMouse);

}  // namespace win16
