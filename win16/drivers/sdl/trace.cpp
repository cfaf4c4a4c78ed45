#include "win16/drivers/sdl/trace.h"

#include <SDL.h>

#include <cstdlib>

namespace win16 {

void SdlTrace::open() {
    const char* path = std::getenv("KALTO_TRACE");
    if (!path || !*path) return;
    file_.reset(std::fopen(path, "a"));
    if (!file_) {
        std::fprintf(stderr, "Kalto: cannot write the trace to %s\n", path);
        return;
    }
    // Each line reaches the file at once: a program that is killed keeps
    // what it wrote, and a reader sees the lines as they happen.
    std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
    // SDL's ticks are whole milliseconds of the same clock as its performance
    // counter: at the moment the ticks move on, the counter gives their zero,
    // and the trace can time updates to a fraction of a millisecond on the
    // ticks' scale. Waits at most a millisecond, once.
    counterPerMs_ = double(SDL_GetPerformanceFrequency()) / 1000.0;
    const uint64_t before = SDL_GetTicks64();
    uint64_t ticks = before;
    while ((ticks = SDL_GetTicks64()) == before) {
    }
    counterAtZero_ = SDL_GetPerformanceCounter() - uint64_t(double(ticks) * counterPerMs_);
}

double SdlTrace::nowMs() const { return double(SDL_GetPerformanceCounter() - counterAtZero_) / counterPerMs_; }

void SdlTrace::event(const SDL_Event& e) {
    const double read = nowMs();
    char what[96];
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            std::snprintf(what, sizeof what, "%s %s mod=0x%x", e.type == SDL_KEYDOWN ? "key-down" : "key-up",
                          SDL_GetKeyName(e.key.keysym.sym), unsigned(e.key.keysym.mod));
            break;
        case SDL_TEXTINPUT: std::snprintf(what, sizeof what, "text %.32s", e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            std::snprintf(what, sizeof what, "%s %d %d,%d", e.type == SDL_MOUSEBUTTONDOWN ? "button-down" : "button-up",
                          int(e.button.button), int(e.button.x), int(e.button.y));
            break;
        case SDL_MOUSEMOTION: std::snprintf(what, sizeof what, "motion %d,%d", int(e.motion.x), int(e.motion.y)); break;
        case SDL_WINDOWEVENT: std::snprintf(what, sizeof what, "window %d", int(e.window.event)); break;
        default: std::snprintf(what, sizeof what, "event 0x%x", unsigned(e.type)); break;
    }
    std::fprintf(file_.get(), "%u %s read=%.3f\n", unsigned(e.common.timestamp), what, read);
}

void SdlTrace::present(int x, int y, int w, int h, bool expose) {
    std::fprintf(file_.get(), "%.3f %s %d,%d %dx%d\n", nowMs(), expose ? "expose" : "present", x, y, w, h);
}

void SdlTrace::title(const std::string& utf8) { std::fprintf(file_.get(), "%.3f title %s\n", nowMs(), utf8.c_str()); }

}  // namespace win16
