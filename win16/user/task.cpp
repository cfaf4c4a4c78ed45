#include "win16/user/task.h"

#include "win16/user/internal.h"

namespace win16 {

void endTask() {
    // Top-level windows go from the topmost down; owned ones go with their owner.
    for (;;) {
        HWND next = 0;
        for (HWND h : user().windows().zorder())
            if (Window* w = win(h); w && !w->remote) {
                next = h;
                break;
            }
        if (!next) break;
        DestroyWindow(next);
    }
    user().queue().clear();
}

}  // namespace win16
