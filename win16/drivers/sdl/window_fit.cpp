/*
 * Takes the window manager's frame off a display's usable area and divides what is left by the
 * enlargement factor. fitScale first settles the factor, and fitWindow then gives the screen's
 * size and the client area's place at that factor. Without a known frame both work with an
 * estimate that grows with the factor.
 */
#include "win16/drivers/sdl/window_fit.h"

#include <algorithm>

namespace win16 {

namespace {

constexpr FrameExtents kUsualFrame{4, 30, 4, 4};

}  // namespace

FrameExtents estimatedFrame(int scale) {
    return {kUsualFrame.left * scale, kUsualFrame.top * scale, kUsualFrame.right * scale, kUsualFrame.bottom * scale};
}

namespace {

// The display pixels left for the client area at a factor.
DisplayArea clientRoom(const DisplayArea& usable, const std::optional<FrameExtents>& frame, int scale) {
    const FrameExtents f = frame.value_or(estimatedFrame(scale));
    return {usable.x + f.left, usable.y + f.top, usable.w - f.left - f.right, usable.h - f.top - f.bottom};
}

}  // namespace

int fitScale(const DisplayArea& usable, const std::optional<FrameExtents>& frame, int wished) {
    int scale = std::max(wished, 1);
    while (scale > 1) {
        const DisplayArea room = clientRoom(usable, frame, scale);
        // With no frame known, 1366 x 768 at factor 2 leaves 1350 x 700, a screen of 675 x 350:
        // too low, so the factor drops to 1, which is taken untested.
        if (room.w / scale >= kFitMinWidth && room.h / scale >= kFitMinHeight) break;
        --scale;
    }
    return scale;
}

WindowFit fitWindow(const DisplayArea& usable, const std::optional<FrameExtents>& frame, int scale) {
    scale = std::max(scale, 1);
    const DisplayArea room = clientRoom(usable, frame, scale);
    WindowFit fit;
    fit.width = std::clamp(room.w / scale, 1, kFitMaxWidth);
    fit.height = std::clamp(room.h / scale, 1, kFitMaxHeight);
    // Centred in the room; where even one pixel doesn't fit, at its corner.
    fit.x = room.x + std::max(0, (room.w - fit.width * scale) / 2);
    fit.y = room.y + std::max(0, (room.h - fit.height * scale) / 2);
    return fit;
}

}  // namespace win16
