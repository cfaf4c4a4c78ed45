/*
 * Works out one rectangle from two and keeps no state: it measures the free room around the asking
 * window and returns at the first arrangement that fits.
 */
#include "win16/help/help_placement.h"

#include <algorithm>

namespace win16 {

namespace {

constexpr int kGap = 4;          // between asker and the help
constexpr int kMinShown = 96;    // of a window past the screen's edge: some words and a caption to take
constexpr int kMinHeight = 160;  // a topic list and a few lines of text

}  // namespace

Rect placeHelpWindow(const Rect& screen, const Rect& asker) {
    const int height = std::min(kHelpHeight, screen.height());
    // Level with asker's top, but moved up where the height would pass the screen's bottom: on 480
    // rows a top of 120 becomes 40.
    const int top = std::clamp(asker.top, screen.top, std::max(screen.top, screen.bottom - height));
    const auto beside = [&](int left, int width) { return Rect{left, top, left + width, top + height}; };
    const int rightRoom = screen.right - (asker.right + kGap);
    const int leftRoom = asker.left - kGap - screen.left;
    if (rightRoom >= kHelpWidth) return beside(asker.right + kGap, kHelpWidth);
    if (leftRoom >= kHelpWidth) return beside(asker.left - kGap - kHelpWidth, kHelpWidth);
    const bool right = rightRoom >= leftRoom;
    const int room = right ? rightRoom : leftRoom;
    if (room >= kHelpMinWidth) return beside(right ? asker.right + kGap : screen.left, room);
    // On a screen 640 wide with asker from 100 to 500, rightRoom is 136: the help runs from 504 to
    // 744, and 136 of its 240 columns show.
    if (room >= kMinShown) return beside(right ? asker.right + kGap : asker.left - kGap - kHelpMinWidth, kHelpMinWidth);

    const int width = std::min(kHelpWidth, screen.width());
    const int left = std::clamp(asker.left, screen.left, std::max(screen.left, screen.right - width));
    const int belowRoom = screen.bottom - (asker.bottom + kGap);
    const int aboveRoom = asker.top - kGap - screen.top;
    if (std::max(belowRoom, aboveRoom) >= kMinHeight) {
        const int h = std::min(kHelpHeight, std::max(belowRoom, aboveRoom));
        const int y = belowRoom >= aboveRoom ? asker.bottom + kGap : asker.top - kGap - h;
        return {left, y, left + width, y + h};
    }
    // Also reached when asker leaves only strips: under 96 pixels at either side and under 160
    // above and below.
    return beside(std::max(screen.left, screen.right - width), width);
}

}  // namespace win16
