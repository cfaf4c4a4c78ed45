/*
 * Keeps the handle table, the window lists and the class table in step with one another. add()
 * stores a window, then links its handle into its parent's children or the Z-order, and remove()
 * undoes both. raise() and lower() work on the Z-order alone, so a child's handle changes nothing
 * there.
 */
#include "win16/user/window_tree.h"

#include <algorithm>
#include <cctype>

namespace win16 {
namespace {

std::string classKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

HWND WindowTree::add(std::unique_ptr<Window> window) {
    Window* w = window.get();
    Window* parent = w->isChild() ? get(w->parent) : nullptr;
    if (w->isChild() && !parent) return 0;
    HWND h = windows_.add(std::move(window));
    if (!h) return 0;
    w->handle = h;
    if (parent)
        parent->children_.push_back(h);
    else
        zorder_.insert(zorder_.begin(), h);
    return h;
}

void WindowTree::remove(HWND h) {
    Window* w = get(h);
    if (!w) return;
    if (!w->isChild())
        std::erase(zorder_, h);
    else if (Window* p = get(w->parent))
        std::erase(p->children_, h);
    windows_.remove(h);
}

void WindowTree::raise(HWND h) {
    if (std::find(zorder_.begin(), zorder_.end(), h) == zorder_.end()) return;
    std::erase(zorder_, h);
    zorder_.insert(zorder_.begin(), h);
}

void WindowTree::lower(HWND h) {
    if (std::find(zorder_.begin(), zorder_.end(), h) == zorder_.end()) return;
    std::erase(zorder_, h);
    zorder_.push_back(h);
}

const WindowClass* WindowTree::findClass(std::string_view name) const {
    auto it = classes_.find(classKey(name));
    return it == classes_.end() ? nullptr : &it->second;
}

bool WindowTree::addClass(WindowClass c) {
    std::string key = classKey(c.name);
    // An existing class stays as it is. Map entries don't move when others are added, so the
    // pointers windows keep in cls stay valid.
    return classes_.emplace(std::move(key), std::move(c)).second;
}

bool WindowTree::removeClass(std::string_view name) {
    auto it = classes_.find(classKey(name));
    if (it == classes_.end() || it->second.builtIn) return false;
    bool inUse = false;
    // Windows point straight at the stored class, so erasing one still in use would leave their
    // cls dangling.
    windows_.forEach([&](HWND, const Window& w) { inUse = inUse || w.cls == &it->second; });
    if (inUse) return false;
    classes_.erase(it);
    return true;
}

}  // namespace win16
