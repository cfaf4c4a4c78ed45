// What the parts of USER share: the parts themselves, and the helpers of
// geometry, visibility and invalidation that they all use.
#pragma once

#include "win16/drivers/driver.h"
#include "win16/gdi/gdi_level.h"
#include "win16/kernel/kernel_level.h"
#include "win16/user/caret.h"
#include "win16/user/focus.h"
#include "win16/user/for_controls.h"
#include "win16/user/hooks.h"
#include "win16/user/input.h"
#include "win16/user/menu.h"
#include "win16/user/message_queue.h"
#include "win16/user/screen.h"
#include "win16/user/user_level.h"
#include "win16/user/window_tree.h"

namespace win16 {

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame and caption that a top-level window's style gives it.
Insets frameInsets(DWORD style);
constexpr int kCaptionHeight = 18;  // the caption bar, without frame and separator lines

inline Window* win(HWND h) { return user().windows().get(h); }
Window& topLevel(Window& w);
HWND topLevelOf(HWND h);
bool isVisible(const Window& w);  // itself and every ancestor
bool isEnabled(const Window& w);
// The client rectangle in the coordinates of the top-level window's surface.
Rect clientInSurface(const Window& w);
// The client area in surface coordinates, cut by every ancestor's client area.
Rect visibleClient(const Window& w);
// The client area's top-left corner on the screen.
Point clientOriginOnScreen(const Window& w);
Rect windowOnScreen(const Window& w);

// Marks part of a client area (client coordinates; null: all of it) invalid,
// together with the parts of the children beneath it.
void invalidateClient(Window& w, const Rect* rc, bool erase);
void invalidateWhole(Window& w);  // frame and client
// The window and every window inside it, frames and clients: a top-level
// window's pixels were made anew.
void invalidateTree(Window& w);
// Part of the screen (screen coordinates) must be composed again.
inline void screenChanged(const Rect& r) { user().screen().changed(r); }
// The next window to paint, parents before children (their frames are drawn
// on the way), or 0 when nothing is invalid.
HWND windowToPaint();

LRESULT sendMsg(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void updateTitle();
void destroyTree(HWND h);
void drawFrame(Window& w);
// The system-menu box of a top-level window, on the screen (empty without one).
Rect sysMenuBoxOnScreen(const Window& w);
// Hit test of a top-level window at a screen point.
int hitTestFrame(const Window& w, Point screen);
// Where a mouse event at a screen point goes: the top-level window under it.
HWND topLevelAt(Point screen);
HWND childAt(HWND top, Point screen);

}  // namespace win16
