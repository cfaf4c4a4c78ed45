// The whole factor the SDL driver enlarges the program's screen by on a dense
// display, so that its pixels stay the size they were meant to be seen at
// while staying sharp (each pixel becomes a square of factor x factor).
//
// Where it comes from, first found first:
//   1. KALTO_SCALE=N (1 to 4), the user's or a test's say;
//   2. GDK_SCALE=N, the desktop's whole scale for GTK programs;
//   3. Xft.dpi of the X resources, the density the desktop tells its
//      programs (xrdb, GNOME and KDE set it);
//   4. the monitor's density as SDL reads it (its physical size);
//   5. the X screen's own density (its size in millimetres).
// The desktop's settings come before the measured sizes: monitors (and
// projectors) often report a size that is wrong or none at all, and a setting
// is what every other program on that desktop follows too.
#pragma once

#include <optional>
#include <string_view>

namespace win16 {

inline constexpr int kMaxScale = 4;

struct ScaleSources {
    std::optional<int> kaltoScale;  // parsed KALTO_SCALE
    std::optional<int> gdkScale;    // parsed GDK_SCALE
    std::optional<float> xftDpi;
    std::optional<float> monitorDpi;
    std::optional<float> screenDpi;
};

// The factor for a display of dpi dots per inch: n from (n x 96) - 32 dpi
// on, so 1 up to 159 (the 120 and 144 of "large fonts" and 150 % desktops
// stay 1: a whole 2 would make the window too big for them), 2 from 160
// (192 is a 200 % display), 3 from 256 (288: 300 %), 4 from 352. Nothing
// known, zero, negative or not a number: 1.
int scaleForDpi(float dpi);

// A factor as an environment variable gives it: a whole number 1 to 4 and
// nothing else; otherwise nothing.
std::optional<int> parseScale(const char* text);

// Xft.dpi's value in the X resource database's text (XResourceManagerString):
// lines "name:value", blanks around the value allowed; a value that is no
// positive number counts as none.
std::optional<float> xftDpi(std::string_view resources);

// The factor, from the first source that has one (see above).
int chooseScale(const ScaleSources& sources);

// Reads the sources from the environment and, when forX11, from the X
// display SDL uses (its video subsystem must be up).
ScaleSources readScaleSources(bool forX11);

}  // namespace win16
