// A context's mapping mode: how its logical coordinates become the device
// pixels of its client area.
#pragma once

#include "win16/gdi/surface.h"

namespace win16 {

struct Mapping {
    int mode = 1;  // MM_TEXT
    Point windowOrg;
    Point windowExt{1, 1};
    Point viewportOrg;
    Point viewportExt{1, 1};

    Point toDevice(Point logical) const;
    Point toLogical(Point device) const;
    // A length along x or y, device to logical (text extents), sign kept
    // away: Windows answers sizes, not directions.
    int widthToLogical(int pixels) const;
    int heightToLogical(int pixels) const;

    // The extents a mode fixes (MM_TEXT and the metric ones); the two free
    // modes keep what they have.
    void setMode(int mode);
    bool extentsFree() const;
    // MM_ISOTROPIC: one unit as long across as down; the viewport extent
    // that would stretch more is shrunk to the other's scale.
    void keepAspect();
};

}  // namespace win16
