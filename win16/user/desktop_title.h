// What the desktop (its task bar, its window list) calls the program: the
// active window's caption. A message box is no window of its own to the
// user but a question of the window it was asked for, and its caption
// ("Cuffia A", "Errore") names no program: the window it belongs to speaks
// for it, and where that has no caption, "Kalto - " goes before the box's.
#pragma once

#include <string>
#include <vector>

namespace win16 {

struct TitleLink {
    std::string caption;  // Windows-1252
    bool messageBox = false;
};

// chain: the active window first, then its owner, the owner's owner and so
// on; empty when no window is active.
std::string desktopTitle(const std::vector<TitleLink>& chain);

}  // namespace win16
