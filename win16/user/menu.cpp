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

UINT Menus::track(HWND owner, std::vector<MenuItem> items, Point at, bool byMouse, const Rect& opener, bool selectFirst,
                  UINT doubleClickCommand) {
    if (open_ || items.empty()) return 0;  // one menu at a time
    std::vector<std::string> texts;
    for (const MenuItem& i : items) texts.push_back(i.separator() ? std::string() : i.text);
    open_ =
        std::make_unique<MenuTracker>(owner, std::move(items), at, byMouse, selectFirst, opener, doubleClickCommand);
    if (Observer* o = sys().observer()) o->menuOpened(owner, texts);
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
    const UINT command = open_ && open_->ended() ? open_->command() : 0;
    open_.reset();
    if (Observer* o = sys().observer()) o->menuClosed(command);
    return command;
}

void trackSystemMenu(HWND h, bool byMouse) {
    Window* w = win(h);
    if (!w || w->isChild() || !(w->style & WS_SYSMENU) || !w->hasCaption()) return;
    Menus& menus = sys().menus();
    if (menus.open()) return;
    // The program may change its items now.
    const HMENU own = menus.systemMenu(h, false);
    sendMsg(h, WM_INITMENU, WPARAM(own), 0);
    if (!win(h)) return;
    sendMsg(h, WM_INITMENUPOPUP, WPARAM(own), MAKELONG(0, TRUE));
    if (!win(h)) return;
    const Rect box = sysMenuBoxOnScreen(*w);
    const UINT command = menus.track(h, menus.systemItems(h), {box.left, box.bottom}, byMouse, box, !byMouse, SC_CLOSE);
    // A double click on the box closes the window as Close does.
    if (command && win(h)) PostMessage(h, WM_SYSCOMMAND, command, 0);
}

}  // namespace win16

using namespace win16;

HMENU CreatePopupMenu() { return sys().menus().create(); }

BOOL AppendMenu(HMENU h, UINT flags, UINT id, LPCSTR text) {
    Menu* m = sys().menus().get(h);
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
    Menu* m = sys().menus().get(h);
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
    Menu* m = sys().menus().get(h);
    return m ? int(m->items.size()) : -1;
}

BOOL DestroyMenu(HMENU h) { return sys().menus().destroy(h) ? TRUE : FALSE; }

HMENU GetSystemMenu(HWND h, BOOL revert) {
    Window* w = win(h);
    if (!w || !(w->style & WS_SYSMENU)) return 0;
    return sys().menus().systemMenu(h, revert != FALSE);
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT FAR*) {
    Menu* m = sys().menus().get(h);
    if (!m || !win(owner) || sys().menus().open()) return FALSE;
    std::vector<MenuItem> items = m->items;
    const int width = MenuTracker::sizeOf(items).x;
    if (flags & TPM_CENTERALIGN) x -= width / 2;
    if (flags & TPM_RIGHTALIGN) x -= width;
    const UINT command = sys().menus().track(owner, std::move(items), {x, y}, false, {}, false, 0);
    if (command && win(owner)) PostMessage(owner, WM_COMMAND, command, 0);
    return TRUE;
}
