/*
 * Keeps a list's strings, selected index and first visible row, turns keys into candidate indexes
 * and paints single rows. Inserting and removing shift the selected index so that it stays with
 * its string, but leave the top row as it was, so scrollTo or showSelection must follow to bring
 * that back in range.
 */
#include "win16/controls/list_items.h"

#include <algorithm>

#include "win16/controls/control_paint.h"
#include "win16/kernel/strings.h"

namespace win16 {

int ItemList::insert(int index, std::string text) {
    if (count() >= maxCount) return full;
    if (index < 0 || index > count()) index = count();
    items_.insert(items_.begin() + index, std::move(text));
    // An item put at or before the selected one pushes it down: with 2 selected, inserting at 2
    // makes it 3.
    if (cur_ >= index) ++cur_;
    return index;
}

int ItemList::add(std::string text, bool sorted) {
    if (count() >= maxCount) return full;
    int index = count();
    // The binary search relies on the items already being in this case-insensitive order; a string
    // equal to existing ones goes after them.
    if (sorted)
        index = int(std::upper_bound(
                        items_.begin(), items_.end(), text,
                        [](const std::string& a, const std::string& b) { return compareTextInsensitive(a, b) < 0; }) -
                    items_.begin());
    return insert(index, std::move(text));
}

int ItemList::remove(int index) {
    if (!valid(index)) return none;
    items_.erase(items_.begin() + index);
    if (cur_ == index)
        cur_ = none;
    else if (cur_ > index)
        --cur_;
    return count();
}

void ItemList::clear() {
    items_.clear();
    cur_ = none;
    top_ = 0;
}

// The caller's buffer must hold the item's length plus one, for the closing zero that the returned
// length leaves out.
int ItemList::copy(int index, char* out) const {
    if (!valid(index) || !out) return none;
    const std::string& item = at(index);
    std::copy(item.begin(), item.end(), out);
    out[item.size()] = '\0';
    return int(item.size());
}

int ItemList::findPrefix(int after, std::string_view prefix) const {
    const int n = count();
    if (n == 0) return none;
    if (after < -1 || after >= n) after = -1;
    // Wraps round and tries the starting item last: with 3 items and after at 1, the order is 2,
    // 0, 1.
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k) % n;
        const std::string_view item = at(i);
        if (compareTextInsensitive(item.substr(0, prefix.size()), prefix) == 0) return i;
    }
    return none;
}

// The last top that still fills the page: 10 items on a page of 4 give 6.
int ItemList::maxTop(int page) const { return std::max(0, count() - std::max(1, page)); }

bool ItemList::scrollTo(int top, int page) {
    top = std::clamp(top, 0, maxTop(page));
    if (top == top_) return false;
    top_ = top;
    return true;
}

// Scrolls no further than needed: from top 0 with a page of 4, selecting 9 gives top 6.
void ItemList::showSelection(int page) {
    page = std::max(1, page);
    int top = top_;
    if (cur_ >= 0 && cur_ < top) top = cur_;
    if (cur_ >= 0 && cur_ >= top + page) top = cur_ - page + 1;
    scrollTo(top, page);
}

// The result is not held to the list: Up from 0 gives -1, and End on an empty list does too, so
// callers must check the range.
std::optional<int> itemForKey(const ItemList& list, WPARAM vk, int page) {
    const int cur = list.selected();
    switch (vk) {
        case VK_UP:
        case VK_LEFT: return cur < 0 ? 0 : cur - 1;
        case VK_DOWN:
        case VK_RIGHT: return cur + 1;
        case VK_HOME: return 0;
        case VK_END: return list.count() - 1;
        case VK_PRIOR: return cur < 0 ? 0 : cur - page + 1;
        case VK_NEXT: return cur + page - 1;
        default: return std::nullopt;
    }
}

std::optional<int> itemForChar(const ItemList& list, char ch) {
    if (ch == '\r' || ch == 27 || ch == '\t') return std::nullopt;
    const char one[1] = {ch};
    // Starting after the selection lets a repeated letter step through its matches.
    const int found = list.findPrefix(list.selected(), std::string_view(one, 1));
    if (found == ItemList::none) return std::nullopt;
    return found;
}

int TabStops::next(int x, int spaceWidth) const {
    // A stop lies strictly beyond x: with every at 32, both 32 and 40 lead to 64.
    if (every > 0) return (x / every + 1) * every;
    // The first stop beyond x wins, so the stops must be in ascending order.
    for (int stop : at)
        if (stop > x) return stop;
    return x + spaceWidth;
}

void paintListRow(Canvas& c, const Rect& row, std::string_view text, bool selected, const TabStops& tabs,
                  bool enabled) {
    if (selected) c.fill(row, sysColor(COLOR_HIGHLIGHT));
    Canvas clipped = c;
    clipped.clip(row);
    const Color ink = sysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    constexpr unsigned kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const int origin = row.left + 2;
    if (!tabs.expand) {
        clipped.text(text, {origin, row.top, row.right, row.bottom}, kFormat, ink);
        return;
    }
    // Each piece between tabs begins at its stop, measured from the text's start.
    int x = 0;
    const int space = clipped.textWidth(" ");
    for (size_t from = 0;;) {
        const size_t tab = text.find('\t', from);
        const std::string_view piece =
            text.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
        if (origin + x < row.right) clipped.text(piece, {origin + x, row.top, row.right, row.bottom}, kFormat, ink);
        if (tab == std::string_view::npos) break;
        x = tabs.next(x + clipped.textWidth(piece), space);
        // After a final tab, from equals the text's size; substr then yields an empty piece and
        // the loop ends.
        from = tab + 1;
    }
}

}  // namespace win16
