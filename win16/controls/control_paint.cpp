/*
 * Measures a line of text without drawing it, placing its extent in the box by the format's
 * alignment.
 */
#include "win16/controls/control_paint.h"

#include "win16/gdi/font.h"

namespace win16 {

Rect singleLineExtent(const Canvas& canvas, std::string_view cp1252, const Rect& box, unsigned format) {
    const int width = canvas.textWidth(stripMnemonic(cp1252));
    const int height = canvas.lineHeight();
    int x = box.left;
    if (format & DT_CENTER)
        x = box.left + (box.width() - width) / 2;
    else if (format & DT_RIGHT)
        x = box.right - width;
    // The extent is not clipped: a 16-pixel line in a 10-pixel box starts 3 above it.
    const int y = box.top + (box.height() - height) / 2;
    return {x, y, x + width, y + height};
}

}  // namespace win16
