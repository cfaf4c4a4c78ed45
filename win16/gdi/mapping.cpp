// Mapping modes: the transform of a context's logical coordinates, and the
// calls that set it up.
#include "win16/gdi/mapping.h"

#include <cstdlib>
#include <utility>

#include "win16/gdi/gdi_tables.h"
#include "win16/system.h"

namespace win16 {
namespace {

// v * num / den rounded to the nearest, halves away from zero (MulDiv).
int scale(int v, int num, int den) {
    if (den == 0) return v;
    int64_t p = int64_t(v) * num, d = den;
    if (d < 0) p = -p, d = -d;
    return int(p >= 0 ? (p + d / 2) / d : -((d / 2 - p) / d));
}

// The extents of the fixed modes on a 96 dpi screen: a logical unit of
// 0.1 mm, 0.01 mm, 0.01 in, 0.001 in or 1/1440 in, y growing upward.
struct FixedExtents {
    int mode;
    int window;
    int viewport;
};
constexpr FixedExtents kFixed[] = {
    {MM_TEXT, 1, 1},         {MM_LOMETRIC, 254, 96},   {MM_HIMETRIC, 2540, 96},
    {MM_LOENGLISH, 100, 96}, {MM_HIENGLISH, 1000, 96}, {MM_TWIPS, 1440, 96},
};

}  // namespace

Point Mapping::toDevice(Point p) const {
    return {scale(p.x - windowOrg.x, viewportExt.x, windowExt.x) + viewportOrg.x,
            scale(p.y - windowOrg.y, viewportExt.y, windowExt.y) + viewportOrg.y};
}

Point Mapping::toLogical(Point p) const {
    return {scale(p.x - viewportOrg.x, windowExt.x, viewportExt.x) + windowOrg.x,
            scale(p.y - viewportOrg.y, windowExt.y, viewportExt.y) + windowOrg.y};
}

int Mapping::widthToLogical(int pixels) const { return std::abs(scale(pixels, windowExt.x, viewportExt.x)); }
int Mapping::heightToLogical(int pixels) const { return std::abs(scale(pixels, windowExt.y, viewportExt.y)); }

bool Mapping::extentsFree() const { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

void Mapping::setMode(int m) {
    mode = m;
    for (const FixedExtents& f : kFixed) {
        if (f.mode != m) continue;
        windowExt = {f.window, f.window};
        // Only the screen's own mode counts down the screen; the others up.
        viewportExt = {f.viewport, m == MM_TEXT ? f.viewport : -f.viewport};
    }
    if (m == MM_ISOTROPIC) keepAspect();
}

void Mapping::keepAspect() {
    if (mode != MM_ISOTROPIC || windowExt.x == 0 || windowExt.y == 0) return;
    const int64_t sx = std::llabs(int64_t(viewportExt.x) * windowExt.y);  // x scale times |wx * wy|
    const int64_t sy = std::llabs(int64_t(viewportExt.y) * windowExt.x);
    auto sign = [](int v) { return v < 0 ? -1 : 1; };
    if (sx > sy)
        viewportExt.x = sign(viewportExt.x) * std::abs(scale(std::abs(windowExt.x), viewportExt.y, windowExt.y));
    else if (sy > sx)
        viewportExt.y = sign(viewportExt.y) * std::abs(scale(std::abs(windowExt.y), viewportExt.x, windowExt.x));
}

}  // namespace win16

using namespace win16;

namespace {

DeviceContext* dcOf(HDC h) { return sys().gdi().dc(h); }

DWORD packed(Point p) { return DWORD(MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y)))); }

// The Set calls of an origin or an extent: the previous value as MAKELONG.
DWORD exchangePoint(HDC h, Point Mapping::*field, Point value) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return 0;
    return packed(std::exchange(dc->mapping.*field, value));
}

DWORD exchangeExtent(HDC h, Point Mapping::*field, Point value) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return 0;
    // The fixed modes keep their extents, and no extent is zero.
    if (!dc->mapping.extentsFree() || value.x == 0 || value.y == 0) return packed(dc->mapping.*field);
    DWORD previous = packed(std::exchange(dc->mapping.*field, value));
    dc->mapping.keepAspect();
    return previous;
}

BOOL convert(HDC h, POINT FAR* points, int count, bool toDevice) {
    DeviceContext* dc = dcOf(h);
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        Point p{points[i].x, points[i].y};
        p = toDevice ? dc->mapping.toDevice(p) : dc->mapping.toLogical(p);
        points[i] = {p.x, p.y};
    }
    return TRUE;
}

}  // namespace

int SetMapMode(HDC h, int mode) {
    DeviceContext* dc = dcOf(h);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    const int previous = dc->mapping.mode;
    dc->mapping.setMode(mode);
    return previous;
}

int GetMapMode(HDC h) {
    DeviceContext* dc = dcOf(h);
    return dc ? dc->mapping.mode : 0;
}

DWORD SetWindowOrg(HDC h, int x, int y) { return exchangePoint(h, &Mapping::windowOrg, {x, y}); }
DWORD SetViewportOrg(HDC h, int x, int y) { return exchangePoint(h, &Mapping::viewportOrg, {x, y}); }
DWORD SetWindowExt(HDC h, int x, int y) { return exchangeExtent(h, &Mapping::windowExt, {x, y}); }
DWORD SetViewportExt(HDC h, int x, int y) { return exchangeExtent(h, &Mapping::viewportExt, {x, y}); }

BOOL LPtoDP(HDC h, POINT FAR* points, int count) { return convert(h, points, count, true); }
BOOL DPtoLP(HDC h, POINT FAR* points, int count) { return convert(h, points, count, false); }
