// Helpers shared by the parts of USER: geometry, visibility, invalidation.
#pragma once

#include "win16/system.h"

namespace win16 {

// Private messages the layer sends to its own controls.
constexpr UINT kMsgKeyboardClick = 0x0390;  // a radio button reached by an arrow key, or a mnemonic

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame and caption that a top-level window's style gives it.
Insets frameInsets(DWORD style);
constexpr int kCaptionHeight = 18;  // the caption bar, without frame and separator lines

Window* win(HWND h);
Window& topLevel(Window& w);
HWND topLevelOf(HWND h);
bool isVisible(const Window& w);  // itself and every ancestor
bool isEnabled(const Window& w);
// The client rectangle in the coordinates of the top-level window's surface.
Rect clientInSurface(const Window& w);
// The client area's top-left corner on the screen.
Point clientOriginOnScreen(const Window& w);
Rect windowOnScreen(const Window& w);

// Marks part of a client area (client coordinates; null: all of it) invalid,
// together with the parts of the children beneath it.
void invalidateClient(Window& w, const Rect* rc, bool erase);
void invalidateWhole(Window& w);  // frame and client
void screenChanged(const Rect& screenRect);
// Paints every invalid window now (parents before children); true if any.
bool paintPending();
void paintAll();
// Composes the top-level windows into the screen and presents what changed.
void composeAndPresent();

LRESULT sendMsg(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void activateWindow(HWND h);
void updateTitle();
void destroyTree(HWND h);
void drawFrame(Window& w);
// Hit test of a top-level window at a screen point.
int hitTestFrame(const Window& w, Point screen);
// Where a mouse event at a screen point goes: the top-level window under it.
HWND topLevelAt(Point screen);
HWND childAt(HWND top, Point screen);
void processInput(const InputEvent& ev);

}  // namespace win16
