#include "win16/user/menu_tracker.h"

#include <algorithm>
#include <cctype>

#include "win16/gdi/canvas.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/user/internal.h"

namespace win16 {
namespace {

// The layout of a popup menu, in pixels. Menus are drawn in the System font:
// an item is a line of it with a pixel above and below; the left margin
// holds a check mark, the right one balances it.
constexpr int kFrame = 1;
constexpr int kTextLeft = 14;
constexpr int kColumnGap = 16;  // between an item's text and what follows its tab
constexpr int kTextRight = 14;
constexpr int kSeparatorHeight = 8;

int itemHeight() { return gdi().systemFont().height() + 2; }

Color sysColorOf(int index) { return toColor(GetSysColor(index)); }

// An item's text before its tab, and after it.
std::string_view leftPart(std::string_view text) { return text.substr(0, text.find('\t')); }
std::string_view rightPart(std::string_view text) {
    const size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
}

// The check mark of a checked item: a tick seven pixels wide, two thick.
void drawCheck(Surface& s, int x, int midY, Color c) {
    static constexpr int kRise[] = {2, 3, 4, 3, 2, 1, 0};  // rows above the bottom of the tick, per column
    for (int col = 0; col < 7; ++col) {
        const int y = midY + 2 - kRise[col];
        s.fill({x + col, y, x + col + 1, y + 2}, c);
    }
}

}  // namespace

MenuTracker::MenuTracker(HWND owner, std::vector<MenuItem> items, const MenuOpening& how)
    : owner_(owner),
      items_(std::move(items)),
      opener_(how.opener),
      doubleClickCommand_(how.doubleClickCommand),
      buttonDown_(how.byMouse),
      modeOnly_(how.modeOnly) {
    if (modeOnly_) return;  // nothing to show but the opener, which its window draws
    layout(how.at);
    // The mouse selects what it is dragged over.
    if (how.selectFirst) step(+1);
    paint();
}

Point MenuTracker::sizeOf(const std::vector<MenuItem>& items) {
    const Font& font = gdi().systemFont();
    int left = 0, right = 0, height = 2 * kFrame;
    for (const MenuItem& i : items) {
        height += i.separator() ? kSeparatorHeight : itemHeight();
        if (i.separator()) continue;
        left = std::max(left, font.textWidth(stripMnemonic(leftPart(i.text))));
        right = std::max(right, font.textWidth(stripMnemonic(rightPart(i.text))));
    }
    return {2 * kFrame + kTextLeft + left + (right ? kColumnGap + right : 0) + kTextRight, height};
}

MenuTracker::~MenuTracker() {
    if (User::running() && !modeOnly_) user().screen().setPopup(nullptr, {});
}

void MenuTracker::layout(Point at) {
    const Point size = sizeOf(items_);
    const int width = size.x, height = size.y;
    int y = kFrame;
    itemRects_.clear();
    for (const MenuItem& i : items_) {
        const int h = i.separator() ? kSeparatorHeight : itemHeight();
        itemRects_.push_back({kFrame, y, width - kFrame, y + h});
        y += h;
    }
    // On the screen: pushed left from its right edge, and above the opener
    // when there is no room below.
    const Rect screen = user().screen().bounds();
    int x = std::clamp(at.x, 0, std::max(0, screen.right - width));
    int top = at.y;
    if (top + height > screen.bottom) top = std::max(0, (opener_.empty() ? at.y : opener_.top) - height);
    rect_ = {x, top, x + width, top + height};
    surface_ = Surface(width, height, sysColorOf(COLOR_MENU));
}

void MenuTracker::paint() {
    surface_.fill(surface_.bounds(), sysColorOf(COLOR_MENU));
    const Color frame = sysColorOf(COLOR_WINDOWFRAME);
    const Rect b = surface_.bounds();
    surface_.fill({b.left, b.top, b.right, b.top + kFrame}, frame);
    surface_.fill({b.left, b.bottom - kFrame, b.right, b.bottom}, frame);
    surface_.fill({b.left, b.top, b.left + kFrame, b.bottom}, frame);
    surface_.fill({b.right - kFrame, b.top, b.right, b.bottom}, frame);
    for (size_t i = 0; i < items_.size(); ++i) drawItem(i);
    user().screen().setPopup(&surface_, {rect_.left, rect_.top});
}

void MenuTracker::drawItem(size_t i) {
    const MenuItem& item = items_[i];
    const Rect r = itemRects_[i];
    if (item.separator()) {
        const int y = (r.top + r.bottom) / 2;
        surface_.fill({r.left, y, r.right, y + 1}, sysColorOf(COLOR_WINDOWFRAME));
        return;
    }
    const bool selected = int(i) == selected_;
    surface_.fill(r, sysColorOf(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const bool grayed = (item.flags & MF_GRAYED) != 0;
    const Color ink = sysColorOf(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (item.flags & MF_CHECKED) drawCheck(surface_, r.left + (kTextLeft - 7) / 2, (r.top + r.bottom) / 2, ink);
    const Font& font = gdi().systemFont();
    const Rect text{r.left + kTextLeft, r.top, r.right - kTextRight, r.bottom};
    const std::string left(leftPart(item.text)), right(rightPart(item.text));
    layoutText(&surface_, font, left, text, TextLeft | TextVCenter | TextSingleLine, ink, r);
    if (!right.empty()) layoutText(&surface_, font, right, text, TextRight | TextVCenter | TextSingleLine, ink, r);
}

int MenuTracker::itemAt(Point p) const {
    if (!rect_.contains(p)) return -1;
    const Point local{p.x - rect_.left, p.y - rect_.top};
    for (size_t i = 0; i < itemRects_.size(); ++i)
        if (itemRects_[i].contains(local)) return int(i);
    return -1;
}

void MenuTracker::select(int i) {
    if (i >= 0 && items_[size_t(i)].separator()) i = -1;
    if (i == selected_) return;
    selected_ = i;
    paint();
}

void MenuTracker::step(int direction) {
    const int n = int(items_.size());
    if (n == 0) return;
    int i = selected_ < 0 ? (direction > 0 ? -1 : n) : selected_;
    for (int tries = 0; tries < n; ++tries) {
        i = (i + direction + n) % n;
        if (!items_[size_t(i)].separator()) {
            select(i);
            return;
        }
    }
}

void MenuTracker::choose(int i) {
    if (i < 0 || !items_[size_t(i)].enabled()) return;  // a greyed item does nothing, and the menu stays
    end(items_[size_t(i)].id);
}

void MenuTracker::end(UINT command) {
    if (ended_) return;
    ended_ = true;
    command_ = command;
    // Wakes the menu's loop, which may be waiting for input; to no window,
    // as the owner may be the reason it ends.
    user().queue().post(0, WM_NULL, 0, 0);
}

void MenuTracker::endMode(MenuModeEnd how) {
    modeEnd_ = how;
    end(0);
}

void MenuTracker::modeKey(const InputEvent& ev) {
    switch (ev.vk) {
        case VK_DOWN:
        case VK_RETURN:
        case VK_SPACE: endMode(MenuModeEnd::OpenByKeyboard); break;
        // Esc, Alt again, and any other key leave menu mode, and do nothing else.
        default: endMode(MenuModeEnd::Left); break;
    }
}

void MenuTracker::modeMouse(const InputEvent& ev) {
    if (ev.kind != InputKind::MouseDown) return;
    // A press on the box opens the menu, as it always does; elsewhere it
    // leaves menu mode and goes no further.
    const bool onBox = ev.button == ButtonLeft && opener_.contains({ev.x, ev.y});
    endMode(onBox ? MenuModeEnd::OpenByMouse : MenuModeEnd::Left);
}

void MenuTracker::key(const InputEvent& ev) {
    if (ended_ || ev.kind != InputKind::KeyDown) return;
    if (modeOnly_) return modeKey(ev);
    switch (ev.vk) {
        case VK_UP: step(-1); break;
        case VK_DOWN: step(+1); break;
        case VK_RETURN: choose(selected_); break;
        case VK_ESCAPE:
        case VK_MENU: end(0); break;
        default:
            // With Alt a letter or a digit types nothing: the key is its
            // character. Without, the character follows as text.
            if ((ev.modifiers & ModAlt) && ((ev.vk >= 'A' && ev.vk <= 'Z') || (ev.vk >= '0' && ev.vk <= '9')))
                character(char(ev.vk));
            break;
    }
}

void MenuTracker::character(char c) {
    if (ended_) return;
    if (modeOnly_) return endMode(MenuModeEnd::Left);  // text without its key: leaves as a key does
    const char wanted = char(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].separator() || mnemonicOf(leftPart(items_[i].text)) != wanted) continue;
        select(int(i));
        choose(int(i));
        return;
    }
    MessageBeep(0);  // no item has it
}

void MenuTracker::mouse(const InputEvent& ev, bool doubleClick) {
    if (!ended_ && modeOnly_) return modeMouse(ev);
    if (ended_ || ev.button == ButtonRight) {
        // The right button only closes the menu, where it is pressed outside it.
        if (!ended_ && ev.kind == InputKind::MouseDown && !rect_.contains({ev.x, ev.y})) end(0);
        return;
    }
    const Point p{ev.x, ev.y};
    const int at = itemAt(p);
    switch (ev.kind) {
        case InputKind::MouseMove:
            if (buttonDown_) select(at);
            break;
        case InputKind::MouseDown:
            if (rect_.contains(p)) {
                buttonDown_ = true;
                select(at);
            } else if (opener_.contains(p) && doubleClick && doubleClickCommand_) {
                end(doubleClickCommand_);
            } else {
                // Elsewhere, on the opener too, a press closes the menu and
                // goes no further.
                end(0);
            }
            break;
        case InputKind::MouseUp:
            if (!buttonDown_) break;
            buttonDown_ = false;
            if (at >= 0) {
                choose(at);
            } else if (!rect_.contains(p) && !opener_.contains(p)) {
                // Dragged from the opener, or from the menu, and let go elsewhere.
                end(0);
            }
            break;
        default: break;
    }
}

}  // namespace win16
