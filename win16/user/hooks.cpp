/*
 * Keeps the installed filters in one list and runs them newest first. CallMsgFilter starts only
 * the newest; an older one gets its turn when a running filter passes its own handle to
 * CallNextHookEx. Handles count up from 1, which leaves 0 to mean no filter.
 */
#include "win16/user/hooks.h"

#include <algorithm>

#include "win16/user/internal.h"

namespace win16 {

HHOOK Hooks::add(int kind, HOOKPROC proc) {
    if (!proc) return 0;
    hooks_.push_back({next_, kind, proc});
    return next_++;
}

bool Hooks::remove(HHOOK h) {
    const auto it = std::find_if(hooks_.begin(), hooks_.end(), [h](const Hook& k) { return k.handle == h; });
    if (it == hooks_.end()) return false;
    hooks_.erase(it);
    return true;
}

HHOOK Hooks::first(int kind) const {
    for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it)
        if (it->kind == kind) return it->handle;
    return 0;
}

// With handles 1, 2 and 3 of one kind, 3 leads to 2, and 1 leads to 0.
HHOOK Hooks::after(HHOOK h) const {
    const auto it = std::find_if(hooks_.rbegin(), hooks_.rend(), [h](const Hook& k) { return k.handle == h; });
    if (it == hooks_.rend()) return 0;
    for (auto older = std::next(it); older != hooks_.rend(); ++older)
        if (older->kind == it->kind) return older->handle;
    return 0;
}

LRESULT Hooks::call(HHOOK h, int code, WPARAM wp, LPARAM lp) const {
    for (const Hook& k : hooks_)
        if (k.handle == h) return k.proc(code, wp, lp);
    return 0;
}

}  // namespace win16

using namespace win16;

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, HTASK) {
    // Only the message filter: the layer has no other hook to offer.
    return kind == WH_MSGFILTER ? user().hooks().add(kind, proc) : 0;
}

BOOL UnhookWindowsHookEx(HHOOK h) { return user().hooks().remove(h) ? TRUE : FALSE; }

LRESULT CallNextHookEx(HHOOK h, int code, WPARAM wp, LPARAM lp) {
    // A filter that has already unhooked itself gets 0, as its place in the list is gone.
    const HHOOK next = user().hooks().after(h);
    return next ? user().hooks().call(next, code, wp, lp) : 0;
}

BOOL CallMsgFilter(MSG FAR* m, int code) {
    const HHOOK first = user().hooks().first(WH_MSGFILTER);
    if (!first || !m) return FALSE;
    // The filter reads the message through a far pointer, as in Windows.
    const LONG far = FarPtr(m);
    const LRESULT taken = user().hooks().call(first, code, 0, far);
    return taken ? TRUE : FALSE;
}
