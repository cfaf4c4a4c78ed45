// A small XML well-formedness check for the SVG the report writes: one
// root element, every element closed in order, attributes quoted and not
// repeated, only the five predefined entities and character references,
// no "<" or a lone "&" in text, no control character XML 1.0 forbids.
#pragma once

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace xml_check {

// Scans a string once from left to right and reports the first fault as a message with an offset,
// or an empty string when there is none. Check keeps a stack of open element names: a start tag
// pushes, an end tag must match the top, and text is accepted just while the stack holds
// something. It hands each ampersand to Reference, whose result is the number of characters to
// skip. Ids is a separate plain search that relies on double-quoted attributes.
inline bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// An entity or character reference at text[i] ('&'): its length, 0 if bad.
inline size_t Reference(const std::string& text, size_t i) {
    static const char* const named[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* n : named)
        if (text.compare(i, std::strlen(n), n) == 0) return std::strlen(n);
    // Not a named entity, so it must be a character reference, decimal or with a lower-case x for
    // hexadecimal.
    size_t j = i + 1;
    if (j < text.size() && text[j] == '#') {
        j++;
        const bool hex = j < text.size() && text[j] == 'x';
        if (hex) j++;
        const size_t digits = j;
        while (j < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[j]))
                                       : std::isdigit(static_cast<unsigned char>(text[j]))))
            j++;
        // At least one digit and the semicolon are required. For "&#9731;" at 0 the digits start
        // at 2, j stops at 6 and the length is 7; "&#;" falls through to 0.
        if (j > digits && j < text.size() && text[j] == ';') return j + 1 - i;
    }
    return 0;
}

// Empty when text is well-formed, else what is wrong and where.
inline std::string Check(const std::string& text) {
    std::vector<std::string> open;
    bool rootSeen = false;
    size_t i = 0;
    // Captures i by reference, so the offset is where the current construct starts: a fault inside
    // a tag is reported at its "<", not at the attribute.
    auto fail = [&](const std::string& what) { return what + " at " + std::to_string(i); };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return fail("control character");
        if (c == '&') {
            const size_t n = Reference(text, i);
            if (!n) return fail("bad reference");
            if (open.empty()) return fail("text outside the root");
            i += n;
            continue;
        }
        if (c == '>') return fail("stray >");
        if (c != '<') {
            // White space may stand before and after the root, other text may not.
            if (open.empty() && !std::isspace(c)) return fail("text outside the root");
            i++;
            continue;
        }
        if (text.compare(i, 2, "</") == 0) {
            size_t j = i + 2;
            while (j < text.size() && NameChar(text[j])) j++;
            const std::string name = text.substr(i + 2, j - i - 2);
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) j++;
            if (j >= text.size() || text[j] != '>') return fail("bad end tag");
            // The name must be that of the innermost open element, so "<a><b></a>" fails here even
            // though a is open.
            if (open.empty() || open.back() != name) return fail("</" + name + "> closes nothing open");
            open.pop_back();
            i = j + 1;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && NameChar(text[j])) j++;
        const std::string name = text.substr(i + 1, j - i - 1);
        // A comment, a declaration or a doctype also ends here, because "!" and "?" are not name
        // characters.
        if (name.empty()) return fail("bad tag");
        // An empty stack after a root was seen means that the root is already closed.
        if (open.empty() && rootSeen) return fail("a second root");
        std::set<std::string> attributes;
        for (;;) {
            // Remembered to tell whether any blank was skipped: in a="1"b="2" the second attribute
            // starts right at before and is refused.
            const size_t before = j;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) j++;
            if (j >= text.size()) return fail("unclosed tag");
            // Leaves j on the ">" or on the "/" of "/>", which the code after the loop uses to
            // tell the two apart.
            if (text[j] == '>' || text.compare(j, 2, "/>") == 0) break;
            if (j == before) return fail("no blank before an attribute");
            size_t k = j;
            while (k < text.size() && NameChar(text[k])) k++;
            const std::string attribute = text.substr(j, k - j);
            if (attribute.empty() || k + 1 >= text.size() || text[k] != '=' ||
                (text[k + 1] != '"' && text[k + 1] != '\''))
                return fail("bad attribute in <" + name + ">");
            if (!attributes.insert(attribute).second) return fail("attribute " + attribute + " twice");
            const char quote = text[k + 1];
            size_t end = k + 2;
            // Just the quote character that opened the value closes it, so the other kind may
            // appear inside.
            while (end < text.size() && text[end] != quote) {
                if (text[end] == '<') return fail("< in an attribute");
                if (text[end] == '&') {
                    const size_t n = Reference(text, end);
                    if (!n) return fail("bad reference in an attribute");
                    end += n;
                } else {
                    end++;
                }
            }
            if (end >= text.size()) return fail("unclosed attribute");
            j = end + 1;
        }
        rootSeen = true;
        // An element closed by "/>" never goes on the stack, as no end tag will follow.
        if (text[j] == '/') {
            i = j + 2;
        } else {
            open.push_back(name);
            i = j + 1;
        }
    }
    if (!open.empty()) return "<" + open.back() + "> never closed";
    if (!rootSeen) return "no root element";
    return "";
}

// The values of the id attributes of an SVG.
inline std::vector<std::string> Ids(const std::string& svg) {
    std::vector<std::string> ids;
    // The leading blank keeps names that merely end in id, such as "grid", from matching. The
    // pattern is 5 characters long, so the value starts at at + 5.
    for (size_t at = svg.find(" id=\""); at != std::string::npos; at = svg.find(" id=\"", at + 1)) {
        const size_t start = at + 5;
        ids.push_back(svg.substr(start, svg.find('"', start) - start));
    }
    return ids;
}

}  // namespace xml_check
