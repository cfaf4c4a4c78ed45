// The display driver for tests and the script runner: the composed screen in
// memory, a virtual clock, and input pushed by the caller. Everything the
// program asks of the machine (beeps, titles, the clipboard) is kept to look at.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "win16/drivers/driver.h"

namespace win16 {

class HeadlessDriver final : public Driver {
public:
    explicit HeadlessDriver(int width = 1024, int height = 768);

    bool open(std::string& error) override;
    int width() const override { return screen_.width(); }
    int height() const override { return screen_.height(); }
    void present(const Surface& screen, const Rect& dirty) override;
    void setTitle(const std::string& utf8) override { title_ = utf8; }
    void setIcon(const Surface& icon, const Surface&) override { icon_ = icon; }
    void raise() override {}
    void beep() override { ++beepCount_; }
    // Takes a queued event. With none queued and a time-out other than 0,
    // the idle handler runs (it may push events, or advance the clock) for
    // as long as it returns true, the queue stays empty and the clock has
    // not reached the time-out; without a handler, or once it returns false,
    // the input is exhausted.
    bool nextEvent(InputEvent& event, uint32_t timeoutMs) override;
    bool inputExhausted() const override { return exhausted_; }
    // The virtual clock; each reading by the program moves it on by 1 ms, so
    // that a loop waiting for a time always gets there.
    uint32_t tickCount() override { return clock_++; }
    uint32_t now() override { return clock_; }
    void setClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    std::optional<std::string> clipboardText() override { return clipboard_; }
    void requestRaise() override;

    // --- for the test or script driving the program ---
    void pushEvent(const InputEvent& event) { queue_.push_back(event); }
    size_t pendingEvents() const { return queue_.size(); }
    void setIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }
    void advanceClock(uint32_t ms) { clock_ += ms; }  // wraps, as GetTickCount does
    void setClock(uint32_t value) { clock_ = value; }
    uint32_t clock() const { return clock_; }  // reads without moving it
    // Changes the screen size as a user resizing the window would: the
    // screen keeps what still fits and a Resize event is queued.
    void resizeScreen(int width, int height);

    const Surface& screen() const { return screen_; }
    const Surface& icon() const { return icon_; }
    const std::string& title() const { return title_; }
    int beepCount() const { return beepCount_; }
    int presentCount() const { return presentCount_; }

private:
    Surface screen_;
    Surface icon_;
    std::deque<InputEvent> queue_;
    std::function<bool()> idle_;
    uint32_t clock_ = 0;
    std::string title_;
    std::optional<std::string> clipboard_;
    bool exhausted_ = false;
    int beepCount_ = 0;
    int presentCount_ = 0;
};

}  // namespace win16
