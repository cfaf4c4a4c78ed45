// Lexer and parser of the resource-script subset, and the reading of the
// bitmap and icon files it names.
#include "rc_compiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "win16/kernel/codepage.h"

namespace rc {

Error::Error(const std::string& file, int line, const std::string& message)
    : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message),
      line_(line),
      message_(message) {}

namespace {

// Values the parser itself needs; the builtin table holds the same ones.
constexpr uint32_t kWsPopup = 0x80000000u, kWsChild = 0x40000000u, kWsVisible = 0x10000000u;
constexpr uint32_t kWsBorder = 0x00800000u, kWsSysMenu = 0x00080000u;
constexpr uint32_t kWsGroup = 0x00010000u, kWsTabStop = 0x00020000u;
constexpr uint32_t kLbsNotify = 0x0001u;  // not in windows.h: the layer has no list box yet

// rc.exe's style for a DIALOG without a STYLE statement.
constexpr uint32_t kDefaultDialogStyle = kWsPopup | kWsBorder | kWsSysMenu;

enum class Tok { Ident, Number, String, Punct, Define, EndDirective, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;         // identifier, number or punctuation as written; a string's UTF-8
    std::string cp1252;       // a string's Windows-1252 bytes
    std::string cp1252Error;  // why a string has no Windows-1252 form; empty when it has one
    int64_t value = 0;
    int line = 0;
    size_t offset = 0;
};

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
        case Tok::Define: return "#define";
        case Tok::EndDirective: return "the end of the line";
        case Tok::End: break;
    }
    return "the end of the file";
}

// Why a piece of UTF-8 has no Windows-1252 form.
std::string unconvertible(std::string_view utf8) {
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

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
public:
    Lexer(std::string_view src, const std::string& file) : src_(src), file_(file) {
        if (src_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            out.push_back(next());
            if (out.back().kind == Tok::End) return out;
        }
    }

private:
    std::string_view src_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    bool inDirective_ = false;
    int directiveLine_ = 0;

    [[noreturn]] void fail(const std::string& message) const { throw Error(file_, line_, message); }
    char at(size_t k = 0) const { return pos_ + k < src_.size() ? src_[pos_ + k] : '\0'; }
    bool done() const { return pos_ >= src_.size(); }

    // Counts a newline; returns true when it ends a #define line.
    bool newline() {
        ++line_;
        lineStart_ = true;
        if (!inDirective_) return false;
        inDirective_ = false;
        return true;
    }

    // Skips blanks and comments; true when a newline ended a #define line.
    bool skipSpace() {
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
                int startLine = line_;
                bool ended = false;
                pos_ += 2;
                for (;;) {
                    if (done()) throw Error(file_, startLine, "unterminated comment");
                    if (at() == '*' && at(1) == '/') break;
                    if (at() == '\n') ended = newline() || ended;
                    ++pos_;
                }
                pos_ += 2;
                if (ended) return true;
            } else {
                return false;
            }
        }
        return false;
    }

    Token endDirective() {
        Token t;
        t.kind = Tok::EndDirective;
        t.line = directiveLine_;
        t.offset = pos_;
        return t;
    }

    Token next() {
        if (skipSpace()) return endDirective();
        if (done()) {
            if (inDirective_) {
                inDirective_ = false;
                return endDirective();
            }
            Token t;
            t.line = line_;
            t.offset = pos_;
            return t;
        }
        bool atLineStart = lineStart_;
        lineStart_ = false;
        Token t;
        t.line = line_;
        t.offset = pos_;
        char c = at();
        if (c == '#') {
            if (!atLineStart || inDirective_) fail("'#' must begin a line");
            return directive(t);
        }
        if (isIdentStart(c)) {
            size_t start = pos_;
            while (isIdentChar(at())) ++pos_;
            t.kind = Tok::Ident;
            t.text = std::string(src_.substr(start, pos_ - start));
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return number(t);
        if (c == '"') return string(t);
        if (std::string_view(",|&+-~(){}").find(c) != std::string_view::npos) {
            ++pos_;
            t.kind = Tok::Punct;
            t.text = std::string(1, c);
            return t;
        }
        if (static_cast<unsigned char>(c) >= 0x80 || !std::isprint(static_cast<unsigned char>(c)))
            fail("unexpected character (byte 0x" + hexByte(static_cast<unsigned char>(c)) + ")");
        fail(std::string("unexpected character '") + c + "'");
    }

    static std::string hexByte(unsigned char b) {
        std::array<char, 4> buf{};
        std::snprintf(buf.data(), buf.size(), "%02X", b);
        return buf.data();
    }

    Token directive(Token t) {
        ++pos_;
        while (at() == ' ' || at() == '\t') ++pos_;
        size_t start = pos_;
        while (isIdentChar(at())) ++pos_;
        std::string word(src_.substr(start, pos_ - start));
        if (word == "define") {
            inDirective_ = true;
            directiveLine_ = line_;
            t.kind = Tok::Define;
            t.text = "#define";
            return t;
        }
        if (word == "include" || word == "pragma") {
            // The style names are built in, so there is nothing to fetch.
            while (!done() && at() != '\n') ++pos_;
            return next();
        }
        fail("unsupported preprocessor directive '#" + word + "'");
    }

    Token number(Token t) {
        size_t start = pos_;
        uint64_t v = 0;
        auto add = [&](unsigned digit, unsigned base) {
            v = v * base + digit;
            if (v > 0xFFFFFFFFull) fail("number too large");
        };
        if (at() == '0' && (at(1) == 'x' || at(1) == 'X')) {
            pos_ += 2;
            if (!std::isxdigit(static_cast<unsigned char>(at()))) fail("malformed hexadecimal number");
            while (std::isxdigit(static_cast<unsigned char>(at()))) {
                char d = at();
                add(std::isdigit(static_cast<unsigned char>(d)) ? unsigned(d - '0')
                                                                : unsigned(std::tolower(d) - 'a' + 10),
                    16);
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
        t.text = std::string(src_.substr(start, pos_ - start));
        return t;
    }

    // Text runs are UTF-8 and become Windows-1252; escapes give bytes of the
    // page directly.
    Token string(Token t) {
        ++pos_;
        std::string run;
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
            flush();
            t.text += static_cast<char>(value);
            t.cp1252 += static_cast<char>(value);
        };
        for (;;) {
            if (done() || at() == '\n') fail("unterminated string");
            char c = at();
            if (c == '"') {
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
                    while (digits < 2 && std::isxdigit(static_cast<unsigned char>(at()))) {
                        char d = at();
                        v = v * 16 + (std::isdigit(static_cast<unsigned char>(d))
                                          ? unsigned(d - '0')
                                          : unsigned(std::tolower(d) - 'a' + 10));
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
};

struct ControlKind {
    std::string_view keyword;
    std::string_view className;
    uint32_t style;  // besides WS_CHILD | WS_VISIBLE
    bool hasText;
};

// The defaults rc.exe documents for each control statement.
constexpr std::array kControlKinds = {
    ControlKind{"LTEXT", "STATIC", 0x00u /*SS_LEFT*/ | kWsGroup, true},
    ControlKind{"CTEXT", "STATIC", 0x01u /*SS_CENTER*/ | kWsGroup, true},
    ControlKind{"RTEXT", "STATIC", 0x02u /*SS_RIGHT*/ | kWsGroup, true},
    ControlKind{"GROUPBOX", "BUTTON", 0x07u /*BS_GROUPBOX*/, true},
    ControlKind{"PUSHBUTTON", "BUTTON", 0x00u /*BS_PUSHBUTTON*/ | kWsTabStop, true},
    ControlKind{"DEFPUSHBUTTON", "BUTTON", 0x01u /*BS_DEFPUSHBUTTON*/ | kWsTabStop, true},
    ControlKind{"CHECKBOX", "BUTTON", 0x02u /*BS_CHECKBOX*/ | kWsTabStop, true},
    ControlKind{"AUTOCHECKBOX", "BUTTON", 0x03u /*BS_AUTOCHECKBOX*/ | kWsTabStop, true},
    ControlKind{"RADIOBUTTON", "BUTTON", 0x04u /*BS_RADIOBUTTON*/ | kWsTabStop, true},
    ControlKind{"STATE3", "BUTTON", 0x05u /*BS_3STATE*/ | kWsTabStop, true},
    ControlKind{"AUTO3STATE", "BUTTON", 0x06u /*BS_AUTO3STATE*/ | kWsTabStop, true},
    ControlKind{"AUTORADIOBUTTON", "BUTTON", 0x09u /*BS_AUTORADIOBUTTON*/ | kWsTabStop, true},
    ControlKind{"EDITTEXT", "EDIT", 0x00u /*ES_LEFT*/ | kWsBorder | kWsTabStop, false},
    ControlKind{"COMBOBOX", "COMBOBOX", 0x01u /*CBS_SIMPLE*/ | kWsTabStop, false},
    ControlKind{"LISTBOX", "LISTBOX", kLbsNotify | kWsBorder, false},
};

constexpr std::array<std::string_view, 6> kClassNames = {"BUTTON",   "STATIC",  "EDIT",
                                                         "COMBOBOX", "LISTBOX", "SCROLLBAR"};

constexpr std::array<std::string_view, 9> kMemoryOptions = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};

class Parser {
public:
    Parser(std::vector<Token> tokens, const std::string& file, std::filesystem::path baseDir)
        : toks_(std::move(tokens)), file_(file), baseDir_(std::move(baseDir)) {}

    Model run() {
        model_.sourceName = file_;
        while (cur().kind != Tok::End) resource();
        return std::move(model_);
    }

private:
    std::vector<Token> toks_;
    size_t pos_ = 0;
    std::string file_;
    std::filesystem::path baseDir_;
    std::map<std::string, int64_t, std::less<>> defines_;
    Model model_;

    [[noreturn]] void fail(int line, const std::string& message) const { throw Error(file_, line, message); }

    // The next token; #define lines are taken in as they come, so a name is
    // known from its definition on.
    const Token& cur() {
        while (toks_[pos_].kind == Tok::Define) define();
        return toks_[pos_];
    }
    const Token& take() {
        const Token& t = cur();
        if (t.kind != Tok::End) ++pos_;
        return t;
    }

    static bool isPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text[0] == c; }
    static bool isKeyword(const Token& t, std::string_view keyword) {
        return t.kind == Tok::Ident && upper(t.text) == keyword;
    }

    void expect(char c, const std::string& where) {
        const Token& t = take();
        if (!isPunct(t, c)) fail(t.line, std::string("expected '") + c + "' " + where + ", found " + describe(t));
    }
    void comma(const std::string& after) { expect(',', "after " + after); }

    void define() {
        int line = toks_[pos_].line;
        ++pos_;
        const Token& name = toks_[pos_];
        if (name.kind != Tok::Ident) fail(line, "expected a name after #define");
        ++pos_;
        const Token& first = toks_[pos_];
        if (first.kind == Tok::EndDirective) fail(line, "#define " + name.text + " needs a numeric value");
        if (isPunct(first, '(') && first.offset == name.offset + name.text.size())
            fail(line, "macros with parameters are not supported");
        int64_t value = orExpr();
        const Token& end = toks_[pos_];
        if (end.kind != Tok::EndDirective) fail(line, "unexpected " + describe(end) + " in the value of " + name.text);
        ++pos_;
        auto [it, inserted] = defines_.try_emplace(name.text, value);
        if (!inserted && it->second != value) fail(line, name.text + " redefined with another value");
    }

    int64_t lookup(const Token& t) const {
        if (auto it = defines_.find(t.text); it != defines_.end()) return it->second;
        for (const NamedConstant& c : builtinConstants())
            if (c.name == t.text) return c.value;
        fail(t.line, "unknown name '" + t.text + "'");
    }

    int64_t primary() {
        const Token& t = take();
        if (t.kind == Tok::Number) return t.value;
        if (t.kind == Tok::Ident) {
            if (upper(t.text) == "NOT") fail(t.line, "NOT can only stand before a term of a style");
            return lookup(t);
        }
        if (isPunct(t, '-')) return -primary();
        if (isPunct(t, '~')) return ~primary();
        if (isPunct(t, '(')) {
            int64_t v = orExpr();
            expect(')', "to close '('");
            return v;
        }
        fail(t.line, "expected a number or a name, found " + describe(t));
    }
    int64_t additive() {
        int64_t v = primary();
        while (isPunct(cur(), '+') || isPunct(cur(), '-')) {
            bool plus = isPunct(take(), '+');
            int64_t rhs = primary();
            v = plus ? v + rhs : v - rhs;
        }
        return v;
    }
    int64_t andExpr() {
        int64_t v = additive();
        while (isPunct(cur(), '&')) {
            take();
            v &= additive();
        }
        return v;
    }
    int64_t orExpr() {
        int64_t v = andExpr();
        while (isPunct(cur(), '|')) {
            take();
            v |= andExpr();
        }
        return v;
    }

    // Terms are applied left to right onto the default style: a plain term
    // sets its bits, NOT term clears them (rc.exe's meaning of NOT).
    uint32_t styleExpr(uint32_t base) {
        uint32_t v = base;
        for (;;) {
            if (isKeyword(cur(), "NOT")) {
                take();
                v &= ~static_cast<uint32_t>(primary());
            } else {
                v |= static_cast<uint32_t>(andExpr());
            }
            if (!isPunct(cur(), '|')) return v;
            take();
        }
    }

    int16_t coordinate(const std::string& what) {
        int line = cur().line;
        int64_t v = orExpr();
        if (v < -32768 || v > 32767) fail(line, what + " out of range: " + std::to_string(v));
        return static_cast<int16_t>(v);
    }
    int16_t controlId() {
        int line = cur().line;
        int64_t v = orExpr();
        if (v < -32768 || v > 65535) fail(line, "control id out of range: " + std::to_string(v));
        return static_cast<int16_t>(static_cast<uint16_t>(v));
    }
    std::string text(const std::string& what) {
        const Token& t = take();
        if (t.kind != Tok::String) fail(t.line, "expected " + what + " in quotes, found " + describe(t));
        if (!t.cp1252Error.empty()) fail(t.line, t.cp1252Error);
        return t.cp1252;
    }

    std::string resourceName() {
        const Token& t = take();
        auto numeric = [&](int64_t v) {
            if (v < 0 || v > 65535) fail(t.line, "resource number out of range: " + std::to_string(v));
            return "#" + std::to_string(v);
        };
        if (t.kind == Tok::Number) return numeric(t.value);
        if (t.kind == Tok::Ident) {
            if (auto it = defines_.find(t.text); it != defines_.end()) return numeric(it->second);
            std::string name = upper(t.text);
            if (name == "STRINGTABLE" || name == "LANGUAGE" || name == "VERSION" || name == "CHARACTERISTICS")
                fail(t.line, "unsupported statement " + name);
            // Resource names are kept in upper case, as rc.exe stores them.
            return name;
        }
        fail(t.line, "expected a resource name, found " + describe(t));
    }

    void resource() {
        int line = cur().line;
        std::string name = resourceName();
        const Token& type = take();
        if (type.kind != Tok::Ident)
            fail(type.line, "expected a resource type after " + name + ", found " + describe(type));
        std::string kind = upper(type.text);
        while (cur().kind == Tok::Ident && std::ranges::find(kMemoryOptions, upper(cur().text)) != kMemoryOptions.end())
            take();
        if (kind == "DIALOG")
            dialog(name, line);
        else if (kind == "BITMAP")
            fileResource(model_.bitmaps, name, line, "bitmap");
        else if (kind == "ICON")
            fileResource(model_.icons, name, line, "icon");
        else
            fail(type.line, "unsupported resource type '" + type.text + "'");
    }

    void fileResource(std::vector<FileResource>& list, const std::string& name, int line, const std::string& what) {
        const Token& t = take();
        if (t.kind != Tok::String) fail(t.line, "expected the " + what + " file name in quotes, found " + describe(t));
        std::string file = t.text;
        if (file.empty()) fail(t.line, "empty file name");
        std::ranges::replace(file, '\\', '/');
        for (const FileResource& r : list)
            if (r.name == name)
                fail(line, "duplicate " + what + " " + name + " (first at line " + std::to_string(r.line) + ")");
        FileResource r;
        r.name = name;
        r.line = line;
        std::filesystem::path p(file);
        r.path = p.is_absolute() ? p : baseDir_ / p;
        list.push_back(std::move(r));
    }

    void dialog(const std::string& name, int line) {
        for (const Dialog& d : model_.dialogs)
            if (d.name == name)
                fail(line, "duplicate dialog " + name + " (first at line " + std::to_string(d.line) + ")");
        Dialog d;
        d.name = name;
        d.line = line;
        d.style = kDefaultDialogStyle;
        d.x = coordinate("the dialog's x");
        comma("the dialog's x");
        d.y = coordinate("the dialog's y");
        comma("the dialog's y");
        d.cx = coordinate("the dialog's width");
        comma("the dialog's width");
        d.cy = coordinate("the dialog's height");
        for (;;) {
            const Token& t = cur();
            if (isKeyword(t, "STYLE")) {
                take();
                d.style = styleExpr(0);
            } else if (isKeyword(t, "CAPTION")) {
                take();
                d.caption = text("the caption");
            } else if (isKeyword(t, "FONT")) {
                take();
                d.pointSize = coordinate("the font size");
                comma("the font size");
                d.fontName = text("the font name");
            } else if (isKeyword(t, "BEGIN") || isPunct(t, '{')) {
                take();
                break;
            } else {
                fail(t.line, "expected STYLE, CAPTION, FONT or BEGIN in dialog " + name + ", found " + describe(t));
            }
        }
        for (;;) {
            const Token& t = cur();
            if (isKeyword(t, "END") || isPunct(t, '}')) {
                take();
                break;
            }
            if (t.kind == Tok::End)
                fail(t.line, "dialog " + name + " begun at line " + std::to_string(line) + " has no END");
            d.controls.push_back(control());
        }
        model_.dialogs.push_back(std::move(d));
    }

    std::string className() {
        const Token& t = take();
        if (t.kind == Tok::String) {
            std::string name = upper(t.text);
            if (std::ranges::find(kClassNames, name) != kClassNames.end()) return name;
            if (!t.cp1252Error.empty()) fail(t.line, t.cp1252Error);
            return t.cp1252;
        }
        if (t.kind == Tok::Ident) {
            std::string name = upper(t.text);
            if (std::ranges::find(kClassNames, name) != kClassNames.end()) return name;
            fail(t.line, "unknown control class '" + t.text + "' (a class of one's own goes in quotes)");
        }
        fail(t.line, "expected the control's class, found " + describe(t));
    }

    void geometry(Control& c) {
        c.x = coordinate("the control's x");
        comma("the control's x");
        c.y = coordinate("the control's y");
        comma("the control's y");
        c.cx = coordinate("the control's width");
        comma("the control's width");
        c.cy = coordinate("the control's height");
    }

    Control control() {
        const Token& kw = take();
        if (kw.kind != Tok::Ident) fail(kw.line, "expected a control statement or END, found " + describe(kw));
        std::string keyword = upper(kw.text);
        Control c;
        c.line = kw.line;
        if (keyword == "CONTROL") {
            c.text = text("the control's text");
            comma("the control's text");
            c.id = controlId();
            comma("the control's id");
            c.className = className();
            comma("the control's class");
            c.style = styleExpr(kWsChild | kWsVisible);
            comma("the control's style");
            geometry(c);
            return c;
        }
        auto kind = std::ranges::find(kControlKinds, keyword, &ControlKind::keyword);
        if (kind == kControlKinds.end()) fail(kw.line, "unknown control statement '" + kw.text + "'");
        if (kind->hasText) {
            c.text = text("the control's text");
            comma("the control's text");
        }
        c.id = controlId();
        comma("the control's id");
        geometry(c);
        c.className = std::string(kind->className);
        c.style = kWsChild | kWsVisible | kind->style;
        if (isPunct(cur(), ',')) {
            take();
            c.style = styleExpr(c.style);
        }
        return c;
    }
};

void loadFile(const Model& model, FileResource& r, const std::string& what) {
    std::ifstream in(r.path, std::ios::binary);
    if (!in) throw Error(model.sourceName, r.line, "cannot read the " + what + " file " + r.path.string());
    r.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error(model.sourceName, r.line, "error reading the " + what + " file " + r.path.string());
}

}  // namespace

Model parseText(std::string_view text, const std::string& sourceName, const std::filesystem::path& baseDir) {
    return Parser(Lexer(text, sourceName).run(), sourceName, baseDir).run();
}

Model parse(const std::filesystem::path& rcFile) {
    std::ifstream in(rcFile, std::ios::binary);
    if (!in) throw Error(rcFile.string(), 0, "cannot open the resource script");
    std::ostringstream text;
    text << in.rdbuf();
    return parseText(text.str(), rcFile.string(), rcFile.parent_path());
}

void loadFiles(Model& model) {
    for (FileResource& r : model.bitmaps) {
        loadFile(model, r, "bitmap");
        // File header (14 bytes) and at least the smallest info header.
        if (r.data.size() < 26 || r.data[0] != 'B' || r.data[1] != 'M')
            throw Error(model.sourceName, r.line, r.path.string() + " is not a BMP file");
    }
    for (FileResource& r : model.icons) {
        loadFile(model, r, "icon");
        // Directory header (reserved 0, type 1) and one 16-byte entry.
        if (r.data.size() < 22 || r.data[0] != 0 || r.data[1] != 0 || r.data[2] != 1 || r.data[3] != 0)
            throw Error(model.sourceName, r.line, r.path.string() + " is not an ICO file");
    }
}

Model compile(const std::filesystem::path& rcFile) {
    Model model = parse(rcFile);
    loadFiles(model);
    return model;
}

}  // namespace rc
