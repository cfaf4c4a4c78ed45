// DrawText: prefix characters, line breaks, word wrap and alignment.
#include "win16/gdi/font.h"

#include "win16/kernel/strings.h"

#include <algorithm>
#include <vector>

namespace win16 {
namespace {

// A paragraph with its "&" markers taken out; marked[i] says that text[i]
// was prefixed and is drawn underlined.
struct Paragraph {
    std::string text;
    std::vector<bool> marked;
};

Paragraph parsePrefixes(std::string_view raw, bool prefixes) {
    Paragraph p;
    for (size_t i = 0; i < raw.size(); ++i) {
        bool mark = false;
        if (prefixes && raw[i] == '&') {
            if (++i == raw.size()) break;  // a final "&" marks nothing
            mark = raw[i] != '&';
        }
        p.text += raw[i];
        p.marked.push_back(mark);
    }
    return p;
}

// Splits at "\r\n", "\n" or "\r". A break at the very end opens no new line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

struct Span {
    size_t begin = 0;
    size_t end = 0;
};

// Greedy word wrap at blanks. The blanks where a line breaks belong to no
// line; blanks that open the paragraph are kept. A word wider than the box
// is cut after the last character that fits (at least one per line).
std::vector<Span> wrap(const std::string& text, const Font& font, int maxWidth) {
    std::vector<Span> lines;
    const std::string_view t = text;
    const size_t n = t.size();
    size_t start = 0;
    do {
        size_t i = start;
        size_t lineEnd = start;
        int width = 0;
        bool placed = false;
        while (i < n) {
            size_t wordEnd = i;
            while (wordEnd < n && t[wordEnd] != ' ') ++wordEnd;
            const int grown = width + font.textWidth(t.substr(lineEnd, wordEnd - lineEnd));
            if (grown <= maxWidth) {
                width = grown;
                lineEnd = wordEnd;
                placed = true;
                for (i = wordEnd; i < n && t[i] == ' ';) ++i;
                continue;
            }
            if (!placed) {
                size_t k = i;
                for (int w = 0; k < wordEnd; ++k) {
                    w += font.textWidth(t.substr(k, 1));
                    if (w > maxWidth) break;
                }
                lineEnd = i = std::max(k, i + 1);
            }
            break;
        }
        lines.push_back({start, lineEnd});
        start = i;
    } while (start < n);
    return lines;
}

}  // namespace

int layoutText(Surface* s, const Font& font, std::string_view cp1252, const Rect& box, unsigned format, Color c,
               const Rect& clip) {
    const bool singleLine = (format & TextSingleLine) != 0;
    const bool prefixes = (format & TextNoPrefix) == 0;
    const int lineHeight = font.height();

    std::vector<std::string_view> raw;
    if (singleLine) {
        if (!cp1252.empty()) raw.push_back(cp1252);
    } else {
        raw = splitLines(cp1252);
    }

    int y = box.top;
    if (singleLine && (format & TextVCenter)) y = box.top + (box.height() - lineHeight) / 2;
    int lines = 0;
    for (std::string_view r : raw) {
        const Paragraph p = parsePrefixes(r, prefixes);
        std::vector<Span> spans;
        if ((format & TextWordBreak) && !singleLine)
            spans = wrap(p.text, font, box.width());
        else
            spans.push_back({0, p.text.size()});
        for (const Span& span : spans) {
            const std::string_view line = std::string_view(p.text).substr(span.begin, span.end - span.begin);
            if (s) {
                const int w = font.textWidth(line);
                int x = box.left;
                if (format & TextCenter)
                    x = box.left + (box.width() - w) / 2;
                else if (format & TextRight)
                    x = box.right - w;
                font.drawText(*s, x, y, line, c, clip);
                // The prefixed character is underlined across its advance, one
                // pixel below the baseline.
                for (size_t k = span.begin; k < span.end; ++k) {
                    if (!p.marked[k]) continue;
                    const int ux = x + font.textWidth(line.substr(0, k - span.begin));
                    const int uy = y + font.ascent() + 1;
                    s->fill({ux, uy, ux + font.textWidth(line.substr(k - span.begin, 1)), uy + 1}, c, clip);
                }
            }
            y += lineHeight;
            ++lines;
        }
    }
    return lines * lineHeight;
}

std::string stripMnemonic(std::string_view cp1252) { return parsePrefixes(cp1252, true).text; }

char mnemonicOf(std::string_view cp1252) {
    const Paragraph p = parsePrefixes(cp1252, true);
    for (size_t i = 0; i < p.text.size(); ++i)
        if (p.marked[i]) return lowerCp1252(p.text[i]);
    return 0;
}

}  // namespace win16
