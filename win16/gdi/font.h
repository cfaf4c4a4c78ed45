// The layer's fonts: "MS Sans Serif" 8 pt as the templates ask for it (the
// dialog font) and the bold System font of captions, found through
// fontconfig and drawn with FreeType at 96 dpi, one bit a pixel. A Windows
// raster face is drawn with the X11 bitmap face of the same design and
// widths where one is installed, each glyph with its own advance, else with
// a metric-compatible outline face, hinted.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win16/gdi/surface.h"

namespace win16 {

// A face as a LOGFONT asks for it.
struct FontRequest {
    std::string family;
    int pixels = 0;  // the em height (a negative lfHeight)
    bool bold = false;
};

class Font {
public:
    // Opens the face that fontconfig gives for the request. Returns nullptr
    // and sets error when no usable face is found.
    static std::unique_ptr<Font> open(const FontRequest& request, std::string& error);
    // The regular face of family at pointSize (96 dpi).
    static std::unique_ptr<Font> open(const std::string& family, int pointSize, std::string& error);
    virtual ~Font() = default;

    // ascent + descent, pixels: the tmHeight of Windows (13 for the dialog
    // font, 16 for the System font).
    virtual int height() const = 0;
    virtual int ascent() const = 0;  // from the top of a line down to its baseline
    // The em height asked for: what the cell has above it is the internal
    // leading (the room for accents over capitals).
    virtual int emHeight() const = 0;
    // The widest advance of any character.
    virtual int maxWidth() const = 0;
    virtual bool bold() const = 0;
    virtual bool fixedPitch() const = 0;
    // Dialog base unit X as Windows computes it: ((width of "A".."Z""a".."z") / 26 + 1) / 2.
    virtual int averageWidth() const = 0;
    // Advance width of a Windows-1252 string, in pixels.
    virtual int textWidth(std::string_view cp1252) const = 0;
    // Draws cp1252 with its top-left at (x, y) (y is the top of the line, not
    // the baseline), clipped to clip. Returns the advance width.
    virtual int drawText(Surface& s, int x, int y, std::string_view cp1252, Color c, const Rect& clip) const = 0;
    // The path of the face file in use (for diagnostics).
    virtual std::string faceFile() const = 0;
};

// Text formats (the DT_ values of windows.h).
enum TextFormat : unsigned {
    TextLeft = 0x0000,
    TextCenter = 0x0001,
    TextRight = 0x0002,
    TextVCenter = 0x0004,
    TextWordBreak = 0x0010,
    TextSingleLine = 0x0020,
    TextNoPrefix = 0x0800,
};

// Lays text out in box the way DrawText does: "&x" underlines x, "&&" is a
// literal "&" (unless TextNoPrefix); TextWordBreak breaks lines at blanks to
// fit the box width (a word wider than the box is broken where it must);
// "\r\n" or "\n" break lines except with TextSingleLine. Draws when s is not
// null; returns the height of the laid-out text.
int layoutText(Surface* s, const Font& font, std::string_view cp1252, const Rect& box, unsigned format, Color c,
               const Rect& clip);

// The text without its "&" markers, and the mnemonic character (lower case,
// Windows-1252), or 0 when the text has none.
std::string stripMnemonic(std::string_view cp1252);
char mnemonicOf(std::string_view cp1252);

}  // namespace win16
