// The display driver: what the layer needs of the machine it runs on.
// Drivers only translate; they know nothing of windows, focus or dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "win16/gdi/surface.h"

namespace win16 {

enum class InputKind {
    KeyDown,        // vk, modifiers
    KeyUp,          // vk, modifiers
    Text,           // text: UTF-8 of what a key typed; with ModAlt a mnemonic that is no letter or digit
    MouseDown,      // x, y (screen), button
    MouseUp,        // x, y, button
    MouseMove,      // x, y
    MouseWheel,     // x, y, wheel
    Close,          // the user closed the OS window: the active window's Close
    Raise,          // another start of the program asked this one to come to the front
    Expose,         // the OS window needs the screen presented again
    Resize,         // the screen changed size: width, height
    AppDeactivate,  // another desktop window took the keyboard focus
    AppActivate,    // the OS window has the keyboard focus again
};

// One notch of a mouse wheel, in the units of InputEvent::wheel (as later
// Windows count it: WHEEL_DELTA).
constexpr int kWheelNotch = 120;

enum Modifier : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };
enum MouseButton : int { ButtonLeft = 1, ButtonRight = 2 };

struct InputEvent {
    InputKind kind = InputKind::KeyDown;
    uint16_t vk = 0;         // Windows virtual-key code (VK_TAB, 'A'..'Z', '0'..'9', VK_F4, ...)
    unsigned modifiers = 0;  // Modifier bits
    std::string text;        // UTF-8, for Text
    int x = 0;               // screen pixels, for mouse events
    int y = 0;
    int button = 0;  // MouseButton
    int wheel = 0;   // for MouseWheel: how far it turned, kWheelNotch a notch, positive away from the user
    int width = 0;   // for Resize
    int height = 0;
};

class Driver {
public:
    virtual ~Driver() = default;

    // Opens the screen. On failure returns false and sets error to a sentence
    // for the user. Afterwards width()/height() give the screen in pixels.
    virtual bool open(std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Shows the part dirty of the composed screen (the whole screen surface is
    // passed; its size is width() x height()).
    virtual void present(const Surface& screen, const Rect& dirty) = 0;
    virtual void setTitle(const std::string& utf8) = 0;
    // The window's icon; where mask is white the icon is transparent.
    virtual void setIcon(const Surface& icon, const Surface& mask) = 0;
    virtual void raise() = 0;
    virtual void beep() = 0;

    // Takes the next input event, waiting at most timeoutMs (0: don't wait;
    // UINT32_MAX: wait for ever). Returns false when none came.
    virtual bool nextEvent(InputEvent& event, uint32_t timeoutMs) = 0;
    // True once no input will ever come again (a test's or a script's input
    // has run out); a real display never runs out.
    virtual bool inputExhausted() const { return false; }

    // Milliseconds, unsigned 32 bits, wrapping: what the program reads
    // (GetTickCount, which KERNEL makes cheap to poll).
    virtual uint32_t tickCount() = 0;
    // The same clock, read for the layer's own time stamps (messages,
    // timers, double clicks): a virtual clock does not move for these.
    virtual uint32_t now() = 0;

    // The desktop's clipboard, as UTF-8 text; nothing when it holds none.
    virtual void setClipboardText(const std::string& utf8) = 0;
    virtual std::optional<std::string> clipboardText() = 0;

    // Another start of the program asked this one to come to the front: the
    // next nextEvent gives a Raise. Safe from any thread (the request arrives
    // on the instance lock's own).
    virtual void requestRaise() = 0;
};

}  // namespace win16
