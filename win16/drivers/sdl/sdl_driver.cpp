#include "win16/drivers/sdl/sdl_driver.h"

#include <cctype>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "win16/drivers/sdl/display_scale.h"
#include "win16/drivers/sdl/keymap.h"
#include "win16/drivers/sdl/x11_errors.h"
#include "win16/drivers/sdl/x11_library.h"

namespace win16 {

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Video drivers that show nothing: SDL falls back to them when no display
// opens, and the user would see no window at all.
bool showsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

SdlDriver::SdlSession::~SdlSession() {
    if (active) SDL_Quit();
}

void SdlDriver::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

SdlDriver::SdlDriver() = default;
SdlDriver::~SdlDriver() = default;

bool SdlDriver::open(std::string& error) {
    if (window_) return true;
    // No OpenGL behind the window surface: a few MB resident instead of about 100.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is the active window's Close, which the program
    // decides on; it must not also arrive as a quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Ctrl+C in the terminal ends the program as it does any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Kalto");
    // The click that brings the window forward is a click as well, as a
    // click on an inactive window is in Windows: the layer acts on it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Only the ordinary sound servers: SDL's "disk" would make a beep a file,
    // and ALSA is worth trying only where there is a sound card.
    std::error_code ec;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, std::filesystem::exists("/dev/snd", ec) ? "pulseaudio,alsa" : "pulseaudio");
    if (!envSet("SDL_VIDEODRIVER")) {
        // Only the display servers there is a sign of: without one SDL would
        // end up on its off-screen driver (and Wayland's library complains
        // on stderr when it has no socket to try).
        std::string drivers;
        if (envSet("DISPLAY")) drivers = "x11";
        if (envSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            error = "Kalto: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Before SDL opens the display: SDL keeps the handler it finds there and
    // puts it back as it shuts down, when its window's requests may still be
    // refused; with Xlib's own, that would end the program with code 1.
    if (envSet("DISPLAY")) installX11ErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // SDL says only "x11 not available", whatever the display was: the
        // user is told which display was tried, from which variable, and
        // what its failure means (a display of a server that has stopped, of
        // another machine, or simply mistyped).
        auto tried = [](const char* variable, const char* silence) {
            const char* name = std::getenv(variable);
            if (!name || !*name) return std::string();
            return '"' + std::string(name) + "\" (" + variable + "): " + silence;
        };
        if (envSet("SDL_VIDEODRIVER")) {
            error = std::string("Kalto: cannot open the display: ") + SDL_GetError();
        } else {
            const std::string x11 = tried("DISPLAY", "no X server answers there");
            const std::string wayland = tried("WAYLAND_DISPLAY", "no Wayland compositor answers there");
            error =
                "Kalto: cannot open the display " + x11 + (x11.empty() || wayland.empty() ? "" : "; nor ") + wayland;
        }
        SDL_Quit();
        return false;
    }
    sdl_.active = true;
    trace_.open();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver)) {
        error = std::string("Kalto: cannot open the display: SDL's \"") + (driver ? driver : "?") +
                "\" video driver shows no window";
        return false;
    }

    // Wayland compositors enlarge a window that doesn't ask for HiDPI
    // themselves; on X11 the window is in device pixels and it is up to us.
    // Only KALTO_SCALE holds on both. Where the display can't hold the
    // smallest screen at the factor, frame included, the factor gives way.
    const bool x11 = std::strcmp(driver, "wayland") != 0;
    // SDL's own handler, put in place as it opened the display, passes
    // errors on to the one it found (ours): ours comes first all the same.
    if (x11) installX11ErrorHandler();
    const int wished = chooseScale(readScaleSources(x11));
    const DisplayArea usable = usableArea(0);
    // Without a window manager no window has a frame; with one, the frame is
    // known once the window is mapped, and estimated until then.
    if (x11 && !x11WindowManagerRuns()) frame_ = FrameExtents{};
    scale_ = fitScale(usable, frame_, wished);
    const WindowFit fit = fitWindow(usable, frame_, scale_);
    width_ = fit.width;
    height_ = fit.height;

    // Wayland places the window itself; the place asked for counts on X11.
    window_.reset(SDL_CreateWindow(title_.c_str(), fit.x, fit.y, width_ * scale_, height_ * scale_,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    if (!window_) {
        error = std::string("Kalto: cannot open the display: ") + SDL_GetError();
        return false;
    }
    limitSize(width_, height_);
    applyIcon();
    const uint32_t wake = SDL_RegisterEvents(1);
    if (wake != uint32_t(-1)) wakeEventType_ = wake;
    SDL_StartTextInput();
    if (std::strcmp(driver, "x11") == 0) x11Clipboard_ = X11Clipboard::open();
    return true;
}

void SdlDriver::show() {
    shown_ = true;
    SDL_ShowWindow(window_.get());
    // The window manager states the frame before it maps the window; pumping
    // takes that notice in (the events stay queued for nextEvent).
    SDL_PumpEvents();
    // Only now is the frame known: the window takes the size and the place
    // the real frame leaves it (the layer hears of a new size as a Resize).
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(window_.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    // A window manager that says nothing yet leaves the estimate standing.
    if (frame == FrameExtents{} && !frame_) return;
    frame_ = frame;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
    const WindowFit fit = fitWindow(usableArea(display), frame_, scale_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w != fit.width * scale_ || h != fit.height * scale_) {
        // The screen follows once the window has the size (followWindowSize).
        limitSize(fit.width, fit.height);
        SDL_SetWindowSize(window_.get(), fit.width * scale_, fit.height * scale_);
    }
    SDL_SetWindowPosition(window_.get(), fit.x, fit.y);
}

DisplayArea SdlDriver::usableArea(int display) const {
    SDL_Rect r{0, 0, kFitMaxWidth, kFitMaxHeight};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
    return {r.x, r.y, r.w, r.h};
}

void SdlDriver::limitSize(int width, int height) {
    SDL_SetWindowMinimumSize(window_.get(), std::min(kFitMinWidth, width) * scale_,
                             std::min(kFitMinHeight, height) * scale_);
}

void SdlDriver::present(const Surface& screen, const Rect& dirty) {
    if (!window_) return;
    if (!shown_) show();
    SDL_Surface* target = SDL_GetWindowSurface(window_.get());
    if (!target) return;
    // The window may already be another size than the screen the layer
    // composed (a resize it hasn't heard of yet): draw what fits.
    const Rect area = dirty.intersect(screen.bounds()).intersect({0, 0, target->w / scale_, target->h / scale_});
    if (area.empty()) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;

    const SDL_PixelFormat* f = target->format;
    const bool sameLayout =
        f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 && f->Bmask == 0x000000FF;
    auto* base = static_cast<uint8_t*>(target->pixels);
    for (int y = area.top; y < area.bottom; ++y) {
        const Color* src = screen.row(y) + area.left;
        for (int sy = 0; sy < scale_; ++sy) {
            uint8_t* line = base + size_t(y * scale_ + sy) * size_t(target->pitch);
            if (sameLayout) {
                auto* dst = reinterpret_cast<uint32_t*>(line) + area.left * scale_;
                for (int x = 0; x < area.width(); ++x) {
                    // Alpha, where the surface has any, is opaque.
                    const uint32_t c = src[x] | f->Amask;
                    for (int sx = 0; sx < scale_; ++sx) *dst++ = c;
                }
            } else {
                const int bpp = f->BytesPerPixel;
                uint8_t* dst = line + size_t(area.left * scale_ * bpp);
                for (int x = 0; x < area.width(); ++x) {
                    const Color c = src[x];
                    const uint32_t p = SDL_MapRGB(f, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
                    for (int sx = 0; sx < scale_; ++sx, dst += bpp) std::memcpy(dst, &p, size_t(bpp));
                }
            }
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    const SDL_Rect r{area.left * scale_, area.top * scale_, area.width() * scale_, area.height() * scale_};
    SDL_UpdateWindowSurfaceRects(window_.get(), &r, 1);
    if (trace_.on()) trace_.present(r.x, r.y, r.w, r.h, false);
}

void SdlDriver::setTitle(const std::string& utf8) {
    title_ = utf8;
    if (window_) SDL_SetWindowTitle(window_.get(), title_.c_str());
    if (trace_.on()) trace_.title(title_);
}

void SdlDriver::setIcon(const Surface& icon, const Surface& mask) {
    icon_ = icon;
    iconMask_ = mask;
    applyIcon();
}

void SdlDriver::applyIcon() {
    if (!window_ || icon_.empty()) return;
    std::vector<uint32_t> argb(icon_.data().size());
    const bool masked = iconMask_.width() == icon_.width() && iconMask_.height() == icon_.height();
    for (size_t i = 0; i < argb.size(); ++i) {
        const bool transparent = masked && (iconMask_.data()[i] & 0xFFFFFF) != 0;
        argb[i] = transparent ? 0u : (icon_.data()[i] | 0xFF000000u);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon_.width(), icon_.height(), 32,
                                                        icon_.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window_.get(), s);  // SDL copies the pixels
    SDL_FreeSurface(s);
}

void SdlDriver::raise() {
    if (!window_) return;
    if (!shown_) show();
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    // Raising asks a window manager for the focus; where none runs, nothing
    // else would give the keyboard to the window the user just chose.
    SDL_SetWindowInputFocus(window_.get());
}

void SdlDriver::beep() { beeper_.beep(); }

uint32_t SdlDriver::now() { return uint32_t(SDL_GetTicks64()); }

void SdlDriver::setClipboardText(const std::string& utf8) {
    if (!window_) return;
    if (x11Clipboard_)
        x11Clipboard_->setText(utf8);
    else
        SDL_SetClipboardText(utf8.c_str());
}

std::optional<std::string> SdlDriver::clipboardText() {
    if (!window_) return std::nullopt;
    if (x11Clipboard_)
        if (auto own = x11Clipboard_->ownText()) return own;
    // Another client's: SDL asks it.
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string s = text;
    SDL_free(text);
    return s;
}

void SdlDriver::requestRaise() {
    raisePending_ = true;
    if (const uint32_t type = wakeEventType_; type != 0) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
}

int SdlDriver::toScreen(int windowCoordinate) const { return floorDiv(windowCoordinate, scale_); }

bool SdlDriver::followWindowSize(InputEvent& event) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    w = std::max(w / scale_, 1);
    h = std::max(h / scale_, 1);
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    event.kind = InputKind::Resize;
    event.width = w;
    event.height = h;
    return true;
}

bool SdlDriver::translate(const SDL_Event& e, InputEvent& event) {
    event = InputEvent{};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            lastKeyMod_ = e.key.keysym.mod;
            event.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
            event.vk = virtualKey(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
            event.modifiers = modifierBits(e.key.keysym.mod);
            return event.vk != 0;
        case SDL_TEXTINPUT:
            // The text follows its key in the queue, so the modifiers of that
            // key tell whether Alt was down when it was typed.
            if (e.text.text[0] == '\0') return false;
            // Ctrl+letter is a command, not typing: the layer makes its
            // control character from the key.
            if (ctrlHeld(lastKeyMod_)) return false;
            if (altHeld(lastKeyMod_)) {
                // With Alt a key is a mnemonic. Letters and digits are known
                // from the key itself; other characters ("?" of "&?") only
                // from what the layout makes of the key, so they come along.
                const unsigned char c = static_cast<unsigned char>(e.text.text[0]);
                if (e.text.text[1] == '\0' && c < 0x80 && std::isalnum(c)) return false;
                event.modifiers = ModAlt;
            }
            event.kind = InputKind::Text;
            event.text = e.text.text;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                event.button = ButtonLeft;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                event.button = ButtonRight;
            } else {
                return false;
            }
            event.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
            event.x = toScreen(e.button.x);
            event.y = toScreen(e.button.y);
            event.modifiers = modifierBits(uint16_t(SDL_GetModState()));
            return true;
        case SDL_MOUSEMOTION:
            event.kind = InputKind::MouseMove;
            event.x = toScreen(e.motion.x);
            event.y = toScreen(e.motion.y);
            event.modifiers = modifierBits(uint16_t(SDL_GetModState()));
            return true;
        case SDL_MOUSEWHEEL: {
            // Whole notches, away from the user positive, in the sense the
            // desktop gives them (a "natural scrolling" setting has turned
            // them already); at the mouse's position. A sideways turn is none.
            const int notches = e.wheel.y;
            if (notches == 0) return false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            event.kind = InputKind::MouseWheel;
            event.x = toScreen(x);
            event.y = toScreen(y);
            event.wheel = notches * kWheelNotch;
            event.modifiers = modifierBits(uint16_t(SDL_GetModState()));
            return true;
        }
        case SDL_QUIT: event.kind = InputKind::Close; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: event.kind = InputKind::Close; return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window surface still holds the last screen.
                    if (SDL_Surface* s = SDL_GetWindowSurface(window_.get())) {
                        SDL_UpdateWindowSurface(window_.get());
                        if (trace_.on()) trace_.present(0, 0, s->w, s->h, true);
                    }
                    event.kind = InputKind::Expose;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED: return followWindowSize(event);
                case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = InputKind::AppDeactivate; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = InputKind::AppActivate; return true;
                default: return false;
            }
        default:
            if (e.type == wakeEventType_ && raisePending_.exchange(false)) {
                event.kind = InputKind::Raise;
                return true;
            }
            return false;
    }
}

bool SdlDriver::nextEvent(InputEvent& event, uint32_t timeoutMs) {
    if (!window_) return false;
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        if (raisePending_.exchange(false)) {
            event = InputEvent{};
            event.kind = InputKind::Raise;
            return true;
        }
        SDL_Event e;
        int got = 0;
        if (timeoutMs == UINT32_MAX) {
            got = SDL_WaitEvent(&e);
        } else {
            const uint64_t elapsed = SDL_GetTicks64() - start;
            // Past the time-out, only what is already queued is looked at.
            got = elapsed >= timeoutMs
                      ? SDL_PollEvent(&e)
                      : SDL_WaitEventTimeout(&e, int(std::min<uint64_t>(timeoutMs - elapsed, INT_MAX)));
        }
        if (!got) return false;
        if (trace_.on()) trace_.event(e);
        if (translate(e, event)) return true;
    }
}

}  // namespace win16
