// The display driver for real use: one ordinary, decorated OS window (X11 or
// Wayland, through SDL2) whose client area is the program's screen.
//
// Software surfaces only, so the process stays small; SDL_WaitEvent blocks,
// so an idle program uses no CPU. The window stays hidden until the first
// present(), so a start that only finds a previous instance shows nothing
// (the start-up finds it before it opens the driver).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/drivers/driver.h"
#include "win16/drivers/sdl/beeper.h"
#include "win16/drivers/sdl/trace.h"
#include "win16/drivers/sdl/window_fit.h"
#include "win16/drivers/sdl/x11_clipboard.h"

struct SDL_Window;
union SDL_Event;

namespace win16 {

class SdlDriver final : public Driver {
public:
    SdlDriver();
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    bool open(std::string& error) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void present(const Surface& screen, const Rect& dirty) override;
    void setTitle(const std::string& utf8) override;
    void setIcon(const Surface& icon, const Surface& mask) override;
    void raise() override;
    void beep() override;
    bool nextEvent(InputEvent& event, uint32_t timeoutMs) override;
    // SDL's millisecond clock, for the program and the layer's time stamps alike.
    uint32_t tickCount() override { return now(); }
    uint32_t now() override;
    void setClipboardText(const std::string& utf8) override;
    std::optional<std::string> clipboardText() override;
    void requestRaise() override;

private:
    // Declared first, so that SDL shuts down after everything below that
    // uses it (the window, the beeper's thread).
    struct SdlSession {
        bool active = false;
        SdlSession() = default;
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
        ~SdlSession();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };

    void show();
    DisplayArea usableArea(int display) const;
    // The smallest the user can make the window: the smallest screen, or the
    // screen there is where the display holds less.
    void limitSize(int width, int height);
    void applyIcon();
    bool translate(const SDL_Event& e, InputEvent& event);
    bool followWindowSize(InputEvent& event);
    int toScreen(int windowCoordinate) const;

    SdlSession sdl_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    bool shown_ = false;
    int width_ = 0;  // the screen, in logical pixels
    int height_ = 0;
    int scale_ = 1;
    std::optional<FrameExtents> frame_;  // nothing until the window manager tells it
    std::string title_ = "Kalto";
    Surface icon_;
    Surface iconMask_;
    uint16_t lastKeyMod_ = 0;  // SDL modifiers of the last key event read

    // Raise requests arrive on another thread (the instance lock's): the
    // flag is set and nextEvent woken with an SDL user event.
    std::atomic<bool> raisePending_{false};
    std::atomic<uint32_t> wakeEventType_{0};
    // On X11 the clipboard is the driver's own (X11Clipboard): nothing on
    // Wayland, where SDL's serves.
    std::unique_ptr<X11Clipboard> x11Clipboard_;
    Beeper beeper_;
    SdlTrace trace_;  // KALTO_TRACE: input events and surface updates, timed
};

}  // namespace win16
