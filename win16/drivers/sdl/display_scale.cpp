/*
 * Gathers hints about the display's density and reduces them to one whole enlargement factor.
 * readScaleSources fills a ScaleSources from the environment, SDL and a short-lived X connection,
 * and chooseScale picks from it without touching the system. An unusable hint is stored as an
 * empty optional, which lets the next source decide.
 */
#include "win16/drivers/sdl/display_scale.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "win16/drivers/sdl/x11_library.h"

namespace win16 {

namespace {

constexpr float kNormalDpi = 96.0f;
// A factor is taken from a third of the way below its density on.
constexpr float kTowardNextFactor = 32.0f;

std::optional<float> positive(float v) {
    if (!std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

void readX11(ScaleSources& s) {
    const X11Library x;
    // The functions are looked up at run time; without both open and close no connection is made,
    // and the X hints stay empty.
    const auto open = x.get<X11Library::OpenDisplay>("XOpenDisplay");
    const auto close = x.get<X11Library::CloseDisplay>("XCloseDisplay");
    if (!open || !close) return;
    void* display = open(nullptr);
    if (!display) return;
    if (const auto resources = x.get<X11Library::ResourceManagerString>("XResourceManagerString")) {
        // The text belongs to the display connection, so it is parsed before close().
        if (const char* text = resources(display)) s.xftDpi = xftDpi(text);
    }
    const auto screen = x.get<X11Library::DefaultScreen>("XDefaultScreen");
    const auto width = x.get<X11Library::ScreenSize>("XDisplayWidth");
    const auto widthMm = x.get<X11Library::ScreenSize>("XDisplayWidthMM");
    if (screen && width && widthMm) {
        const int n = screen(display);
        // Pixels per inch across the width: 1920 pixels on 508 mm (20 inches) give 96. A width of
        // 0 mm is skipped, which also avoids dividing by it.
        if (const int mm = widthMm(display, n); mm > 0) s.screenDpi = positive(float(width(display, n)) * 25.4f / mm);
    }
    close(display);
}

}  // namespace

int scaleForDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return 1;
    const float factor = std::floor((dpi + kTowardNextFactor) / kNormalDpi);
    // Clamped while still a float, as a huge value would not fit an int. 40 dpi gives floor(72 /
    // 96) = 0, raised to 1.
    return int(std::clamp(factor, 1.0f, float(kMaxScale)));
}

std::optional<int> parseScale(const char* text) {
    if (!text || !*text) return std::nullopt;
    const std::string_view s(text);
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be consumed, so "2x" and "1.5" are refused, as are "0" and "5" for their
    // range.
    if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > kMaxScale) return std::nullopt;
    return n;
}

std::optional<float> xftDpi(std::string_view resources) {
    std::optional<float> found;
    while (!resources.empty()) {
        const size_t eol = resources.find('\n');
        const std::string_view line = resources.substr(0, eol);
        // A last line without a newline leaves an empty view, which ends the loop.
        resources = eol == std::string_view::npos ? std::string_view() : resources.substr(eol + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || trim(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string_view value = trim(line.substr(colon + 1));
        float dpi = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // The last entry of a name is the one that holds, as in xrdb.
        found = ec == std::errc() && end == value.data() + value.size() ? positive(dpi) : std::nullopt;
    }
    return found;
}

int chooseScale(const ScaleSources& s) {
    if (s.kaltoScale) return *s.kaltoScale;
    if (s.gdkScale) return *s.gdkScale;
    for (const auto& dpi : {s.xftDpi, s.monitorDpi, s.screenDpi}) {
        // Values are checked again here because a caller may fill ScaleSources itself; a bad one
        // passes the choice on.
        if (dpi && positive(*dpi)) return scaleForDpi(*dpi);
    }
    return 1;
}

ScaleSources readScaleSources(bool forX11) {
    ScaleSources s;
    s.kaltoScale = parseScale(std::getenv("KALTO_SCALE"));
    if (!forX11) return s;
    s.gdkScale = parseScale(std::getenv("GDK_SCALE"));
    float dpi = 0;
    // SDL gives 0 or fails where the X server knows no physical size.
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0) s.monitorDpi = positive(dpi);
    readX11(s);
    return s;
}

}  // namespace win16
