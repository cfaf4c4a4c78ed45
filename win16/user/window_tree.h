// Every window of the program and every registered window class. Top-level
// windows stand in one Z-order, topmost first; a window's children stand in
// its own list. Nothing else links or unlinks a window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win16/handles.h"
#include "win16/user/window.h"

namespace win16 {

class WindowTree {
public:
    Window* get(HWND h) const { return windows_.get(h); }

    // Takes a window in and gives it its handle: a child goes last among its
    // parent's children, a top-level window on top of the Z-order. 0 when
    // the handle table is full or a child's parent is gone.
    HWND add(std::unique_ptr<Window> window);
    // Unlinks the window and releases it.
    void remove(HWND h);

    // Top-level windows, topmost first.
    const std::vector<HWND>& zorder() const { return zorder_; }
    void raise(HWND h);  // to the top of the Z-order
    void lower(HWND h);  // to the bottom

    template <typename F>
    void forEach(F&& f) const {
        windows_.forEach(std::forward<F>(f));
    }

    // Class names match without regard to case.
    const WindowClass* findClass(std::string_view name) const;
    // False when a class of that name exists.
    bool addClass(WindowClass c);
    // False for a built-in class, one in use, or one that doesn't exist.
    bool removeClass(std::string_view name);

private:
    HandleTable<Window> windows_;
    std::map<std::string, WindowClass> classes_;  // key: upper-case name
    std::vector<HWND> zorder_;
};

}  // namespace win16
