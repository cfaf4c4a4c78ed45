/*
 * Shifts drawing from a device context's coordinates to those of its surface and clips it there.
 * Surface, origin, clip and font are taken once, on construction, so selecting another font into
 * the context later doesn't reach an existing Canvas. Lines and frames end in fill, the focus
 * rectangle in pixel.
 */
#include "win16/gdi/canvas.h"

#include "win16/gdi/font.h"
#include "win16/gdi/gdi_level.h"
#include "win16/gdi/gdi_tables.h"

namespace win16 {

// An unknown handle leaves the default font and no surface, so text can still be measured.
Canvas::Canvas(HDC dc) : font_(&gdi().font()) {
    DeviceContext* d = gdiTables().dc(dc);
    if (!d) return;
    if (const Font* f = gdiTables().font(d->font)) font_ = f;
    surface_ = gdiTables().surfaceOf(*d);
    origin_ = d->origin;
    clip_ = d->clip;
}

void Canvas::fill(const Rect& r, Color c) {
    // Only r is shifted, as clip_ is in surface coordinates already.
    if (surface_) surface_->fill(r.offset(origin_.x, origin_.y), c, clip_);
}

void Canvas::hline(int x0, int x1, int y, Color c) { fill({x0, y, x1, y + 1}, c); }
void Canvas::vline(int x, int y0, int y1, Color c) { fill({x, y0, x + 1, y1}, c); }

void Canvas::frame(const Rect& r, Color c) {
    if (r.empty()) return;
    hline(r.left, r.right, r.top, c);
    // Right and bottom are exclusive, hence the - 1.
    hline(r.left, r.right, r.bottom - 1, c);
    vline(r.left, r.top, r.bottom, c);
    vline(r.right - 1, r.top, r.bottom, c);
}

void Canvas::pixel(int x, int y, Color c) {
    Point p{x + origin_.x, y + origin_.y};
    // setPixel is given no clip, so the test is made here.
    if (surface_ && clip_.contains(p)) surface_->setPixel(p.x, p.y, c);
}

void Canvas::focusRect(const Rect& r, Color c) {
    if (r.empty()) return;
    for (int x = r.left; x < r.right; x += 2) {
        pixel(x, r.top, c);
        pixel(x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        pixel(r.left, y, c);
        pixel(r.right - 1, y, c);
    }
}

int Canvas::text(std::string_view s, const Rect& box, unsigned format, Color c) {
    return text(s, box, format, c, *font_);
}

int Canvas::text(std::string_view s, const Rect& box, unsigned format, Color c, const Font& font) {
    return layoutText(surface_, font, s, box.offset(origin_.x, origin_.y), format, c, clip_);
}

int Canvas::textWidth(std::string_view s) const { return font_->textWidth(s); }
int Canvas::lineHeight() const { return font_->height(); }

}  // namespace win16
