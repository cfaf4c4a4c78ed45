// Writing an image with its alpha as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "tools/icons/icon_scale.h"

namespace icons {

// On failure returns false with error saying why; no partial file is left.
bool writeRgbaPng(const Image& image, const std::string& path, std::string& error);

}  // namespace icons
