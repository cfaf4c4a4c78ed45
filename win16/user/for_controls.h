// What the built-in controls see of USER beyond the Win16 API: the window
// behind a handle (for their own state and style bits) and the private
// message the dialog manager sends them.
#pragma once

#include <memory>

#include "win16/user/window.h"

namespace win16 {

// A radio button reached by an arrow key, or a control's mnemonic: the
// control acts as if clicked.
constexpr UINT kMsgKeyboardClick = 0x0390;

Window* windowOf(HWND h);

// The lines a WM_MOUSEWHEEL scrolls: three a notch, positive toward the end
// (the wheel turned toward the user).
constexpr int kWheelLinesPerNotch = 3;
inline int wheelLines(WPARAM wp) { return -int(int16_t(wp)) * kWheelLinesPerNotch / WHEEL_DELTA; }

// A control keeps its own State in its window: made at WM_NCCREATE, found
// again from the handle (null once the window is gone).
template <class State>
void makeControlState(HWND h) {
    if (Window* w = windowOf(h)) w->control = std::make_unique<State>();
}
template <class State>
State* controlState(HWND h) {
    Window* w = windowOf(h);
    return w ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

// Registers a class every program finds (a control, the dialog).
void registerBuiltInClass(const char* name, UINT style, WNDPROC_T proc, HBRUSH background);

}  // namespace win16
