// Pens and brushes made, the stock objects, and what a context has selected.
#include "win16/gdi/objects.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"

using namespace win16;

namespace {

HBRUSH addBrush(const Brush& b) {
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Brush;
    o->brush = b;
    return gdiTables().add(std::move(o));
}

// Puts obj in the context's slot and counts the hold; returns what was
// there, or the stock object a new context starts with.
HGDIOBJ exchangeHeld(HGDIOBJ& slot, HGDIOBJ obj, int initialStock) {
    HGDIOBJ previous = slot ? slot : gdiTables().stockObject(initialStock);
    if (GdiObject* p = gdiTables().object(slot)) --p->selectedInto;
    slot = obj;
    ++gdiTables().object(obj)->selectedInto;
    return previous;
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF c) {
    if (style < PS_SOLID || style > PS_NULL) return 0;
    auto o = std::make_unique<GdiObject>();
    o->kind = GdiObject::Kind::Pen;
    // Width 0 is the thinnest the device has: one pixel. Widths are 16-bit
    // numbers in Win16.
    o->pen = Pen{style, std::max(1, std::abs(std::clamp(width, -32767, 32767))), toColor(c)};
    return gdiTables().add(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF c) { return addBrush(Brush{false, -1, toColor(c)}); }

HBRUSH CreateHatchBrush(int style, COLORREF c) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
    return addBrush(Brush{false, style, toColor(c)});
}

HGDIOBJ GetStockObject(int index) {
    if (index == SYSTEM_FONT) return gdiTables().stockFont(gdi().systemFont());
    return gdiTables().stockObject(index);
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
    DeviceContext* dc = gdiTables().dc(h);
    GdiObject* o = gdiTables().object(obj);
    if (!dc || !o) return 0;
    switch (o->kind) {
        case GdiObject::Kind::Font: {
            HFONT previous = dc->font ? dc->font : gdiTables().stockFont(gdi().font());
            dc->font = obj;
            return previous;
        }
        case GdiObject::Kind::Pen: return exchangeHeld(dc->pen, obj, BLACK_PEN);
        case GdiObject::Kind::Brush: return exchangeHeld(dc->brush, obj, WHITE_BRUSH);
        case GdiObject::Kind::Bitmap: break;
    }
    if (!dc->memory) return 0;
    HBITMAP previous = dc->bitmap;
    if (GdiObject* p = gdiTables().bitmap(previous)) --p->selectedInto;
    dc->bitmap = obj;
    ++o->selectedInto;
    dc->clip = o->bitmap.bounds();
    // A memory context starts with no bitmap of its own; give back a handle
    // that selects "nothing" again.
    if (!previous) return gdiTables().stockBitmap();
    return previous;
}

BOOL DeleteObject(HGDIOBJ h) { return gdiTables().remove(h) ? TRUE : FALSE; }
