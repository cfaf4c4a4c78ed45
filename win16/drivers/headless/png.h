// Screenshots: a surface as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "win16/gdi/surface.h"

namespace win16 {

// Writes surface to path. On failure (unwritable path, full disk) returns
// false with error saying why; a partly written regular file is removed.
bool writePng(const Surface& surface, const std::string& path, std::string& error);

}  // namespace win16
