// A record of what the SDL driver reads and shows, for measuring how long the
// program takes to answer: when KALTO_TRACE names a file, one line is
// appended to it for each input event and each surface update, "MS WHAT",
// MS on SDL's tick clock (milliseconds since SDL started, monotonic). An
// event's line carries the event's own time stamp (whole milliseconds, when
// SDL queued it) and, after "read", when the driver took it; an update's line
// the moment the update returned. Off, each call site costs one test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

union SDL_Event;

namespace win16 {

class SdlTrace {
public:
    SdlTrace() = default;
    SdlTrace(const SdlTrace&) = delete;
    SdlTrace& operator=(const SdlTrace&) = delete;

    // Opens the file KALTO_TRACE names, if any; SDL's timer must be running.
    void open();
    bool on() const { return file_ != nullptr; }

    void event(const SDL_Event& e);
    // The window surface updated, x y w h in window pixels; expose is true
    // for a repeat of the last screen that the window manager asked for.
    void present(int x, int y, int w, int h, bool expose);
    void title(const std::string& utf8);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    double nowMs() const;

    std::unique_ptr<std::FILE, Closer> file_;
    uint64_t counterAtZero_ = 0;  // the performance counter when SDL's ticks were 0
    double counterPerMs_ = 1;
};

}  // namespace win16
