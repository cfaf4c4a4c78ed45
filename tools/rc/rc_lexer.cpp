// The resource script's tokens, and the lines of a C header that the
// preprocessor reads.
#include "rc_lexer.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "rc_compiler.h"
#include "win16/kernel/codepage.h"

namespace rc {

namespace {

// Thrown inside a preprocessor line: the piece becomes a Bad token, an error
// only where the script uses the value it stands in.
struct BadToken {
    std::string message;
};

// Why a piece of UTF-8 has no Windows-1252 form.
std::string unconvertible(std::string_view utf8) {
    // Looks for the first character that stands in the way, so that the message can name it, as
    // U+0416 for a Cyrillic letter. U+FFFD is taken as the mark of malformed input.
    for (char32_t u : win16::utf8ToCodepoints(utf8)) {
        if (u == 0xFFFD) return "malformed UTF-8 in a string";
        if (!win16::unicodeToCp1252(u)) {
            std::array<char, 16> buf{};
            std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(u));
            return std::string("the character ") + buf.data() + " can't be held by Windows-1252";
        }
    }
    return "a string can't be converted to Windows-1252";
}

std::string hexByte(unsigned char b) {
    std::array<char, 4> buf{};
    std::snprintf(buf.data(), buf.size(), "%02X", b);
    return buf.data();
}

// The cast is needed because the <cctype> functions are undefined for negative values, which a
// byte above 0x7F may be in a plain char.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Only for a character isxdigit() has accepted; 'B' and 'b' both give 11.
unsigned hexDigit(char d) {
    return std::isdigit(static_cast<unsigned char>(d)) ? unsigned(d - '0') : unsigned(std::tolower(d) - 'a' + 10);
}

}  // namespace

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string describe(const Token& t) {
    switch (t.kind) {
        case Tok::Ident:
        case Tok::Punct: return "'" + t.text + "'";
        case Tok::Number: return "the number " + t.text;
        case Tok::String: return "a string";
        case Tok::Directive: return "'#" + t.text + "'";
        case Tok::HeaderName: return "the file name '" + t.text + "'";
        case Tok::EndDirective: return "the end of the line";
        case Tok::Bad: return t.text;
        // Leads to the text below, which fits the end of a file only; the parser words the end of
        // a definition itself.
        case Tok::End: break;
    }
    return "the end of the file";
}

Lexer::Lexer(std::string_view src, std::string fileName, int fileIndex)
    : src_(src), file_(std::move(fileName)), fileIndex_(fileIndex) {
    // Steps over a UTF-8 byte order mark, which would otherwise count as an unexpected character
    // in front of the first token.
    if (src_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

// The same fault has two outcomes. In a preprocessor line next() catches the BadToken and reading
// goes on; elsewhere the Error leaves the lexer.
void Lexer::fail(const std::string& message) const {
    if (inDirective_) throw BadToken{message};
    throw Error(file_, line_, message);
}

// Counts a newline; returns true when it ends a preprocessor line.
bool Lexer::newline() {
    ++line_;
    lineStart_ = true;
    if (!inDirective_) return false;
    inDirective_ = false;
    expectHeaderName_ = false;
    return true;
}

void Lexer::skipComment() {
    // Kept because the error is more useful at the line where the comment opens than at the end of
    // the file.
    int startLine = line_;
    pos_ += 2;
    for (;;) {
        if (done()) throw Error(file_, startLine, "unterminated comment");
        if (at() == '*' && at(1) == '/') break;
        if (at() == '\n') ++line_;
        ++pos_;
    }
    pos_ += 2;
}

// Skips blanks and comments; true when a newline ended a preprocessor line.
bool Lexer::skipSpace() {
    while (!done()) {
        char c = at();
        if (c == '\n') {
            ++pos_;
            if (newline()) return true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '\\' && inDirective_ && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) {
            pos_ += at(1) == '\n' ? 2 : 3;
            ++line_;
        } else if (c == '/' && at(1) == '/') {
            while (!done() && at() != '\n') ++pos_;
        } else if (c == '/' && at(1) == '*') {
            int before = line_;
            skipComment();
            if (line_ > before) {
                lineStart_ = true;
                if (inDirective_) {
                    inDirective_ = false;
                    expectHeaderName_ = false;
                    return true;
                }
            }
        } else {
            return false;
        }
    }
    return false;
}

// Passes over C text to the end of its line, through comments and quoted
// literals (which may hold a "/*" that opens nothing) and continued lines.
void Lexer::skipRestOfLine() {
    while (!done()) {
        char c = at();
        if (c == '\n') {
            ++pos_;
            ++line_;
            lineStart_ = true;
            return;
        }
        if (c == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) {
            pos_ += at(1) == '\n' ? 2 : 3;
            ++line_;
        } else if (c == '/' && at(1) == '*') {
            skipComment();
        } else if (c == '/' && at(1) == '/') {
            while (!done() && at() != '\n') ++pos_;
        } else if (c == '"' || c == '\'') {
            ++pos_;
            while (!done() && at() != c && at() != '\n') pos_ += at() == '\\' && at(1) != '\n' ? 2 : 1;
            if (at() == c) ++pos_;
        } else {
            ++pos_;
        }
    }
}

// Gives up the rest of a preprocessor line after a bad piece. skipRestOfLine() leaves the
// directive flags alone, so they are cleared here.
void Lexer::skipDirective() {
    skipRestOfLine();
    inDirective_ = false;
    expectHeaderName_ = false;
}

Token Lexer::endDirective() {
    Token t;
    t.kind = Tok::EndDirective;
    t.file = fileIndex_;
    // The line the directive began on; line_ may already have moved past the newline or a
    // continuation.
    t.line = directiveLine_;
    t.offset = pos_;
    return t;
}

// What follows a Directive token is closed by an EndDirective, even after a fault or at the end of
// the file. "#define A 0x" gives the directive, the name A, a Bad token with the message and then,
// through pendingEnd_, the EndDirective.
Token Lexer::next() {
    if (pendingEnd_) {
        pendingEnd_ = false;
        return endDirective();
    }
    for (;;) {
        if (skipSpace()) return endDirective();
        if (done()) {
            // The file ended without a newline: the directive is closed first, and the next call
            // returns End.
            if (inDirective_) {
                inDirective_ = false;
                return endDirective();
            }
            Token t;
            t.file = fileIndex_;
            t.line = line_;
            t.offset = pos_;
            return t;
        }
        if (!inDirective_) {
            // Blanks and comments are already skipped here, so an indented '#' still counts as
            // beginning its line.
            if (directivesOnly_ && !(lineStart_ && at() == '#')) {
                skipRestOfLine();
                continue;
            }
            return token();
        }
        int line = line_;
        try {
            return token();
        } catch (const BadToken& bad) {
            Token t;
            t.kind = Tok::Bad;
            t.text = bad.message;
            t.file = fileIndex_;
            t.line = line;
            skipDirective();
            pendingEnd_ = true;
            return t;
        }
    }
}

// Expects pos_ on a character that is neither blank nor the start of a comment, as skipSpace()
// leaves it.
Token Lexer::token() {
    bool atLineStart = lineStart_;
    // Cleared by the first token of a line, so that a '#' further on is refused.
    lineStart_ = false;
    Token t;
    t.file = fileIndex_;
    t.line = line_;
    t.offset = pos_;
    char c = at();
    // Applies to the one token after include. Anything but a quote or '<' there is read as an
    // ordinary token.
    if (expectHeaderName_) {
        expectHeaderName_ = false;
        if (c == '"' || c == '<') return headerName(t);
    }
    if (c == '#' && !inDirective_) {
        if (!atLineStart) fail("'#' must begin a line");
        return directive(t);
    }
    if (isIdentStart(c)) {
        size_t start = pos_;
        while (isIdentChar(at())) ++pos_;
        t.kind = Tok::Ident;
        t.text = std::string(src_.substr(start, pos_ - start));
        return t;
    }
    // A sign is not part of the number: -1 is a '-' token and the number 1, and the parser negates
    // it.
    if (std::isdigit(static_cast<unsigned char>(c))) return number(t);
    if (c == '"') return string(t);
    // Inside a preprocessor line any sign is a token: a C header's values
    // may hold what a resource script never does.
    bool printable = static_cast<unsigned char>(c) < 0x80 && std::isprint(static_cast<unsigned char>(c));
    if (std::string_view(",|&+-~(){}").find(c) != std::string_view::npos || (inDirective_ && printable)) {
        ++pos_;
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        return t;
    }
    // Such a byte is told in hexadecimal, as it would not be readable in the message.
    if (!printable) fail("unexpected character (byte 0x" + hexByte(static_cast<unsigned char>(c)) + ")");
    fail(std::string("unexpected character '") + c + "'");
}

Token Lexer::directive(Token t) {
    ++pos_;
    while (at() == ' ' || at() == '\t') ++pos_;
    size_t start = pos_;
    while (isIdentChar(at())) ++pos_;
    inDirective_ = true;
    directiveLine_ = line_;
    t.kind = Tok::Directive;
    t.text = std::string(src_.substr(start, pos_ - start));
    expectHeaderName_ = t.text == "include";
    return t;
}

// The file an #include names, as written: a backslash in it separates
// folders, it escapes nothing.
Token Lexer::headerName(Token t) {
    char close = at() == '<' ? '>' : '"';
    ++pos_;
    size_t start = pos_;
    for (; !done() && at() != close && at() != '\n'; ++pos_) {
        // Messages quote the name: a control character such as a NUL would
        // cut them short.
        auto b = static_cast<unsigned char>(at());
        if (b < 0x20 && b != '\t') fail("a file name can't hold the byte 0x" + hexByte(b));
    }
    if (at() != close) fail("unterminated file name after #include");
    t.kind = Tok::HeaderName;
    t.text = std::string(src_.substr(start, pos_ - start));
    t.value = close == '>';
    ++pos_;
    if (t.text.empty()) fail("empty file name after #include");
    return t;
}

Token Lexer::number(Token t) {
    size_t start = pos_;
    uint64_t v = 0;
    auto add = [&](unsigned digit, unsigned base) {
        // v is at most 0xFFFFFFFF before each step, so the product and sum fit in 64 bits and the
        // test sees the true value.
        v = v * base + digit;
        if (v > 0xFFFFFFFFull) fail("number too large");
    };
    if (at() == '0' && (at(1) == 'x' || at(1) == 'X')) {
        pos_ += 2;
        if (!std::isxdigit(static_cast<unsigned char>(at()))) fail("malformed hexadecimal number");
        while (std::isxdigit(static_cast<unsigned char>(at()))) {
            add(hexDigit(at()), 16);
            ++pos_;
        }
    } else {
        // Decimal even with leading zeros, as coordinates are often padded.
        while (std::isdigit(static_cast<unsigned char>(at()))) {
            add(unsigned(at() - '0'), 10);
            ++pos_;
        }
    }
    while (at() == 'L' || at() == 'l' || at() == 'U' || at() == 'u') ++pos_;
    if (isIdentChar(at())) {
        while (isIdentChar(at())) ++pos_;
        fail("malformed number '" + std::string(src_.substr(start, pos_ - start)) + "'");
    }
    t.kind = Tok::Number;
    t.value = static_cast<int64_t>(v);
    // The number as written, with prefix and suffix: 0x10L stays "0x10L", which is what
    // controlId() puts in its spelling.
    t.text = std::string(src_.substr(start, pos_ - start));
    return t;
}

// Text runs are UTF-8 and become Windows-1252; escapes give bytes of the
// page directly.
Token Lexer::string(Token t) {
    ++pos_;
    std::string run;
    // Plain text is gathered and converted in runs, because a character of several bytes can't be
    // converted byte by byte. Only the first conversion error is kept, and it is stored, not
    // raised.
    auto flush = [&] {
        if (run.empty()) return;
        if (t.cp1252Error.empty()) {
            if (auto converted = win16::utf8ToCp1252(run))
                t.cp1252 += *converted;
            else
                t.cp1252Error = unconvertible(run);
        }
        t.text += run;
        run.clear();
    };
    auto byte = [&](unsigned value) {
        if (value == 0) fail("a string can't hold a NUL character");
        if (value > 0xFF) fail("escape value too large for a byte");
        // The text before the escape has to go out first to keep the order. An é followed by \x80
        // gives C3 A9 80 in text and E9 80 in cp1252.
        flush();
        t.text += static_cast<char>(value);
        t.cp1252 += static_cast<char>(value);
    };
    for (;;) {
        if (done() || at() == '\n') fail("unterminated string");
        char c = at();
        if (c == '"') {
            // A doubled quote stands for one quote and doesn't end the string.
            if (at(1) == '"') {
                run += '"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        if (c != '\\') {
            run += c;
            ++pos_;
            continue;
        }
        char e = at(1);
        pos_ += 2;
        switch (e) {
            case 'n': byte('\n'); break;
            case 't': byte('\t'); break;
            case 'r': byte('\r'); break;
            case 'a': byte('\a'); break;
            case '\\':
            case '"':
            case '\'': byte(static_cast<unsigned char>(e)); break;
            case 'x': {
                unsigned v = 0;
                int digits = 0;
                // At most two digits belong to the escape, so "\x41B" is A followed by B.
                while (digits < 2 && std::isxdigit(static_cast<unsigned char>(at()))) {
                    v = v * 16 + hexDigit(at());
                    ++pos_;
                    ++digits;
                }
                if (digits == 0) fail("\\x needs a hexadecimal digit");
                byte(v);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned v = unsigned(e - '0');
                    // Up to three octal digits: \101 is 65, the letter A, while \400 is 256 and is
                    // refused by byte().
                    for (int digits = 1; digits < 3 && at() >= '0' && at() <= '7'; ++digits, ++pos_)
                        v = v * 8 + unsigned(at() - '0');
                    byte(v);
                    break;
                }
                if (e == '\n' || e == '\0') fail("unterminated string");
                fail(std::string("unknown escape '\\") + e + "'");
        }
    }
    flush();
    t.kind = Tok::String;
    return t;
}

}  // namespace rc
