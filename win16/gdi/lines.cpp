// The current position and the lines drawn from it.
#include <vector>

#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"
#include "win16/gdi/raster.h"

using namespace win16;

namespace {

// Each drawing call maps its logical points to device pixels and hands them to a Raster built for
// that call. The current position stays in logical coordinates, so a mapping changed between
// MoveTo and LineTo shifts the line's start too. A styled pen's dashes therefore restart with each
// LineTo but run on through one Polyline.
Raster rasterOf(DeviceContext& dc) {
    GdiTables& tables = gdiTables();
    return Raster(dc, tables.surfaceOf(dc), tables.pen(dc));
}

}  // namespace

DWORD MoveTo(HDC h, int x, int y) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc) return 0;
    const Point old = dc->position;
    dc->position = {x, y};
    // Each half keeps 16 bits: an old position of (-1, 2) returns 0x0002FFFF.
    return DWORD(MAKELONG(WORD(int16_t(old.x)), WORD(int16_t(old.y))));
}

BOOL LineTo(HDC h, int x, int y) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc) return FALSE;
    const Point ends[2] = {dc->mapping.toDevice(dc->position), dc->mapping.toDevice({x, y})};
    rasterOf(*dc).polyline(ends);
    dc->position = {x, y};
    return TRUE;
}

BOOL Polyline(HDC h, const POINT FAR* points, int count) {
    DeviceContext* dc = gdiTables().dc(h);
    if (!dc || !points || count < 2) return FALSE;
    // Neither uses nor moves the current position.
    std::vector<Point> device;
    device.reserve(size_t(count));
    for (int i = 0; i < count; ++i) device.push_back(dc->mapping.toDevice({points[i].x, points[i].y}));
    rasterOf(*dc).polyline(device);
    return TRUE;
}
