// The menu that is open: drawn over every window, it takes every key and
// every click until it closes, with a command or without one.
#pragma once

#include <string_view>
#include <vector>

#include "win16/drivers/driver.h"
#include "win16/gdi/surface.h"
#include "win16/user/menu.h"

namespace win16 {

class MenuTracker {
public:
    // The menu of owner, opened as how says. Where the opener is (the
    // system-menu box) a press closes the menu again and a double click gives
    // how.doubleClickCommand. In menu mode (how.modeOnly) nothing shows but
    // the opener, highlighted, until the user opens the menu or leaves.
    MenuTracker(HWND owner, std::vector<MenuItem> items, const MenuOpening& how);
    // The size the menu of items takes on the screen.
    static Point sizeOf(const std::vector<MenuItem>& items);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    void key(const InputEvent& ev);
    // A character typed: the item it is the mnemonic of is chosen.
    void character(char cp1252);
    // doubleClick: a press that completes a double click.
    void mouse(const InputEvent& ev, bool doubleClick);
    // Ends the menu without a command (its owner is going, say).
    void cancel() { end(0); }

    bool ended() const { return ended_; }
    UINT command() const { return command_; }
    HWND owner() const { return owner_; }
    const std::vector<MenuItem>& items() const { return items_; }
    Rect rect() const { return rect_; }  // screen coordinates
    int selected() const { return selected_; }
    Rect opener() const { return opener_; }
    bool modeOnly() const { return modeOnly_; }
    // How menu mode ended (once it has).
    MenuModeEnd modeEnd() const { return modeEnd_; }

private:
    void layout(Point at);
    void paint();
    void drawItem(size_t i);
    int itemAt(Point screen) const;
    void select(int i);
    // Up or Down: the next item that is no separator, round the end.
    void step(int direction);
    void choose(int i);
    void end(UINT command);
    // Menu mode ends, to open the menu or not.
    void endMode(MenuModeEnd how);
    void modeKey(const InputEvent& ev);
    void modeMouse(const InputEvent& ev);

    HWND owner_;
    std::vector<MenuItem> items_;
    std::vector<Rect> itemRects_;  // in the menu's own coordinates
    Rect rect_;
    Rect opener_;
    UINT doubleClickCommand_;
    Surface surface_;
    int selected_ = -1;
    bool buttonDown_;  // the left button went down on the menu or its opener
    bool modeOnly_;
    MenuModeEnd modeEnd_ = MenuModeEnd::Left;
    bool ended_ = false;
    UINT command_ = 0;
};

}  // namespace win16
