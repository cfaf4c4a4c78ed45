// The system icons that an SS_ICON static names by the icons' resource
// names ("#32513" ... "#32516"): round icons with a glyph on them, drawn as
// the Windows 3.1 message box shows them.
#include "win16/controls/system_icons.h"

#include <array>
#include <string_view>

namespace win16 {
namespace {

// The disc's 30 pixels plus the 2 by which its shadow sticks out.
constexpr int kIconSize = 32;  // pixels

// '#' pixels of a pattern take the glyph colour.
struct IconLook {
    // Compared as a whole, including the '#'.
    const char* name;
    Color body;
    Color glyph;
    // Points at the first row of a glyph array; the pointer does not carry the array's length, so
    // rows has to match it.
    const std::string_view* pattern;
    size_t rows;
};

// Rows of one glyph must be equally long: drawLook takes the width from the first row and indexes
// the others with it, unchecked.
constexpr std::string_view kStopGlyph[] = {
    "###........###",  //
    "####......####",  //
    ".####....####.",  //
    "..####..####..",  //
    "...########...",  //
    "....######....",  //
    ".....####.....",  //
    ".....####.....",  //
    "....######....",  //
    "...########...",  //
    "..####..####..",  //
    ".####....####.",  //
    "####......####",  //
    "###........###",  //
};

constexpr std::string_view kQuestionGlyph[] = {
    "..######..",  //
    ".########.",  //
    "###....###",  //
    "##......##",  //
    "........##",  //
    ".......###",  //
    "......###.",  //
    ".....###..",  //
    "....###...",  //
    "....##....",  //
    "....##....",  //
    "..........",  //
    "..........",  //
    "....##....",  //
    "...####...",  //
    "....##....",  //
};

constexpr std::string_view kExclamationGlyph[] = {
    ".####.",  //
    "######",  //
    "######",  //
    "######",  //
    ".####.",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "......",  //
    "......",  //
    "..##..",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
};

constexpr std::string_view kInformationGlyph[] = {
    "..##..",  //
    ".####.",  //
    ".####.",  //
    "..##..",  //
    "......",  //
    "......",  //
    "####..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    "..##..",  //
    ".####.",  //
    "######",  //
};

// The outline and the shadow have the same colours for all the icons, so an entry gives just the
// body and the glyph.
constexpr std::array<IconLook, 4> kIcons = {
    IconLook{"#32513", rgb(255, 0, 0), colors::white, kStopGlyph, std::size(kStopGlyph)},
    IconLook{"#32514", colors::white, rgb(0, 0, 255), kQuestionGlyph, std::size(kQuestionGlyph)},
    IconLook{"#32515", rgb(255, 255, 0), colors::black, kExclamationGlyph, std::size(kExclamationGlyph)},
    IconLook{"#32516", rgb(0, 0, 255), colors::white, kInformationGlyph, std::size(kInformationGlyph)},
};

// A disc of diameter 30 with a black outline and a grey shadow below and to
// the right, and the glyph centred on it.
void drawLook(Canvas& c, const IconLook& icon, int left, int top) {
    constexpr int kDiameter = kIconSize - 2;
    constexpr int kShadow = 2;
    // Coordinates are doubled so that pixel centres and the disc's centre are whole numbers. The
    // centre comes from kDiameter whatever diameter is passed, which keeps the smaller disc
    // concentric. In row 14, x = 0 gives 29 * 29 + 1 = 842, within 900 but not within 27 * 27 =
    // 729, so it is outline; x = 2 gives 626 and is body.
    auto inDisc = [](int x, int y, int diameter) {
        int dx = 2 * x + 1 - kDiameter, dy = 2 * y + 1 - kDiameter;
        return dx * dx + dy * dy <= diameter * diameter;
    };
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // The disc is tested before its shifted copy, so the shadow shows only where it sticks
            // out. Pixels in neither are left as they were, and the background remains in the
            // corners.
            if (inDisc(x, y, kDiameter))
                c.pixel(left + x, top + y, inDisc(x, y, kDiameter - 3) ? icon.body : colors::black);
            else if (inDisc(x - kShadow, y - kShadow, kDiameter))
                c.pixel(left + x, top + y, colors::shadow);
        }
    }
    int gw = int(icon.pattern[0].size()), gh = int(icon.rows);
    // Centred on the disc, not on the 32-pixel square, which would shift the glyph towards the
    // shadow. The 10 by 16 question mark starts 10 pixels right and 7 down.
    int gx = left + (kDiameter - gw) / 2, gy = top + (kDiameter - gh) / 2;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            if (icon.pattern[y][size_t(x)] == '#') c.pixel(gx + x, gy + y, icon.glyph);
}

}  // namespace

// The left and top given are the corner of the icon's square. An unknown name draws nothing and
// answers false; the STATIC class ignores the answer, so such a static stays unpainted.
bool drawSystemIcon(Canvas& c, std::string_view name, int left, int top) {
    for (const IconLook& icon : kIcons) {
        if (name != icon.name) continue;
        drawLook(c, icon, left, top);
        return true;
    }
    return false;
}

}  // namespace win16
