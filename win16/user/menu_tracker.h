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
    // The menu of owner with its top-left corner at `at` (moved to stay on
    // the screen). opener is the screen rectangle that opened it (the
    // system-menu box), where a press closes the menu again and a double
    // click gives doubleClickCommand.
    // byMouse: the left button is down, from the press that opened it;
    // selectFirst: the first item is selected from the start (the keyboard
    // opened it).
    MenuTracker(HWND owner, std::vector<MenuItem> items, Point at, bool byMouse, bool selectFirst, const Rect& opener,
                UINT doubleClickCommand);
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

    HWND owner_;
    std::vector<MenuItem> items_;
    std::vector<Rect> itemRects_;  // in the menu's own coordinates
    Rect rect_;
    Rect opener_;
    UINT doubleClickCommand_;
    Surface surface_;
    int selected_ = -1;
    bool buttonDown_;  // the left button went down on the menu or its opener
    bool ended_ = false;
    UINT command_ = 0;
};

}  // namespace win16
