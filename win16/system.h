// The one object that holds all of the layer's state. The Win16 API
// functions are thin: they find what they need here.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win16/drivers/driver.h"
#include "win16/gdi/font.h"
#include "win16/gdi/objects.h"
#include "win16/handles.h"
#include "win16/kernel/profile.h"
#include "win16/user/window.h"

namespace win16 {

// What a user would see happen, for the script runner's transcript.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void shown(HWND) {}
    virtual void moved(HWND) {}
    virtual void hidden(HWND) {}
    virtual void destroyed(HWND) {}
    virtual void messageBoxOpened(HWND /*box*/, const std::string& /*caption*/, const std::string& /*text*/,
                                  UINT /*style*/) {}
    virtual void messageBoxClosed(int /*result*/) {}
    virtual void beeped(UINT /*alert*/) {}
    virtual void helpRequested(const std::string& /*file*/, UINT /*command*/, DWORD /*data*/) {}
};

// A MessageBox call in progress: the box's owner (its top-level window, 0
// for none) and the style it was asked for.
struct MessageBoxCall {
    HWND owner = 0;
    UINT style = 0;
};

struct CaptionDrag {
    HWND window = 0;
    Point grab;  // where the mouse took the window, relative to its top-left
};

class System {
public:
    static System& get();
    // Replaces the one System by a new one on driver (tests and the entry point).
    static System& start(std::unique_ptr<Driver> driver);
    static void stop();
    static bool running();

    explicit System(std::unique_ptr<Driver> driver);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Driver& driver() { return *driver_; }

    // --- windows ---
    HandleTable<Window> windows;
    std::map<std::string, WindowClass> classes;  // key: upper-case name
    std::vector<HWND> zorder;                    // top-level windows, topmost first
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    CaptionDrag drag;
    Window* window(HWND h) const { return windows.get(h); }
    // Message boxes being shown, innermost last: they nest as modal loops do.
    std::vector<MessageBoxCall> messageBoxes;

    // --- messages ---
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    Point cursor;
    unsigned modifiers = 0;  // Modifier bits of the last key event
    // Far pointers handed to the application (FarPtr): a ring of selectors.
    std::array<const void*, 256> farPointers{};
    size_t nextFarPointer = 0;

    // --- GDI ---
    HandleTable<GdiObject> gdiObjects;
    HandleTable<DeviceContext> dcs;
    HBRUSH sysColorBrushes[21] = {};
    HBITMAP stockBitmap = 0;  // what a new memory context holds

    // --- the dialog font and its base units ---
    Font& font();
    int baseUnitX();
    int baseUnitY();

    // --- the screen ---
    Surface screen;
    Rect screenDirty;
    int screenWidth() const { return screen.width(); }
    int screenHeight() const { return screen.height(); }

    // --- kernel ---
    ProfileStore profiles;
    std::string moduleFileName;  // Windows-1252
    HINSTANCE instance = 0x1234;

    // --- observation and tests ---
    Observer* observer = nullptr;  // not owned
    // Called when the driver has no more input for a blocking wait (headless
    // runs only: a script or a test has ended). Must not return normally.
    std::function<void()> onInputExhausted;

private:
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Font> font_;
    int baseX_ = 0;
    int baseY_ = 0;
};

inline System& sys() { return System::get(); }

}  // namespace win16
