// Drawing into a device context in its own coordinates, for the layer's own
// painting (frames, captions, controls). Applications use the GDI calls.
#pragma once

#include <string_view>

#include "win16/gdi.h"
#include "win16/gdi/surface.h"

namespace win16 {

class Font;

class Canvas {
public:
    explicit Canvas(HDC dc);
    bool valid() const { return surface_ != nullptr; }

    void fill(const Rect& r, Color c);
    void hline(int x0, int x1, int y, Color c);  // x0 <= x < x1
    void vline(int x, int y0, int y1, Color c);  // y0 <= y < y1
    void frame(const Rect& r, Color c);          // one-pixel outline inside r
    void pixel(int x, int y, Color c);
    // The dotted focus rectangle: every other pixel, as Windows draws it.
    void focusRect(const Rect& r, Color c);
    // Text laid out as DrawText does (format: DT_ flags); returns its height.
    int text(std::string_view cp1252, const Rect& box, unsigned format, Color c);
    // The same in another font than the context's.
    int text(std::string_view cp1252, const Rect& box, unsigned format, Color c, const Font& font);
    int textWidth(std::string_view cp1252) const;
    int lineHeight() const;
    // The font selected into the context.
    const Font& font() const { return *font_; }
    // From now on draws only inside r (the context's coordinates), within
    // what the context allowed already.
    void clip(const Rect& r) { clip_ = clip_.intersect(r.offset(origin_.x, origin_.y)); }

private:
    Surface* surface_ = nullptr;
    const Font* font_;
    Point origin_;
    Rect clip_;  // surface coordinates
};

// The Windows 3.1 colours the layer draws with.
namespace colors {
constexpr Color black = rgb(0, 0, 0);
constexpr Color white = rgb(255, 255, 255);
constexpr Color face = rgb(192, 192, 192);
constexpr Color shadow = rgb(128, 128, 128);
constexpr Color grayText = rgb(128, 128, 128);
constexpr Color activeCaption = rgb(0, 0, 128);
constexpr Color inactiveCaption = rgb(255, 255, 255);
constexpr Color desktop = rgb(0, 128, 128);
}  // namespace colors

}  // namespace win16
