// The pixels of pens and brushes: lines in a pen's style and width, and
// rectangles filled with a solid or a hatched brush, in a context's device
// coordinates (its client area's pixels), within its clip.
#pragma once

#include <span>

#include "win16/gdi/objects.h"

namespace win16 {

class Raster {
public:
    // Draws into the context's pixels with its pen and background; nothing
    // when the context draws nowhere.
    Raster(DeviceContext& dc, Surface* target, const Pen& pen);
    bool valid() const { return surface_ != nullptr; }

    // Lines through the points, joined, in the pen: a thin pen leaves the
    // last point out (so that the next line starts there without a pixel
    // drawn twice); a wide one covers every point with its round tip. A
    // styled pen's dashes run on from one line to the next.
    void polyline(std::span<const Point> points);
    // r filled with the brush (right and bottom edges excluded). A hatch
    // keeps step with the client area's top-left corner, so two fills side
    // by side continue one pattern.
    void fill(const Rect& r, const Brush& brush);

private:
    void line(Point a, Point b);
    void stamp(Point p, Color c);  // the pen's tip centred on p
    void plot(Point p, Color c);

    Surface* surface_ = nullptr;
    Point origin_;  // the client area's corner in the surface
    Rect clip_;     // surface coordinates
    Pen pen_;
    bool opaque_ = true;
    Color background_ = 0;
    int step_ = 0;  // pixels of the style drawn so far
};

}  // namespace win16
