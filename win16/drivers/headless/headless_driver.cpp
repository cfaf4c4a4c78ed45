/*
 * Feeds pushed events, raise requests and screen resizes through one queue, and runs an idle
 * handler while a wait finds that queue empty. Waits are measured on clock_ alone, so no real time
 * passes in them.
 */
#include "win16/drivers/headless/headless_driver.h"

namespace win16 {

HeadlessDriver::HeadlessDriver(int width, int height) : screen_(width, height) {}

bool HeadlessDriver::open(std::string&) { return true; }

void HeadlessDriver::present(const Surface& screen, const Rect& dirty) {
    ++presentCount_;
    const Rect r = dirty.intersect(screen.bounds());
    screen_.blit(screen, r, {r.left, r.top}, screen_.bounds());
}

bool HeadlessDriver::nextEvent(InputEvent& event, uint32_t timeoutMs) {
    const uint32_t start = clock_;
    exhausted_ = false;
    // Unsigned subtraction stays right across the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    auto timedOut = [&] { return timeoutMs != UINT32_MAX && clock_ - start >= timeoutMs; };
    while (queue_.empty()) {
        if (timedOut()) return false;
        if (!idle_ || !idle_()) {
            // An event the handler queued before returning false is still delivered; only an empty
            // queue counts as exhausted.
            if (queue_.empty()) {
                exhausted_ = true;
                return false;
            }
            break;
        }
    }
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void HeadlessDriver::requestRaise() {
    InputEvent raise;
    raise.kind = InputKind::Raise;
    queue_.push_back(raise);
}

void HeadlessDriver::resizeScreen(int width, int height) {
    Surface resized(width, height);
    resized.blit(screen_, screen_.bounds(), {0, 0}, resized.bounds());
    screen_ = std::move(resized);
    InputEvent e;
    e.kind = InputKind::Resize;
    e.width = screen_.width();
    e.height = screen_.height();
    queue_.push_back(e);
}

}  // namespace win16
