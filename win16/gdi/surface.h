// Pixels: a plain 32-bit 0x00RRGGBB surface. Every top-level window is drawn
// into one of these and the screen is composed from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace win16 {

using Color = uint32_t;  // 0x00RRGGBB

// Stores pixels row by row in one vector, with (x, y) at y * width + x, and supplies the rectangle
// arithmetic that clips drawing to them. Rectangles leave out their right and bottom edges, so
// right - left is the width. Fills and blits intersect their rectangles first and then write whole
// row runs unchecked; setPixel tests its own coordinates, while pixel and row need them in range.
constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return (Color(r) << 16) | (Color(g) << 8) | Color(b); }

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Rectangles that are apart or merely touch give all zeros, not inverted edges, so loops over
    // the result do not run.
    Rect intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        return r.empty() ? Rect{} : r;
    }
    // An empty side is skipped, since its corners would otherwise stretch the result: Rect{}
    // united with {50, 50, 60, 60} stays {50, 50, 60, 60}, not {0, 0, 60, 60}.
    Rect unite(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Color fill = 0)
        : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Color pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    void setPixel(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    }
    Color* row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    const Color* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    const std::vector<Color>& data() const { return pixels_; }

    // Fills r (clipped to the surface and to clip).
    void fill(const Rect& r, Color c, const Rect& clip) {
        Rect a = r.intersect(clip).intersect(bounds());
        for (int y = a.top; y < a.bottom; ++y) std::fill(row(y) + a.left, row(y) + a.right, c);
    }
    void fill(const Rect& r, Color c) { fill(r, c, bounds()); }

    // Copies src's rectangle from to dest position at, clipped to clip.
    void blit(const Surface& src, const Rect& from, Point at, const Rect& clip) {
        Rect f = from.intersect(src.bounds());
        Rect dst = Rect{at.x, at.y, at.x + f.width(), at.y + f.height()}.intersect(clip).intersect(bounds());
        for (int y = dst.top; y < dst.bottom; ++y) {
            // What clipping cuts from the destination is skipped in the source too: with at.x = -3
            // and dst.left = 0, reading starts 3 pixels right of f.left.
            const Color* s = src.row(f.top + (y - at.y)) + f.left + (dst.left - at.x);
            std::copy(s, s + dst.width(), row(y) + dst.left);
        }
    }

private:
    // Both sizes must stay declared before pixels_: members initialise in declaration order, and
    // the constructor sizes the vector from them.
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace win16
