// The application icon at the sizes a desktop asks for, drawn from one
// 32x32 image so that its pixels stay crisp.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/gdi/bmp.h"

namespace icons {

// 0xAARRGGBB, unpremultiplied.
using Argb = std::uint32_t;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;  // rows top to bottom
    Argb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The icon's colours with its AND mask as alpha (transparent where the mask is set).
Image fromIcon(const win16::DecodedBitmap& icon);

// The image at size x size: a whole multiple (or divisor) of its size by
// repeating (or averaging) square blocks of pixels; any other size by
// averaging the area each new pixel covers, weighting colours by alpha.
Image scaled(const Image& source, int size);

}  // namespace icons
