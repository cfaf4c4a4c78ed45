// Mapping modes: the transform of a context's logical coordinates, and the
// calls that set it up.
#include "win16/gdi/mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"

namespace win16 {
namespace {

// v * num / den rounded to the nearest, halves away from zero (MulDiv).
int64_t scale(int64_t v, int num, int den) {
    if (den == 0) return v;
    int64_t p = v * num, d = den;
    if (d < 0) p = -p, d = -d;
    return p >= 0 ? (p + d / 2) / d : -((d / 2 - p) / d);
}

int clampedTo(int64_t v, int64_t lo, int64_t hi) { return int(std::clamp(v, lo, hi)); }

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
    // Device coordinates are 16-bit: a point mapped beyond them stays at
    // their edge (and a line to it takes no longer than one across them).
    auto device = [](int64_t v) { return clampedTo(v, INT16_MIN, INT16_MAX); };
    return {device(scale(int64_t(p.x) - windowOrg.x, viewportExt.x, windowExt.x) + viewportOrg.x),
            device(scale(int64_t(p.y) - windowOrg.y, viewportExt.y, windowExt.y) + viewportOrg.y)};
}

Point Mapping::toLogical(Point p) const {
    auto logical = [](int64_t v) { return clampedTo(v, INT32_MIN, INT32_MAX); };
    return {logical(scale(int64_t(p.x) - viewportOrg.x, windowExt.x, viewportExt.x) + windowOrg.x),
            logical(scale(int64_t(p.y) - viewportOrg.y, windowExt.y, viewportExt.y) + windowOrg.y)};
}

int Mapping::widthToLogical(int pixels) const {
    return clampedTo(std::llabs(scale(pixels, windowExt.x, viewportExt.x)), 0, INT32_MAX);
}
int Mapping::heightToLogical(int pixels) const {
    return clampedTo(std::llabs(scale(pixels, windowExt.y, viewportExt.y)), 0, INT32_MAX);
}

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
        viewportExt.x =
            sign(viewportExt.x) * clampedTo(std::llabs(scale(windowExt.x, viewportExt.y, windowExt.y)), 1, INT32_MAX);
    else if (sy > sx)
        viewportExt.y =
            sign(viewportExt.y) * clampedTo(std::llabs(scale(windowExt.y, viewportExt.x, windowExt.x)), 1, INT32_MAX);
}

}  // namespace win16

using namespace win16;

namespace {

DeviceContext* dcOf(HDC h) { return gdiTables().dc(h); }

DWORD packed(Point p) { return DWORD(MAKELONG(WORD(int16_t(p.x)), WORD(int16_t(p.y)))); }

// Origins and extents are 16-bit numbers, as the calls of Win16 take them.
Point int16s(Point p) {
    return {std::clamp(p.x, int(INT16_MIN), int(INT16_MAX)), std::clamp(p.y, int(INT16_MIN), int(INT16_MAX))};
}

// The Set calls of an origin or an extent: the previous value as MAKELONG.
DWORD exchangePoint(HDC h, Point Mapping::*field, Point value) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return 0;
    return packed(std::exchange(dc->mapping.*field, int16s(value)));
}

DWORD exchangeExtent(HDC h, Point Mapping::*field, Point value) {
    DeviceContext* dc = dcOf(h);
    if (!dc) return 0;
    value = int16s(value);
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
