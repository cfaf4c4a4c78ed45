// The help window: one, not modal, beside the window that asked for help.
// A list of the file's topics at its top, the topic's text below it with a
// scroll bar; it can be moved, sized and closed as any window.
#pragma once

#include <string>

#include "win16/user.h"

namespace win16 {

// Shows the topic of context in the help file at path (opening the window
// beside asker, or switching the one that is open), without taking the
// activation from asker.
void showHelp(const std::string& path, unsigned long context, HWND asker);
// Closes the help window, if one is open.
void closeHelp();
// The help window, or 0.
HWND helpWindow();

}  // namespace win16
