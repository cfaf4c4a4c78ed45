#include "win16/gdi/raster.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace win16 {
namespace {

// The styles of a cosmetic pen as the display draws them: pixels on, off,
// on, off...
struct Dashes {
    int count;
    std::array<int, 6> runs;
};
Dashes dashesOf(int style) {
    switch (style) {
        case PS_DASH: return {2, {18, 6}};
        case PS_DOT: return {2, {3, 3}};
        case PS_DASHDOT: return {4, {9, 6, 3, 6}};
        case PS_DASHDOTDOT: return {6, {9, 3, 3, 3, 3, 3}};
        default: return {0, {}};
    }
}

// Whether the style's step-th pixel is a dash (and not a gap).
bool dashAt(const Dashes& d, int step) {
    int period = 0;
    for (int i = 0; i < d.count; ++i) period += d.runs[size_t(i)];
    int at = step % period;
    for (int i = 0; i < d.count; ++i) {
        if (at < d.runs[size_t(i)]) return i % 2 == 0;
        at -= d.runs[size_t(i)];
    }
    return true;
}

// The 8x8 hatches, one bit a pixel: whether pixel (x, y) of a cell is a
// hatch line.
bool hatchAt(int style, int x, int y) {
    switch (style) {
        case HS_HORIZONTAL: return y == 0;
        case HS_VERTICAL: return x == 0;
        case HS_FDIAGONAL: return x == y;      // "\": down from left to right
        case HS_BDIAGONAL: return x + y == 7;  // "/": up from left to right
        case HS_CROSS: return x == 0 || y == 0;
        case HS_DIAGCROSS: return x == y || x + y == 7;
        default: return true;
    }
}

}  // namespace

Raster::Raster(DeviceContext& dc, Surface* target, const Pen& pen)
    : surface_(target),
      origin_(dc.origin),
      clip_(dc.clip),
      pen_(pen),
      opaque_(dc.bkMode == OPAQUE),
      background_(toColor(dc.bkColor)) {}

void Raster::plot(Point p, Color c) {
    Point s{p.x + origin_.x, p.y + origin_.y};
    if (clip_.contains(s)) surface_->setPixel(s.x, s.y, c);
}

void Raster::stamp(Point p, Color c) {
    // A round tip of the pen's width: for an even width its centre lies
    // between pixels, up and left of p.
    const int w = pen_.width, lo = -(w / 2), twiceCentre = (w - 1) - 2 * (w / 2);
    // Only the part of the tip inside the clip is looked at.
    const Rect tip =
        Rect{p.x + lo, p.y + lo, p.x + lo + w, p.y + lo + w}.intersect(clip_.offset(-origin_.x, -origin_.y));
    for (int y = tip.top; y < tip.bottom; ++y)
        for (int x = tip.left; x < tip.right; ++x) {
            const int64_t ex = 2 * (x - p.x) - twiceCentre, ey = 2 * (y - p.y) - twiceCentre;
            if (ex * ex + ey * ey <= int64_t(w) * w) plot({x, y}, c);
        }
}

void Raster::line(Point a, Point b) {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    const bool wide = pen_.width > 1;
    // Windows draws styles only with thin pens: a wide one is solid.
    const Dashes dashes = wide ? Dashes{0, {}} : dashesOf(pen_.style);
    const int n = std::max(dx, dy) + (wide ? 1 : 0);
    int err = (dx > dy ? dx : -dy) / 2;
    Point p = a;
    for (int i = 0; i < n; ++i) {
        if (wide) {
            stamp(p, pen_.color);
        } else if (dashes.count == 0 || dashAt(dashes, step_)) {
            plot(p, pen_.color);
        } else if (opaque_) {
            plot(p, background_);  // the gaps of a style take the background
        }
        ++step_;
        const int e = err;
        if (e > -dx) err -= dy, p.x += sx;
        if (e < dy) err += dx, p.y += sy;
    }
}

void Raster::polyline(std::span<const Point> points) {
    if (!surface_ || pen_.style == PS_NULL) return;
    for (size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i]);
}

void Raster::fill(const Rect& r, const Brush& brush) {
    if (!surface_ || brush.hollow) return;
    const Rect area = r.offset(origin_.x, origin_.y).intersect(clip_).intersect(surface_->bounds());
    if (brush.hatch < 0) {
        surface_->fill(area, brush.color);
        return;
    }
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // The cell counts from the client area's corner (the brush origin).
            if (hatchAt(brush.hatch, (x - origin_.x) & 7, (y - origin_.y) & 7))
                surface_->setPixel(x, y, brush.color);
            else if (opaque_)
                surface_->setPixel(x, y, background_);
        }
}

}  // namespace win16
