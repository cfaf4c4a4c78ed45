// A help topic laid out for a width: its lines, where they stand and in
// which font, as the help window draws them.
#pragma once

#include <string>
#include <vector>

#include "win16/help/help_file.h"

namespace win16 {

class Font;

struct HelpFonts {
    const Font& body;
    const Font& heading;
    const Font& fixed;  // literal lines: their columns stay in line
};

struct HelpLine {
    enum class Face { Body, Heading, Fixed };
    std::string text;  // Windows-1252
    int x = 0;         // from the left of the text area
    int y = 0;         // the top of the line, from the top of the topic
    Face face = Face::Body;
    friend bool operator==(const HelpLine&, const HelpLine&) = default;
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    int height = 0;  // of the whole topic, margins included
};

// The title in the heading font, then the blocks: paragraphs and list items
// in the body font wrapped at blanks to the width (a word longer than a line
// is cut), literal lines with their blanks in the fixed font, broken only
// where they are wider than the width. The width is the text's, the scroll
// bar's left out: no line runs under it.
HelpLayout layoutHelpTopic(const HelpTopic& topic, int width, const HelpFonts& fonts);
// The font of a line.
const Font& fontOf(const HelpLine& line, const HelpFonts& fonts);

}  // namespace win16
