// Filled shapes: Rectangle in the pen and brush, FillRect in a brush.
#include <algorithm>

#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/gdi/raster.h"

using namespace win16;

namespace {

// A logical rectangle in device pixels, its corners in order whichever way
// the mapping turns the axes.
Rect toDevice(const DeviceContext& dc, int left, int top, int right, int bottom) {
    const Point a = dc.mapping.toDevice({left, top}), b = dc.mapping.toDevice({right, bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

BOOL Rectangle(HDC h, int left, int top, int right, int bottom) {
    GdiTables& tables = gdiTables();
    DeviceContext* dc = tables.dc(h);
    if (!dc) return FALSE;
    const Rect r = toDevice(*dc, left, top, right, bottom);
    const Pen pen = tables.pen(*dc);
    Raster raster(*dc, tables.surfaceOf(*dc), pen);
    if (pen.style == PS_NULL) {
        // Without an outline Windows fills one pixel less to the right and
        // at the bottom, where the outline would have been.
        raster.fill({r.left, r.top, r.right - 1, r.bottom - 1}, tables.brush(*dc));
        return TRUE;
    }
    raster.fill({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, tables.brush(*dc));
    // The outline runs through the pixels just inside right and bottom.
    const Point corners[] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    raster.polyline(corners);
    return TRUE;
}

int FillRect(HDC h, const RECT FAR* rc, HBRUSH brush) {
    GdiTables& tables = gdiTables();
    DeviceContext* dc = tables.dc(h);
    if (!dc || !rc) return 0;
    Brush b;
    if (GdiObject* o = tables.object(brush); o && o->kind == GdiObject::Kind::Brush)
        b = o->brush;
    else if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1)
        b.color = toColor(gdi().systemColor(brush - 1));  // class backgrounds may name a system colour as COLOR_x + 1
    else
        return 0;
    Raster(*dc, tables.surfaceOf(*dc), Pen{}).fill(toDevice(*dc, rc->left, rc->top, rc->right, rc->bottom), b);
    return 1;
}
