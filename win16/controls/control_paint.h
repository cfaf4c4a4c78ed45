// Painting helpers shared by the button and static controls.
#pragma once

#include <string_view>

#include "win16/gdi/canvas.h"
#include "win16/gdi/objects.h"
#include "win16/user.h"

namespace win16 {

inline Color sysColor(int index) { return toColor(GetSysColor(index)); }

// Handles WM_PAINT: runs paint(canvas, clientRect) between BeginPaint and
// EndPaint, with font selected (0: the context's own, the dialog font). The
// canvas is clipped to the update region.
template <class Paint>
void paintClient(HWND hwnd, Paint&& paint, HFONT font = 0) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        if (font) SelectObject(dc, font);
        Canvas canvas(dc);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (canvas.valid()) paint(canvas, Rect{rc.left, rc.top, rc.right, rc.bottom});
    }
    EndPaint(hwnd, &ps);
}

// WM_SETFONT or WM_GETFONT for a control that draws in the font it was given
// (0: the dialog font), kept in font.
inline LRESULT fontMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HFONT& font) {
    if (msg == WM_GETFONT) return LRESULT(font);
    font = HFONT(wParam);
    if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Where one line of text lands when drawn with DT_SINGLELINE | DT_VCENTER and
// the horizontal alignment of format (DT_LEFT, DT_CENTER, DT_RIGHT) in box:
// the extent of its characters without the "&" markers.
Rect singleLineExtent(const Canvas& canvas, std::string_view cp1252, const Rect& box, unsigned format);

}  // namespace win16
