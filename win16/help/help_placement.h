// Where the help window opens: beside the window that asked for help, which
// it never covers, so that the step and its explanation are read together.
#pragma once

#include "win16/gdi/surface.h"

namespace win16 {

inline constexpr int kHelpWidth = 380;
inline constexpr int kHelpHeight = 440;
// Narrower than this a topic's lines hold too few words to be read.
inline constexpr int kHelpMinWidth = 240;

// The help window's rectangle on a screen for a window asker, tried in turn:
//   1. to asker's right at its full width, else to its left;
//   2. narrower, down to kHelpMinWidth, on the side with more room;
//   3. at kHelpMinWidth on that side, running past the screen's edge, where
//      enough of it shows to be read and dragged in;
//   4. below or above asker, where a useful height fits;
//   5. where asker fills the whole screen, over it at the screen's right
//      edge: the help was asked for and must be readable; asker keeps the
//      keyboard, and the help can be moved or closed.
Rect placeHelpWindow(const Rect& screen, const Rect& asker);

}  // namespace win16
