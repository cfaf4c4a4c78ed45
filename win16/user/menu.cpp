#include "win16/user/menu.h"

#include "win16/user/internal.h"
#include "win16/user/menu_tracker.h"

namespace win16 {

std::vector<MenuItem> defaultSystemMenu(DWORD style) {
    // Only what applies is shown, not the rest greyed.
    std::vector<MenuItem> items{MenuItem{MF_STRING, SC_MOVE, "&Sposta"}};
    if (style & WS_THICKFRAME) items.push_back({MF_STRING, SC_SIZE, "&Dimensione"});
    items.push_back({MF_STRING, SC_CLOSE, "&Chiudi\tAlt+F4"});
    return items;
}

namespace {
DWORD styleOf(HWND h) {
    const Window* w = win(h);
    return w ? w->style : 0;
}
}  // namespace

Menus::Menus() = default;
Menus::~Menus() = default;

HMENU Menus::create() { return menus_.add(std::make_unique<Menu>()); }

bool Menus::destroy(HMENU h) { return menus_.remove(h) != nullptr; }

HMENU Menus::systemMenu(HWND h, bool revert) {
    HMENU own = 0;
    menus_.forEach([&](HMENU m, const Menu& menu) {
        if (menu.systemOf == h) own = m;
    });
    if (revert) {
        if (own) destroy(own);
        return 0;
    }
    if (!own) {
        own = create();
        if (Menu* m = get(own)) {
            m->items = defaultSystemMenu(styleOf(h));
            m->systemOf = h;
        }
    }
    return own;
}

std::vector<MenuItem> Menus::systemItems(HWND h) const {
    std::vector<MenuItem> items = defaultSystemMenu(styleOf(h));
    menus_.forEach([&](HMENU, const Menu& menu) {
        if (menu.systemOf == h) items = menu.items;
    });
    return items;
}

void Menus::forget(HWND h) {
    systemMenu(h, true);
    if (open_ && open_->owner() == h) open_->cancel();
}

UINT Menus::track(HWND owner, std::vector<MenuItem> items, const MenuOpening& how) {
    if (open_ || items.empty()) return 0;  // one menu at a time
    std::vector<std::string> texts;
    for (const MenuItem& i : items) texts.push_back(i.separator() ? std::string() : i.text);
    open_ = std::make_unique<MenuTracker>(owner, std::move(items), how);
    if (Observer* o = user().observer()) o->menuOpened(owner, texts);
    const UINT command = runOpen().command;
    if (Observer* o = user().observer()) o->menuClosed(command);
    return command;
}

MenuModeEnd Menus::menuMode(HWND owner, const Rect& box) {
    if (open_) return MenuModeEnd::Left;
    MenuOpening how;
    how.opener = box;
    how.modeOnly = true;
    open_ = std::make_unique<MenuTracker>(owner, std::vector<MenuItem>{}, how);
    if (Observer* o = user().observer()) o->menuMode(owner);
    const MenuModeEnd end = runOpen().modeEnd;
    // Opening the menu goes on from here; leaving is the end of it.
    if (end == MenuModeEnd::Left)
        if (Observer* o = user().observer()) o->menuClosed(0);
    return end;
}

BoxLook Menus::boxLook(HWND h) const {
    if (!open_ || open_->ended() || open_->owner() != h || open_->opener().empty()) return BoxLook::Normal;
    return open_->modeOnly() ? BoxLook::Highlighted : BoxLook::Pressed;
}

Menus::Ended Menus::runOpen() {
    ++openings_;
    // Only a menu opened from a box changes how a frame looks.
    const HWND owner = open_->opener().empty() ? 0 : open_->owner();
    redrawBox(owner);
    // The menu's own loop: the input goes to the menu (the input part hands
    // it over), everything else is dispatched as usual.
    MSG m;
    while (open_ && !open_->ended()) {
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(int(m.wParam));  // for the loop outside
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    Ended ended;
    if (open_ && open_->ended()) ended = {open_->command(), open_->modeEnd()};
    open_.reset();
    redrawBox(owner);
    return ended;
}

void Menus::redrawBox(HWND owner) {
    if (Window* w = win(owner); w && !w->isChild()) w->frameDirty = true;
}

namespace {

bool hasSystemMenu(const Window* w) { return w && !w->isChild() && (w->style & WS_SYSMENU) && w->hasCaption(); }

// Opens the system menu of h, once WM_INITMENU has told it the menu is in use.
void openSystemMenu(HWND h, bool byMouse) {
    Menus& menus = user().menus();
    // The program may change its items now.
    sendMsg(h, WM_INITMENUPOPUP, WPARAM(menus.systemMenu(h, false)), MAKELONG(0, TRUE));
    Window* w = win(h);
    if (!w) return;
    MenuOpening how;
    how.opener = sysMenuBoxOnScreen(*w);
    how.at = {how.opener.left, how.opener.bottom};
    how.byMouse = byMouse;
    how.selectFirst = !byMouse;
    how.doubleClickCommand = SC_CLOSE;  // a double click on the box closes the window as Close does
    const UINT command = menus.track(h, menus.systemItems(h), how);
    if (command && win(h)) PostMessage(h, WM_SYSCOMMAND, command, 0);
}

// WM_INITMENU to h, whose system menu comes into use; false when h is gone.
bool initSystemMenu(HWND h) {
    sendMsg(h, WM_INITMENU, WPARAM(user().menus().systemMenu(h, false)), 0);
    return win(h) != nullptr;
}

}  // namespace

void trackSystemMenu(HWND h, bool byMouse) {
    if (!hasSystemMenu(win(h)) || user().menus().open()) return;
    if (initSystemMenu(h)) openSystemMenu(h, byMouse);
}

void enterMenuMode(HWND h) {
    Window* w = win(h);
    // A window without a system menu has nothing to highlight; and an Alt
    // let go as the program loses the keyboard is no choice of the user's.
    if (!hasSystemMenu(w) || user().menus().open() || !user().focus().appActive()) return;
    const Rect box = sysMenuBoxOnScreen(*w);
    if (!initSystemMenu(h)) return;
    switch (user().menus().menuMode(h, box)) {
        case MenuModeEnd::Left: break;
        case MenuModeEnd::OpenByKeyboard: openSystemMenu(h, false); break;
        case MenuModeEnd::OpenByMouse: openSystemMenu(h, true); break;
    }
}

}  // namespace win16

using namespace win16;

HMENU CreatePopupMenu() { return user().menus().create(); }

BOOL AppendMenu(HMENU h, UINT flags, UINT id, LPCSTR text) {
    Menu* m = user().menus().get(h);
    if (!m) return FALSE;
    MenuItem item;
    item.flags = flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (!item.separator()) {
        item.id = id;
        item.text = text ? text : "";
    }
    m->items.push_back(std::move(item));
    return TRUE;
}

namespace {

// The item that position (MF_BYPOSITION) or command number names, or null.
MenuItem* itemOf(HMENU h, UINT which, UINT flags) {
    Menu* m = user().menus().get(h);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return which < m->items.size() ? &m->items[which] : nullptr;
    for (MenuItem& i : m->items)
        if (!i.separator() && i.id == which) return &i;
    return nullptr;
}

// Sets the bits of mask in an item to those of value; the old ones, or -1
// when there is no such item.
int changeItem(HMENU h, UINT which, UINT flags, UINT mask) {
    MenuItem* i = itemOf(h, which, flags);
    if (!i) return -1;
    const int old = int(i->flags & mask);
    i->flags = (i->flags & ~mask) | (flags & mask);
    return old;
}

}  // namespace

BOOL EnableMenuItem(HMENU h, UINT which, UINT flags) { return changeItem(h, which, flags, MF_GRAYED | MF_DISABLED); }

BOOL CheckMenuItem(HMENU h, UINT which, UINT flags) { return changeItem(h, which, flags, MF_CHECKED); }

int GetMenuItemCount(HMENU h) {
    Menu* m = user().menus().get(h);
    return m ? int(m->items.size()) : -1;
}

BOOL DestroyMenu(HMENU h) { return user().menus().destroy(h) ? TRUE : FALSE; }

HMENU GetSystemMenu(HWND h, BOOL revert) {
    Window* w = win(h);
    if (!w || !(w->style & WS_SYSMENU)) return 0;
    return user().menus().systemMenu(h, revert != FALSE);
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT FAR*) {
    Menu* m = user().menus().get(h);
    if (!m || !win(owner) || user().menus().open()) return FALSE;
    std::vector<MenuItem> items = m->items;
    const int width = MenuTracker::sizeOf(items).x;
    if (flags & TPM_CENTERALIGN) x -= width / 2;
    if (flags & TPM_RIGHTALIGN) x -= width;
    MenuOpening how;
    how.at = {x, y};
    const UINT command = user().menus().track(owner, std::move(items), how);
    if (command && win(owner)) PostMessage(owner, WM_COMMAND, command, 0);
    return TRUE;
}
