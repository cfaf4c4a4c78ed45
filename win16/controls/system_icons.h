#pragma once

#include <string_view>

#include "win16/gdi/canvas.h"

namespace win16 {

// Draws the system icon of that resource name with its top-left corner at
// (left, top); false when there is no such icon.
bool drawSystemIcon(Canvas& c, std::string_view name, int left, int top);

}  // namespace win16
