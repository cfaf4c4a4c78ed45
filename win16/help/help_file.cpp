/*
 * Turns a help file's text into topics in one pass, line by line. Each line is judged by how it
 * begins, and two variables carry the state on to the next: the topic that takes the text, and
 * whether its last block still accepts another line. A topic line resets both, so text before the
 * first accepted topic is dropped.
 */
#include "win16/help/help_file.h"

#include <charconv>

#include "win16/kernel/codepage.h"

namespace win16 {
namespace {

// A line in Windows-1252, what it cannot say as "?".
std::string toCp1252(std::string_view utf8) {
    std::string out;
    for (char32_t u : utf8ToCodepoints(utf8)) {
        const auto c = unicodeToCp1252(u);
        out += c ? *c : '?';
    }
    return out;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

const HelpTopic* HelpFile::find(unsigned long context) const {
    for (const HelpTopic& t : topics)
        if (t.context == context) return &t;
    return nullptr;
}

HelpFile parseHelpFile(std::string_view text) {
    HelpFile file;
    HelpTopic* topic = nullptr;  // where the lines go; null: nowhere
    bool paragraphOpen = false;  // the last block is a paragraph or an item the next line continues
    size_t at = 0;
    // A text that ends in a newline yields one last empty line; at = end + 1 then passes the size
    // and ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // paragraphOpen stays as it is, so a paragraph goes on across a comment.
        if (line.starts_with("#")) continue;
        if (line.starts_with("@topic")) {
            paragraphOpen = false;
            topic = nullptr;
            std::string_view rest = trimmed(line.substr(6));
            unsigned long context = 0;
            const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), context);
            // The number must end at a blank or at the line's end: "12 Title" counts, "12abc" does
            // not, nor does a number too large for unsigned long.
            if (ec != std::errc() || p == rest.data() || (p != rest.data() + rest.size() && *p != ' ')) continue;
            if (file.find(context)) continue;
            file.topics.push_back({context, toCp1252(trimmed(rest.substr(size_t(p - rest.data())))), {}});
            // push_back may move the topics, so the pointer is taken anew after each one.
            topic = &file.topics.back();
            continue;
        }
        if (!topic) continue;
        // Tested before the literal line's two blanks, so that a line of blanks alone ends a
        // paragraph.
        if (blank(line)) {
            paragraphOpen = false;
        } else if (line.starts_with("  ")) {
            topic->blocks.push_back({HelpBlock::Kind::Literal, toCp1252(line.substr(2))});
            paragraphOpen = false;
        } else if (line.starts_with("- ")) {
            topic->blocks.push_back({HelpBlock::Kind::Item, toCp1252(trimmed(line.substr(2)))});
            paragraphOpen = true;
        } else if (paragraphOpen) {
            topic->blocks.back().text += ' ' + toCp1252(trimmed(line));
        } else {
            topic->blocks.push_back({HelpBlock::Kind::Paragraph, toCp1252(trimmed(line))});
            paragraphOpen = true;
        }
    }
    return file;
}

}  // namespace win16
