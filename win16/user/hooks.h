// The message filters a program sets with SetWindowsHookEx(WH_MSGFILTER):
// each sees the messages of the layer's own loops (a modal dialog's) before
// they are handled, and may take one for itself (the F1 key of a dialog,
// say, which no dialog answers on its own).
#pragma once

#include <vector>

#include "win16/user.h"

namespace win16 {

class Hooks {
public:
    HHOOK add(int kind, HOOKPROC proc);
    bool remove(HHOOK h);
    // The newest filter of kind, or the one set before after (0: none).
    HHOOK first(int kind) const;
    HHOOK after(HHOOK h) const;
    // Calls filter h; 0 when there is no such filter.
    LRESULT call(HHOOK h, int code, WPARAM wp, LPARAM lp) const;

private:
    struct Hook {
        HHOOK handle;
        int kind;
        HOOKPROC proc;
    };
    std::vector<Hook> hooks_;  // oldest first
    HHOOK next_ = 1;
};

}  // namespace win16
