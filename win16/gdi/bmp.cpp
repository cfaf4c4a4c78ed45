/*
 * Decodes BMP and ICO data held in memory into a Surface of colours, with a second Surface for an
 * icon's mask. Both entry points check their own file header, then pass the info header to
 * decodeDib, which checks the sizes and expands palette indexes or colour triples. For icons the
 * same layout is then computed again to find the mask behind the colour rows. A header, palette or
 * colour rows that don't fit the data give nullopt.
 */
#include "win16/gdi/bmp.h"

#include <cstdint>

namespace win16 {
namespace {

// Built byte by byte, lowest first, so neither alignment nor the host's byte order matters; the
// caller must know that four bytes are there.
uint32_t u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A device-independent bitmap: info header at dib, pixel rows at bits.
// heightOverride: icons store twice the height (image and mask).
std::optional<DecodedBitmap> decodeDib(const unsigned char* dib, size_t dibSize, const unsigned char* bits,
                                       size_t bitsSize, int heightOverride) {
    if (dibSize < 40) return std::nullopt;
    uint32_t headerSize = u32(dib);
    auto width = int32_t(u32(dib + 4));
    auto height = int32_t(u32(dib + 8));
    int bpp = u16(dib + 14);
    uint32_t compression = u32(dib + 16);
    uint32_t used = u32(dib + 32);
    if (headerSize < 40 || compression != 0 || width <= 0 || width > 8192) return std::nullopt;
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (heightOverride) height = heightOverride;
    if (height <= 0 || height > 8192) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return std::nullopt;
    // A count of zero means a full palette, 16 entries at 4 bits.
    size_t colours = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    const unsigned char* palette = dib + headerSize;
    if (headerSize + colours * 4 > dibSize) return std::nullopt;
    // Icons pass no pixel pointer: their rows start right after the palette, at byte 40 + 64 = 104
    // for 4 bits.
    if (!bits) bits = palette + colours * 4, bitsSize = dibSize - headerSize - colours * 4;
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, so 16 bytes.
    size_t stride = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
    if (stride * size_t(height) > bitsSize) return std::nullopt;
    DecodedBitmap out;
    out.bitsPixel = bpp;
    out.pixels = Surface(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first unless the height was negative.
        const unsigned char* row = bits + stride * size_t(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            Color c = 0;
            if (bpp == 24) {
                c = rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            } else {
                // The leftmost pixel sits in the highest bits: at 4 bits, pixel 5 is the low half
                // of byte 2.
                unsigned index = bpp == 8   ? row[x]
                                 : bpp == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                            : (row[x / 8] >> (7 - x % 8)) & 1;
                // An index past a short palette stays 0 instead of reading beyond the checked
                // entries.
                if (index < colours) {
                    const unsigned char* q = palette + index * 4;
                    c = rgb(q[2], q[1], q[0]);
                }
            }
            out.pixels.setPixel(x, y, c);
        }
    }
    return out;
}

}  // namespace

std::optional<DecodedBitmap> decodeBmp(const unsigned char* data, size_t size) {
    if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    uint32_t offset = u32(data + 10);
    if (offset >= size || offset < 14 + 40) return std::nullopt;
    return decodeDib(data + 14, offset - 14, data + offset, size - offset, 0);
}

std::optional<DecodedBitmap> decodeIco(const unsigned char* data, size_t size) {
    if (!data || size < 6 + 16 || u16(data) != 0 || u16(data + 2) != 1 || u16(data + 4) < 1) return std::nullopt;
    const unsigned char* entry = data + 6;
    uint32_t bytes = u32(entry + 8);
    uint32_t offset = u32(entry + 12);
    // Subtracting, rather than adding offset and bytes, keeps the test from wrapping.
    if (offset > size || bytes > size - offset) return std::nullopt;
    const unsigned char* dib = data + offset;
    if (bytes < 40) return std::nullopt;
    int height = int(int32_t(u32(dib + 8))) / 2;
    auto image = decodeDib(dib, bytes, nullptr, 0, height);
    if (!image) return std::nullopt;
    // The AND mask follows the colour rows: 1 bit a pixel, rows padded to 32 bits.
    int w = image->pixels.width();
    uint32_t headerSize = u32(dib);
    int bpp = u16(dib + 14);
    uint32_t used = u32(dib + 32);
    size_t colours = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    size_t stride = ((size_t(w) * size_t(bpp) + 31) / 32) * 4;
    size_t maskStride = ((size_t(w) + 31) / 32) * 4;
    // A 32 by 32 icon at 4 bits has its mask at 40 + 64 + 16 * 32 = 616.
    size_t maskAt = headerSize + colours * 4 + stride * size_t(height);
    // Starts as drawn everywhere, and stays so when the entry ends before its mask does.
    image->mask = Surface(w, height, 0);
    if (maskAt + maskStride * size_t(height) <= bytes) {
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = dib + maskAt + maskStride * size_t(height - 1 - y);
            for (int x = 0; x < w; ++x)
                if ((row[x / 8] >> (7 - x % 8)) & 1) image->mask.setPixel(x, y, rgb(255, 255, 255));
        }
    }
    return image;
}

}  // namespace win16
