/*
 * Converts packed ARGB pixels to the byte order libpng's simplified API takes, has libpng write a
 * temporary file next to the target, and renames that into place. Each failure sets the error
 * text, and an empty picture is refused before the disk is touched.
 */
#include "tools/icons/rgba_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace icons {

bool writeRgbaPng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = path + ": cannot write an empty picture";
        return false;
    }
    std::vector<png_byte> rgba;
    rgba.reserve(image.pixels.size() * 4);
    // Shifting gives the same order on a machine of either endianness: 0x80FF4020 is pushed as FF
    // 40 20 80, with alpha last.
    for (const Argb p : image.pixels) {
        rgba.push_back(png_byte(p >> 16));
        rgba.push_back(png_byte(p >> 8));
        rgba.push_back(png_byte(p));
        rgba.push_back(png_byte(p >> 24));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written beside the target and renamed over it: a build stopped half way
    // leaves no truncated icon that looks up to date.
    const std::string partial = path + ".part";
    if (!png_image_write_to_file(&png, partial.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = partial + ": " + png.message;
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace icons
