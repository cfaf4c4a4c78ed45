// Where the SDL driver's window goes and how big it is: the largest program
// screen that fits, frame and all, in the display's usable area (less the
// desktop's panels), up to 1024 x 768, and the window centred there.
//
// A window manager may publish its frame only once the window is mapped; the
// first size then leaves room for a frame of the usual build, so that no
// window manager takes a window as large as the work area for one to be
// maximised, or lets its title bar stand above the top of the screen.
#pragma once

#include <optional>

namespace win16 {

// Pixels of the display, as SDL counts them.
struct DisplayArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// The window manager's frame round the client area, in display pixels.
struct FrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

struct WindowFit {
    int width = 0, height = 0;  // the program's screen, in its own pixels
    int x = 0, y = 0;           // the client area's top left, in display pixels
    friend bool operator==(const WindowFit&, const WindowFit&) = default;
};

inline constexpr int kFitMaxWidth = 1024;
inline constexpr int kFitMaxHeight = 768;
// The smallest screen a factor is kept for.
inline constexpr int kFitMinWidth = 640;
inline constexpr int kFitMinHeight = 480;

// A title bar and thin borders, as the common window managers draw them,
// larger by the factor the desktop is enlarged by.
FrameExtents estimatedFrame(int scale);

// The factor, wished gives way until the smallest screen fits inside usable
// with the frame (nothing: estimatedFrame at each factor tried).
int fitScale(const DisplayArea& usable, const std::optional<FrameExtents>& frame, int wished);

// The screen and the client area's place at a factor: the frame inside
// usable, centred; at least 1 x 1 however small the display.
WindowFit fitWindow(const DisplayArea& usable, const std::optional<FrameExtents>& frame, int scale);

}  // namespace win16
