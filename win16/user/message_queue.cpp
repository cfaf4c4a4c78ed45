/*
 * Hands out messages one at a time: posted ones first, in their order, then a pending quit, a
 * window to paint and a due timer, these last three made up at the moment they are asked for.
 * Program timers and the layer's own share one table, where a negative systemKey marks the
 * program's; theirs become WM_TIMER, while the others run an action inside the queue. The API
 * functions at the end work on the one queue that user() holds.
 */
#include "win16/user/message_queue.h"

#include <algorithm>

#include "win16/user/internal.h"

namespace win16 {
namespace {

uint32_t now() { return user().driver().now(); }

// Whether the unsigned clock has reached due, across a wrap of the counter.
bool reached(uint32_t clock, uint32_t due) { return int32_t(clock - due) >= 0; }

}  // namespace

// The time and cursor position are those of the posting, however late the message is read.
void MessageQueue::post(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m{};
    m.hwnd = h;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = now();
    const Point cursor = user().input().cursor();
    m.pt = {cursor.x, cursor.y};
    posted_.push_back(m);
}

// Quit is a flag, not a queued message, so whatever is posted, even afterwards, is still read
// before WM_QUIT. A second call only replaces the code.
void MessageQueue::postQuit(int code) {
    quitPending_ = true;
    quitCode_ = code;
}

void MessageQueue::clear() {
    posted_.clear();
    quitPending_ = false;
}

void MessageQueue::taken(const MSG& m) {
    lastTime_ = m.time;
    lastPos_ = m.pt;
}

bool MessageQueue::next(MSG& m, bool remove) {
    if (!posted_.empty()) {
        m = posted_.front();
        if (remove) posted_.pop_front();
        taken(m);
        return true;
    }
    const Point cursor = user().input().cursor();
    auto madeUp = [&](HWND h, UINT msg) {
        m = MSG{};
        m.hwnd = h;
        m.message = msg;
        m.time = now();
        m.pt = {cursor.x, cursor.y};
    };
    if (quitPending_) {
        madeUp(0, WM_QUIT);
        m.wParam = WPARAM(quitCode_);
        if (remove) quitPending_ = false;
        taken(m);
        return true;
    }
    if (HWND p = windowToPaint()) {
        // remove has no effect here: the paint request lasts as long as windowToPaint() reports
        // the window.
        madeUp(p, WM_PAINT);
        taken(m);
        return true;
    }
    return dueTimer(m, remove);
}

// Runs the layer's due actions even when it then returns false or remove is false.
bool MessageQueue::dueTimer(MSG& m, bool remove) {
    if (timers_.empty()) return false;
    const uint32_t clock = now();
    // The layer's own timers act at once; an action may set or kill timers.
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].systemKey < 0 || !reached(clock, timers_[i].due)) continue;
        // Counted from now, not from the missed time: due at 100 with interval 50 and reached at
        // 180, it is next due at 230, and the tick of 150 is dropped.
        timers_[i].due = clock + timers_[i].interval;
        // A copy, as the action may kill or replace the very timer that holds it.
        std::function<void()> action = timers_[i].action;
        action();
    }
    for (Timer& t : timers_) {
        if (t.systemKey >= 0 || !reached(clock, t.due)) continue;
        m = MSG{};
        m.hwnd = t.window;
        m.message = WM_TIMER;
        m.wParam = t.id;
        // Only tells that there is a procedure; timerProc() finds it by window and id.
        m.lParam = t.proc ? 1 : 0;
        m.time = clock;
        const Point cursor = user().input().cursor();
        m.pt = {cursor.x, cursor.y};
        // Without remove the timer stays due, so the next call finds it again.
        if (remove) t.due = clock + t.interval;
        taken(m);
        return true;
    }
    return false;
}

MessageQueue::Timer* MessageQueue::findTimer(HWND h, UINT id, int systemKey) {
    for (Timer& t : timers_)
        if (t.window == h && t.id == id && t.systemKey == systemKey) return &t;
    return nullptr;
}

// Setting a timer that exists replaces it and starts its interval afresh.
void MessageQueue::addTimer(Timer t) {
    t.due = now() + t.interval;
    if (Timer* old = findTimer(t.window, t.id, t.systemKey))
        *old = std::move(t);
    else
        timers_.push_back(std::move(t));
}

UINT MessageQueue::setTimer(HWND h, UINT id, UINT ms, TIMERPROC proc) {
    if (h && !win(h)) return 0;
    // A timer without a window gets an id of its own.
    if (!h) {
        // Passes over 0 and the ids that windowless timers still hold.
        do id = nextTimerId_++;
        while (id == 0 || findTimer(0, id, -1));
    }
    Timer t;
    t.window = h;
    t.id = id;
    // Windows never fires a timer faster than its clock ticks.
    t.interval = std::max<uint32_t>(ms, 1);
    t.proc = proc;
    addTimer(std::move(t));
    // 0 means failure, so a window's timer with id 0 reports 1, though it stays stored under 0.
    return id ? id : 1;
}

bool MessageQueue::killTimer(HWND h, UINT id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.systemKey < 0 && t.window == h && t.id == id; }) > 0;
}

TIMERPROC MessageQueue::timerProc(HWND h, UINT id) const {
    for (const Timer& t : timers_)
        if (t.systemKey < 0 && t.window == h && t.id == id) return t.proc;
    return nullptr;
}

void MessageQueue::setSystemTimer(int key, UINT ms, std::function<void()> action) {
    Timer t;
    t.systemKey = key;
    t.interval = std::max<uint32_t>(ms, 1);
    t.action = std::move(action);
    addTimer(std::move(t));
}

void MessageQueue::killSystemTimer(int key) {
    std::erase_if(timers_, [&](const Timer& t) { return t.systemKey == key; });
}

uint32_t MessageQueue::untilNextTimer() const {
    if (timers_.empty()) return UINT32_MAX;
    const uint32_t clock = now();
    uint32_t soonest = UINT32_MAX;
    // The unsigned difference holds across a wrap: clock 0xFFFFFFF0 and due 0x10 give 32.
    for (const Timer& t : timers_) soonest = std::min(soonest, reached(clock, t.due) ? 0u : t.due - clock);
    return soonest;
}

void MessageQueue::forget(HWND h) {
    // Windowless timers have window 0 and must survive, hence the test of h.
    std::erase_if(timers_, [&](const Timer& t) { return t.systemKey < 0 && t.window == h && h != 0; });
}

}  // namespace win16

using namespace win16;

BOOL PostMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (h && !win(h)) return FALSE;
    user().queue().post(h, msg, wp, lp);
    return TRUE;
}

void PostQuitMessage(int code) { user().queue().postQuit(code); }

UINT SetTimer(HWND h, UINT id, UINT ms, TIMERPROC proc) { return user().queue().setTimer(h, id, ms, proc); }

BOOL KillTimer(HWND h, UINT id) { return user().queue().killTimer(h, id) ? TRUE : FALSE; }

DWORD GetMessageTime(void) { return user().queue().lastTime(); }

DWORD GetMessagePos(void) {
    const POINT p = user().queue().lastPos();
    // x goes in the low word and y in the high one: (100, 50) gives 50 * 65536 + 100 = 3276900.
    return DWORD(MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y))));
}
