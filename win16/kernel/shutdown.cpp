#include "win16/kernel/shutdown.h"

#include "win16/system.h"

namespace win16 {

void endTask() {
    // Top-level windows go from the topmost down; owned ones go with their owner.
    for (;;) {
        HWND next = 0;
        for (HWND h : sys().zorder)
            if (Window* w = sys().window(h); w && !w->remote) {
                next = h;
                break;
            }
        if (!next) break;
        DestroyWindow(next);
    }
    sys().posted.clear();
    sys().quitPending = false;
}

}  // namespace win16
