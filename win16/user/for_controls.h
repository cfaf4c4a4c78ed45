// What the built-in controls see of USER beyond the Win16 API: the window
// behind a handle (for their own state and style bits) and the private
// message the dialog manager sends them.
#pragma once

#include "win16/user/window.h"

namespace win16 {

// A radio button reached by an arrow key, or a control's mnemonic: the
// control acts as if clicked.
constexpr UINT kMsgKeyboardClick = 0x0390;

Window* windowOf(HWND h);

// Registers a class every program finds (a control, the dialog).
void registerBuiltInClass(const char* name, UINT style, WNDPROC_T proc, HBRUSH background);

}  // namespace win16
