// Reading the BMP and ICO files that the resources hold.
#pragma once

#include <cstddef>
#include <optional>

#include "win16/gdi/surface.h"

namespace win16 {

struct DecodedBitmap {
    Surface pixels;
    int bitsPixel = 0;
    Surface mask;  // icons: 0xFFFFFF where transparent, 0 where drawn
};

// A BMP file (BITMAPFILEHEADER + BITMAPINFOHEADER, 1/4/8/24 bits, uncompressed).
std::optional<DecodedBitmap> decodeBmp(const unsigned char* data, size_t size);
// The first image of an ICO file, with its transparency mask.
std::optional<DecodedBitmap> decodeIco(const unsigned char* data, size_t size);
// The picture of an icon that LoadIcon gave.
std::optional<DecodedBitmap> iconImage(uint16_t icon);

}  // namespace win16
