// GDI objects and device contexts as the layer keeps them.
#pragma once

#include "win16/gdi.h"
#include "win16/gdi/mapping.h"
#include "win16/gdi/surface.h"

namespace win16 {

class Font;

struct Pen {
    int style = PS_SOLID;
    int width = 1;  // pixels; 0 draws as 1
    Color color = 0;
};

struct Brush {
    bool hollow = false;  // NULL_BRUSH: fills nothing
    int hatch = -1;       // an HS_ value, or -1 for a solid brush
    Color color = 0;      // the brush's colour, or its hatch lines'
};

struct GdiObject {
    enum class Kind { Bitmap, Brush, Font, Pen };
    Kind kind = Kind::Bitmap;
    Surface bitmap;              // Kind::Bitmap
    int bitsPixel = 4;           // as the BMP file had it, reported by GetObject
    Brush brush;                 // Kind::Brush
    Pen pen;                     // Kind::Pen
    const Font* font = nullptr;  // Kind::Font: one of the layer's faces, which outlive every object
    bool stock = false;          // stock objects and system colour brushes are never deleted
    int selectedInto = 0;        // number of DCs holding it: such an object is not deleted
};

struct DeviceContext {
    // Window DCs: the window drawn into and the pixels of its top-level
    // window, which USER hands over when it makes the DC.
    HWND window = 0;
    Surface* target = nullptr;
    bool memory = false;  // memory DCs draw into their selected bitmap
    HBITMAP bitmap = 0;   // memory DCs: the selected bitmap (0: the 1x1 default)
    Point origin;         // client origin in the target surface
    Rect clip;            // target surface coordinates
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    // 0 until a font is selected: the dialog font, what every control of
    // the layer draws with unless told otherwise (WM_SETFONT).
    HFONT font = 0;
    // 0 until selected: BLACK_PEN and WHITE_BRUSH, as a new context has them.
    HPEN pen = 0;
    HBRUSH brush = 0;
    Point position;  // the current position, logical coordinates
    UINT textAlign = TA_LEFT | TA_TOP;
    Mapping mapping;
};

inline Color toColor(COLORREF c) { return rgb(uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF)); }
inline COLORREF toColorRef(Color c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace win16
