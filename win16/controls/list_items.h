// What a list of strings keeps, the list box's and the combo box's alike:
// the items in order, the selected one and the first one shown, and how the
// user moves through them and how a row of them looks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/canvas.h"
#include "win16/user.h"

namespace win16 {

class ItemList {
public:
    static constexpr int none = -1;  // LB_ERR and CB_ERR alike
    static constexpr int full = -2;  // LB_ERRSPACE and CB_ERRSPACE alike
    // An index travels in a 16-bit WPARAM and comes back in a result that
    // the application reads as signed, where -1 means none: the items get
    // the indices 0 to 32766.
    static constexpr int maxCount = 0x7FFF;

    int count() const { return int(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& at(int index) const { return items_[size_t(index)]; }

    // Where the item went: index, or the end for an index below 0 or past
    // the end; full, with nothing added, when the list holds maxCount items.
    // The selection stays on the item it was on.
    int insert(int index, std::string text);
    // At the end, or in lstrcmpi order after the items equal to it.
    int add(std::string text, bool sorted);
    // The items left, or none for an index out of range.
    int remove(int index);
    void clear();
    // The length copied into out (with its terminator), or none.
    int copy(int index, char* out) const;
    // The first item after `after` (wrapping round, none: from the first)
    // that begins with prefix, as lstrcmpi compares; none when no item does.
    int findPrefix(int after, std::string_view prefix) const;

    int selected() const { return cur_; }
    // Selects index, or nothing when it is out of range; the selection shows
    // once the list is scrolled to it.
    void select(int index) { cur_ = valid(index) ? index : none; }

    // The scroll position for a list that shows page whole rows.
    int top() const { return top_; }
    int maxTop(int page) const;
    // Clamps top to what page allows; true when it moved.
    bool scrollTo(int top, int page);
    // Scrolls as little as it takes to show the selection.
    void showSelection(int page);

private:
    std::vector<std::string> items_;  // Windows-1252
    int cur_ = none;
    int top_ = 0;
};

// The item a key moves the selection to in a list of page rows (Up and
// Left, Down and Right, PgUp, PgDn, Home, End), or nothing for another key.
// It may lie outside the list: the caller clamps.
std::optional<int> itemForKey(const ItemList& list, WPARAM vk, int page);
// The item a typed character selects: the next beginning with it.
std::optional<int> itemForChar(const ItemList& list, char ch);

// Tab stops in pixels from the start of an item's text: none given, a tab
// is drawn as the font draws the byte; one, every `every` pixels; more, at
// each in turn, and past the last a tab is as wide as a space.
struct TabStops {
    bool expand = false;
    int every = 0;
    std::vector<int> at;
    // Where text after a tab begins that is reached at x.
    int next(int x, int spaceWidth) const;
};

// One row of a list: the highlight when selected, the text two pixels in,
// clipped to the row, grey in a disabled list.
void paintListRow(Canvas& c, const Rect& row, std::string_view text, bool selected, const TabStops& tabs = {},
                  bool enabled = true);

}  // namespace win16
