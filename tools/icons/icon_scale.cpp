#include "tools/icons/icon_scale.h"

#include <algorithm>
#include <cmath>

namespace icons {

Image fromIcon(const win16::DecodedBitmap& icon) {
    Image image{icon.pixels.width(), icon.pixels.height(), {}};
    image.pixels.reserve(std::size_t(image.width) * std::size_t(image.height));
    const bool masked = icon.mask.width() == image.width && icon.mask.height() == image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool transparent = masked && icon.mask.pixel(x, y) != 0;
            image.pixels.push_back(transparent ? 0 : 0xFF000000u | icon.pixels.pixel(x, y));
        }
    return image;
}

namespace {

// Each new pixel repeats the old one under its centre: square blocks for a
// whole multiple, blocks one pixel apart in size otherwise (never a blend).
Image nearest(const Image& source, int size) {
    Image out{size, size, {}};
    out.pixels.reserve(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.pixels.push_back(source.at(x * source.width / size, y * source.height / size));
    return out;
}

// Each new pixel is the mean of the old area it covers, colours weighted by
// their alpha so that transparent pixels lend no colour to the edges.
Image areaAverage(const Image& source, int size) {
    Image out{size, size, {}};
    out.pixels.reserve(std::size_t(size) * std::size_t(size));
    const double sx = double(source.width) / size, sy = double(source.height) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            double a = 0, r = 0, g = 0, b = 0;
            for (int v = int(y0); v < int(std::ceil(y1)); ++v)
                for (int u = int(x0); u < int(std::ceil(x1)); ++u) {
                    const double w = (std::min(x1, u + 1.0) - std::max(x0, double(u))) *
                                     (std::min(y1, v + 1.0) - std::max(y0, double(v)));
                    const Argb p = source.at(u, v);
                    const double pa = (p >> 24) / 255.0 * w;
                    a += pa;
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                }
            const double area = sx * sy;
            auto channel = [](double v) { return Argb(std::clamp(std::lround(v), 0L, 255L)); };
            if (a <= 0) {
                out.pixels.push_back(0);
                continue;
            }
            out.pixels.push_back(channel(a / area * 255) << 24 | channel(r / a) << 16 | channel(g / a) << 8 |
                                 channel(b / a));
        }
    return out;
}

}  // namespace

Image scaled(const Image& source, int size) {
    return size >= source.width ? nearest(source, size) : areaAverage(source, size);
}

}  // namespace icons
