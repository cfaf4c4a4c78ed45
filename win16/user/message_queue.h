// The program's message queue: posted messages, the quit request, and the
// messages Windows makes up only when nothing else is waiting (WM_PAINT for
// an invalid window, then WM_TIMER for a timer that is due).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "win16/user.h"

namespace win16 {

class MessageQueue {
public:
    // Queues a message stamped with the time and the cursor position.
    void post(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void postQuit(int code);
    // The posted messages, oldest first (the quit request is not one).
    const std::deque<MSG>& posted() const { return posted_; }
    // A posted message or the quit request waits: these come before input.
    bool waiting() const { return !posted_.empty() || quitPending_; }
    // Forgets every posted message and the quit request: the end of a task.
    void clear();

    // The next message as GetMessage and PeekMessage take it, without
    // looking at the driver's input: posted messages, then WM_QUIT, then
    // WM_PAINT, then WM_TIMER. False when there is none.
    bool next(MSG& m, bool remove);

    // A timer of window h (0 for none) that fires every ms milliseconds.
    // The same window and id replace the timer; returns the id, 0 when it
    // can't be set.
    UINT setTimer(HWND h, UINT id, UINT ms, TIMERPROC proc);
    bool killTimer(HWND h, UINT id);
    // The procedure a timer was set with, or null.
    TIMERPROC timerProc(HWND h, UINT id) const;
    // The layer's own timer (the caret's blink): action runs when it is due,
    // in place of a message. key tells the layer's timers apart.
    void setSystemTimer(int key, UINT ms, std::function<void()> action);
    void killSystemTimer(int key);
    // Milliseconds until the next timer is due (0: one is due now), or
    // UINT32_MAX when there is no timer.
    uint32_t untilNextTimer() const;
    // A destroyed window's timers go with it.
    void forget(HWND h);

    // What GetMessageTime and GetMessagePos give: the last message taken.
    DWORD lastTime() const { return lastTime_; }
    POINT lastPos() const { return lastPos_; }

private:
    struct Timer {
        HWND window = 0;
        UINT id = 0;
        int systemKey = -1;  // >= 0: the layer's own timer
        uint32_t interval = 0;
        uint32_t due = 0;
        TIMERPROC proc = nullptr;
        std::function<void()> action;
    };
    Timer* findTimer(HWND h, UINT id, int systemKey);
    void addTimer(Timer t);
    // Runs the layer's timers that are due and makes the WM_TIMER of the
    // first application timer that is; one message however many times it
    // expired meanwhile.
    bool dueTimer(MSG& m, bool remove);
    void taken(const MSG& m);

    std::deque<MSG> posted_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::vector<Timer> timers_;
    UINT nextTimerId_ = 1;
    DWORD lastTime_ = 0;
    POINT lastPos_{};
};

}  // namespace win16
