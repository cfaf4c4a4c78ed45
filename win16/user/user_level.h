// USER, the level above GDI: the driver's windows, the window tree, focus
// and activation, the message queue, the input, the screen, the caret, the
// clipboard, menus, hooks, dialogs and message boxes, and the observer of
// what a user would see. It is built on a running KERNEL and GDI, and gives
// them what is USER's: the display's clock and the system colours.
#pragma once

#include <functional>
#include <memory>

#include "win16/gdi/gdi_level.h"
#include "win16/running_level.h"
#include "win16/user.h"
#include "win16/user/observer.h"

namespace win16 {

class Driver;
class WindowTree;
class Focus;
class MessageQueue;
class Input;
class Screen;
class Caret;
class Clipboard;
class MessageBoxCalls;
class Menus;
class Hooks;

class User {
public:
    using Below = Gdi;

    // A new USER on driver in place of the running one (the start-up's, and
    // each test's reset), with the dialog class registered.
    static User& start(std::unique_ptr<Driver> driver);
    static void stop() { RunningLevel<User>::stop(); }
    static bool running() { return RunningLevel<User>::running(); }
    static User& get() { return RunningLevel<User>::get("USER"); }

    explicit User(std::unique_ptr<Driver> driver);
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    Driver& driver() { return *driver_; }
    WindowTree& windows() { return *windows_; }
    Focus& focus() { return *focus_; }
    MessageQueue& queue() { return *queue_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    Caret& caret() { return *caret_; }
    Clipboard& clipboard() { return *clipboard_; }
    MessageBoxCalls& messageBoxes() { return *messageBoxes_; }
    Menus& menus() { return *menus_; }
    Hooks& hooks() { return *hooks_; }

    // --- observation and tests ---
    Observer* observer() const { return observer_; }
    void setObserver(Observer* observer) { observer_ = observer; }  // not owned
    // Called when the driver has no more input for a blocking wait (headless
    // runs only: a script or a test has ended). Must not return normally.
    void setOnInputExhausted(std::function<void()> f) { onInputExhausted_ = std::move(f); }
    void inputExhausted() { onInputExhausted_(); }

private:
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<WindowTree> windows_;
    std::unique_ptr<Focus> focus_;
    std::unique_ptr<MessageQueue> queue_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Caret> caret_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<MessageBoxCalls> messageBoxes_;
    std::unique_ptr<Menus> menus_;
    std::unique_ptr<Hooks> hooks_;
    Observer* observer_ = nullptr;
    std::function<void()> onInputExhausted_;
};

inline User& user() { return User::get(); }

}  // namespace win16
