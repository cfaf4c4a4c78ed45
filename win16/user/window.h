// A window as the layer keeps it. Everything the application sees of it goes
// through the Win16 API; the controls and the dialog manager use these fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/gdi/surface.h"
#include "win16/user.h"

namespace win16 {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC_T proc = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HBRUSH background = 0;
    bool builtIn = false;
};

// Per-window state of a built-in control (a button's check state, an edit's
// text buffer...). Each control file derives its own.
struct ControlState {
    virtual ~ControlState() = default;
};

struct DialogState;

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    WNDPROC_T proc = nullptr;
    HINSTANCE instance = 0;
    std::string text;  // Windows-1252
    DWORD style = 0;
    WORD id = 0;
    HWND parent = 0;  // child windows only
    HWND owner = 0;   // top-level windows only
    Rect rect;        // window rectangle: screen for top-level, parent's client for children
    Rect updateRect;  // invalid part of the client area, client coordinates
    bool eraseNeeded = false;
    bool frameDirty = false;  // the non-client area must be drawn again
    // The caption is drawn in the active colours: what the last WM_NCACTIVATE
    // that reached DefWindowProc said.
    bool ncActive = false;
    bool destroying = false;
    bool remote = false;  // stands for the main window of another running instance
    Surface surface;      // top-level windows: their whole window rectangle

    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool hasCaption() const { return (style & WS_CAPTION) == WS_CAPTION; }
    // The children, first = top of the sibling order (creation order). Only
    // the window tree links and unlinks them.
    const std::vector<HWND>& children() const { return children_; }

    ~Window();

private:
    friend class WindowTree;
    std::vector<HWND> children_;
};

}  // namespace win16
