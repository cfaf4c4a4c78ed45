// The layer's state, as parts that each keep their own rules behind a narrow
// interface: the window tree, focus and activation, the message queue, the
// input, the screen, the GDI tables, the dialog font, the caret, the
// clipboard, the profile files. The Win16 API functions are thin: they ask
// sys() for the part they need, through that part's own header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win16/windows.h"

namespace win16 {

class Driver;
class Font;
class WindowTree;
class Focus;
class MessageQueue;
class Input;
class Screen;
class GdiTables;
class Caret;
class Clipboard;
class MessageBoxCalls;
class ProfileStore;
class FarPointerTable;
class GlobalHeap;
class Menus;
class Hooks;

// What a user would see happen, for the script runner's transcript.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void shown(HWND) {}
    virtual void moved(HWND) {}
    // The user gave a window a new size with its sizing frame.
    virtual void sized(HWND) {}
    virtual void hidden(HWND) {}
    virtual void destroyed(HWND) {}
    virtual void messageBoxOpened(HWND /*box*/, const std::string& /*caption*/, const std::string& /*text*/,
                                  UINT /*style*/) {}
    virtual void messageBoxClosed(int /*result*/) {}
    virtual void beeped(UINT /*alert*/) {}
    virtual void helpRequested(const std::string& /*file*/, UINT /*command*/, DWORD /*data*/) {}
    // A menu of owner opened with these items (a separator as ""), and closed
    // with a command (0: none).
    virtual void menuOpened(HWND /*owner*/, const std::vector<std::string>& /*items*/) {}
    virtual void menuClosed(UINT /*command*/) {}
    // Menu mode: owner's system-menu box highlighted, nothing open yet. It
    // ends with menuClosed(0), or goes on with menuOpened.
    virtual void menuMode(HWND /*owner*/) {}
};

class System {
public:
    static System& get();
    // Replaces the one System by a new one on driver, with the dialog font
    // and the System font opened (tests and the start-up). Null, with error
    // set to a sentence for the user, when a font can't be opened.
    static System* start(std::unique_ptr<Driver> driver, std::string& error);
    static void stop();
    static bool running();

    struct Fonts {
        std::shared_ptr<const Font> dialog;  // "MS Sans Serif" 8 pt, of the dialogs and their controls
        std::shared_ptr<const Font> system;  // the bold System font, of captions and message texts
    };
    System(std::unique_ptr<Driver> driver, Fonts fonts);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Driver& driver() { return *driver_; }
    WindowTree& windows() { return *windows_; }
    Focus& focus() { return *focus_; }
    MessageQueue& queue() { return *queue_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    GdiTables& gdi() { return *gdi_; }
    const Font& font() const { return *fonts_.dialog; }  // the dialog font
    const Font& systemFont() const { return *fonts_.system; }
    Caret& caret() { return *caret_; }
    Clipboard& clipboard() { return *clipboard_; }
    MessageBoxCalls& messageBoxes() { return *messageBoxes_; }
    ProfileStore& profiles() { return *profiles_; }
    FarPointerTable& farPointers() { return *farPointers_; }
    GlobalHeap& globalHeap() { return *globalHeap_; }
    Menus& menus() { return *menus_; }
    Hooks& hooks() { return *hooks_; }

    // The module: its file name (Windows-1252) and its instance handle.
    const std::string& moduleFileName() const { return moduleFileName_; }
    void setModuleFileName(std::string name) { moduleFileName_ = std::move(name); }
    HINSTANCE instance() const { return kInstance; }

    // --- observation and tests ---
    Observer* observer() const { return observer_; }
    void setObserver(Observer* observer) { observer_ = observer; }  // not owned
    // Called when the driver has no more input for a blocking wait (headless
    // runs only: a script or a test has ended). Must not return normally.
    void setOnInputExhausted(std::function<void()> f) { onInputExhausted_ = std::move(f); }
    void inputExhausted() { onInputExhausted_(); }

private:
    static constexpr HINSTANCE kInstance = 0x1234;

    std::unique_ptr<Driver> driver_;
    Fonts fonts_;
    std::unique_ptr<WindowTree> windows_;
    std::unique_ptr<Focus> focus_;
    std::unique_ptr<MessageQueue> queue_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<GdiTables> gdi_;
    std::unique_ptr<Caret> caret_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<MessageBoxCalls> messageBoxes_;
    std::unique_ptr<ProfileStore> profiles_;
    std::unique_ptr<FarPointerTable> farPointers_;
    std::unique_ptr<GlobalHeap> globalHeap_;
    std::unique_ptr<Menus> menus_;
    std::unique_ptr<Hooks> hooks_;
    std::string moduleFileName_;
    Observer* observer_ = nullptr;
    std::function<void()> onInputExhausted_;
};

inline System& sys() { return System::get(); }

}  // namespace win16
