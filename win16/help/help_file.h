// The help file: plain UTF-8 text, one topic per context number.
//
//   # a comment (a line that begins with "#")
//   @topic 49156 Title of the topic
//   Lines that follow one another form a paragraph; an empty line ends it.
//     A line that begins with two blanks is shown as it stands.
//   - A line that begins with "- " is an item of a list.
//
// Topic 0 is the contents. The text is turned into Windows-1252 on reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

struct HelpBlock {
    enum class Kind { Paragraph, Literal, Item };
    Kind kind = Kind::Paragraph;
    std::string text;  // Windows-1252; a paragraph's or an item's lines joined by blanks
    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

struct HelpTopic {
    unsigned long context = 0;
    std::string title;  // Windows-1252
    std::vector<HelpBlock> blocks;
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // in the file's order
    const HelpTopic* find(unsigned long context) const;
};

// Reads the text of a help file. A help file with a fault still helps: a
// character Windows-1252 lacks (or a byte that is no UTF-8) shows as "?", a
// topic line without a number is skipped with its text, and of a number
// given twice the first topic counts.
HelpFile parseHelpFile(std::string_view text);

}  // namespace win16
