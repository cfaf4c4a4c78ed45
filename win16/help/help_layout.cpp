#include "win16/help/help_layout.h"

#include <algorithm>

#include "win16/gdi/font.h"

namespace win16 {
namespace {

constexpr int kMargin = 8;         // round the text
constexpr int kLiteralIndent = 8;  // a literal line stands in from the margin
constexpr int kItemIndent = 12;    // an item's text stands right of its bullet
constexpr char kBullet = '\x95';   // "•" in Windows-1252

class Writer {
public:
    Writer(int width, HelpLayout& out) : width_(width), out_(out) {}

    // Words of text wrapped into lines from x to the right margin.
    void wrap(const std::string& text, int x, const Font& font, HelpLine::Face face) {
        const int room = std::max(1, width_ - kMargin - x);
        std::string line;
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = text.find_first_not_of(' ', at);
            if (start == std::string::npos) break;
            size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            std::string word = text.substr(start, end - start);
            at = end;
            const std::string joined = line.empty() ? word : line + ' ' + word;
            if (font.textWidth(joined) <= room) {
                line = joined;
                continue;
            }
            if (!line.empty()) emit(line, x, font, face);
            // A word wider than the line is cut where it must be.
            while (font.textWidth(word) > room && word.size() > 1) {
                size_t n = word.size() - 1;
                while (n > 1 && font.textWidth(std::string_view(word).substr(0, n)) > room) --n;
                emit(word.substr(0, n), x, font, face);
                word.erase(0, n);
            }
            line = word;
        }
        if (!line.empty()) emit(line, x, font, face);
    }
    // A literal line keeps its blanks, so that its columns stay in line. One
    // wider than the width is broken at the last blank that fits: the rest
    // goes on under the start of the column the break fell in ("TROPPO ALTA
    // (IPERPROTEZIONE)." of a table), or, broken between two columns, a
    // little right of the line's start.
    void literal(std::string text, int x, const Font& font) {
        const int hanging = x + kItemIndent;
        int at = x;
        for (;;) {
            const int room = std::max(1, width_ - kMargin - at);
            if (font.textWidth(text) <= room) break;
            size_t fit = text.size() - 1;
            while (fit > 1 && font.textWidth(std::string_view(text).substr(0, fit)) > room) --fit;
            const size_t blank = text.rfind(' ', fit);
            const bool atBlank = blank != std::string::npos && blank > 0 && text.find_first_not_of(' ') < blank;
            const size_t cut = atBlank ? blank : fit;
            std::string head = text.substr(0, cut);
            size_t restStart = text.find_first_not_of(' ', cut);
            if (restStart == std::string::npos) restStart = text.size();
            const bool betweenColumns = restStart - cut > 1 || (cut > 0 && text[cut - 1] == ' ');
            const size_t columnBlanks = head.rfind("  ");
            int next = hanging;
            if (atBlank && !betweenColumns && columnBlanks != std::string::npos) {
                const size_t column = head.find_first_not_of(' ', columnBlanks);
                next = at + font.textWidth(std::string_view(head).substr(0, column));
            }
            // A column far to the right would leave its rest too little room.
            if (width_ - kMargin - next < room / 3) next = hanging;
            head.erase(head.find_last_not_of(' ') + 1);
            emit(head, at, font, HelpLine::Face::Fixed);
            text.erase(0, restStart);
            at = next;
            if (text.empty()) return;
        }
        emit(text, at, font, HelpLine::Face::Fixed);
    }
    void emit(const std::string& text, int x, const Font& font, HelpLine::Face face) {
        out_.lines.push_back({text, x, y_, face});
        y_ += font.height();
    }
    void gap(int pixels) { y_ += pixels; }
    int y() const { return y_; }

private:
    int width_;
    HelpLayout& out_;
    int y_ = kMargin;
};

}  // namespace

const Font& fontOf(const HelpLine& line, const HelpFonts& fonts) {
    switch (line.face) {
        case HelpLine::Face::Heading: return fonts.heading;
        case HelpLine::Face::Fixed: return fonts.fixed;
        default: return fonts.body;
    }
}

HelpLayout layoutHelpTopic(const HelpTopic& topic, int width, const HelpFonts& fonts) {
    using Face = HelpLine::Face;
    HelpLayout out;
    Writer w(width, out);
    const Font& body = fonts.body;
    if (!topic.title.empty()) {
        w.wrap(topic.title, kMargin, fonts.heading, Face::Heading);
        w.gap(body.height() / 2);
    }
    const int paragraphGap = body.height() / 2;
    for (size_t i = 0; i < topic.blocks.size(); ++i) {
        const HelpBlock& b = topic.blocks[i];
        const bool lastOfItsKind = i + 1 == topic.blocks.size() || topic.blocks[i + 1].kind != b.kind;
        switch (b.kind) {
            case HelpBlock::Kind::Paragraph:
                w.wrap(b.text, kMargin, body, Face::Body);
                w.gap(paragraphGap);
                break;
            case HelpBlock::Kind::Item:
                out.lines.push_back({std::string(1, kBullet), kMargin, w.y(), Face::Body});
                if (b.text.empty())
                    w.gap(body.height());
                else
                    w.wrap(b.text, kMargin + kItemIndent, body, Face::Body);
                if (lastOfItsKind) w.gap(paragraphGap);
                break;
            case HelpBlock::Kind::Literal:
                w.literal(b.text, kMargin + kLiteralIndent, fonts.fixed);
                if (lastOfItsKind) w.gap(paragraphGap);
                break;
        }
    }
    out.height = w.y() + kMargin;
    return out;
}

}  // namespace win16
