// Parser of the resource-script subset, and the reading of the bitmap and
// icon files it names.
#include "rc_compiler.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>

#include "rc_preprocessor.h"

namespace rc {

// what() gets the place put in front, while message_ keeps the bare text. A line of 0 or less
// leaves the number out, as parse() wants for a script that can't be opened.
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

// One row of the table control() searches by keyword. hasText tells whether a quoted text and its
// comma come before the id; EDITTEXT, COMBOBOX and LISTBOX begin with the id at once.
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

// className() returns these in upper case however the script writes them. Another class has to be
// quoted and keeps its own spelling.
constexpr std::array<std::string_view, 6> kClassNames = {"BUTTON",   "STATIC",  "EDIT",
                                                         "COMBOBOX", "LISTBOX", "SCROLLBAR"};

// Accepted after a resource type and dropped: resource() steps over them and the model keeps no
// trace of them.
constexpr std::array<std::string_view, 9> kMemoryOptions = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};

// A recursive-descent parser with one token of lookahead: cur() shows the next token and take()
// consumes it. Expressions go from orExpr() down through andExpr() and additive() to primary(),
// which turns names into values through lookup() and expand(); they stop at the first token that
// can't continue them and leave it to the caller. Errors leave by exception, after which the
// parser holds half-read state and is not to be used again.
class Parser {
public:
    // pp is held by reference, so it has to outlive the parser.
    Parser(Preprocessor& pp, std::filesystem::path baseDir) : pp_(pp), baseDir_(std::move(baseDir)) {}

    // Good for one call, as the model is moved out at the end. The include list is fetched after
    // the End token, because #include lines are only met while tokens are being read.
    Model run(const std::string& sourceName) {
        model_.sourceName = sourceName;
        while (cur().kind != Tok::End) resource();
        model_.includedFiles = pp_.includedFiles();
        return std::move(model_);
    }

private:
    // A definition being evaluated: its tokens stand in for its name.
    struct Expansion {
        std::string name;
        // Pointed to, not copied. While an expansion is open cur() asks the preprocessor for
        // nothing, so no #define or #undef is taken in that could change the macro under it.
        const Macro* macro;
        size_t pos = 0;
    };

    Preprocessor& pp_;
    std::deque<Token> toks_;  // a deque: a token taken stays where it is while more are read
    // Index in toks_ of the next script token. Tokens already taken are not dropped, so
    // controlId() can go back over them.
    size_t pos_ = 0;
    std::filesystem::path baseDir_;
    std::vector<Expansion> expansions_;
    Token use_;         // the script's name whose definition is being evaluated
    Token valueEnd_{};  // the End of a definition's tokens
    Model model_;

    // An error at a token of the script; one inside a definition is told
    // where the script uses the name, naming the definition.
    [[noreturn]] void fail(const Token& at, std::string message) const {
        if (expansions_.empty()) throw Error(pp_.fileName(at.file), at.line, message);
        // The innermost definition is named, but the outermost use gives the line. With A defined
        // as B + 1 and B as a string, a coordinate A is reported where the script writes A, as B
        // being a string "in the value of A".
        const Expansion& e = expansions_.back();
        message += " in the value of " + e.name + " (" + pp_.where(*e.macro) + ")";
        throw Error(pp_.fileName(use_.file), use_.line, message);
    }

    // The next token; preprocessor lines are taken in as they come, so a
    // name is known from its definition on.
    const Token& cur() {
        // While a definition is open its body is the only source of tokens and pos_ stands still.
        // Past the last token of the body comes valueEnd_, so an expression can't run on into the
        // script.
        if (!expansions_.empty()) {
            const Expansion& e = expansions_.back();
            return e.pos < e.macro->body.size() ? e.macro->body[e.pos] : valueEnd_;
        }
        if (pos_ == toks_.size()) toks_.push_back(pp_.next());
        return toks_[pos_];
    }
    // End is returned but not stepped over, so asking again gives End again. The reference to a
    // script token stays good while more are read, and callers rely on that to report an error
    // late.
    const Token& take() {
        const Token& t = cur();
        if (t.kind != Tok::End) {
            if (expansions_.empty())
                ++pos_;
            else
                ++expansions_.back().pos;
        }
        return t;
    }

    static bool isPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text[0] == c; }
    // Only the token is put in upper case, so keyword has to be given in upper case.
    static bool isKeyword(const Token& t, std::string_view keyword) {
        return t.kind == Tok::Ident && upper(t.text) == keyword;
    }

    void expect(char c, const std::string& where) {
        const Token& t = take();
        if (!isPunct(t, c)) fail(t, std::string("expected '") + c + "' " + where + ", found " + describe(t));
    }
    void comma(const std::string& after) { expect(',', "after " + after); }

    // A defined name's value: its tokens read as an expression of their own,
    // as if in parentheses.
    int64_t expand(const Token& name, const Macro& m) {
        std::string where = " (" + pp_.where(m) + ")";
        // Without this a name that leads back to itself would recurse without end. With A defined
        // as B and B as A, the second A is found to be still open.
        for (const Expansion& e : expansions_)
            if (e.name == name.text) fail(name, name.text + " is defined in terms of itself");
        if (m.hasParameters) fail(name, name.text + " is a macro with parameters, not a number" + where);
        if (m.body.empty()) fail(name, name.text + " is defined without a value and needs a numeric value" + where);
        if (m.body.size() == 1 && m.body[0].kind == Tok::String)
            fail(name, name.text + " is a string, not a number" + where);
        // Set for the outermost name only: a nested name is a token of some definition's body, and
        // its line is not where the script uses the value.
        if (expansions_.empty()) use_ = name;
        expansions_.push_back({name.text, &m});
        // The body is evaluated on its own. With W defined as 10 + 5, 40 - W is 25, where pasting
        // the tokens in would give 35.
        int64_t v = orExpr();
        // A body such as "1 2" leaves a token over. The test has to come before the pop, while
        // cur() still looks at the body and fail() can name the definition.
        if (cur().kind != Tok::End) fail(cur(), "unexpected " + describe(cur()));
        expansions_.pop_back();
        return v;
    }

    // The script's own definition goes before a builtin of the same name. Builtin names have to
    // match in case, unlike keywords.
    int64_t lookup(const Token& t) {
        if (const Macro* m = pp_.macro(t.text)) return expand(t, *m);
        for (const NamedConstant& c : builtinConstants())
            if (c.name == t.text) return c.value;
        fail(t, "unknown name '" + t.text + "'");
    }

    // Signs are applied in 64 bits and narrowing is left to the callers: ~0x10 is -17 here and
    // becomes 0xFFFFFFEF when styleExpr() cuts it to 32 bits.
    int64_t primary() {
        const Token& t = take();
        if (t.kind == Tok::Number) return t.value;
        if (t.kind == Tok::Ident) {
            if (upper(t.text) == "NOT") fail(t, "NOT can only stand before a term of a style");
            return lookup(t);
        }
        if (isPunct(t, '-')) return -primary();
        if (isPunct(t, '~')) return ~primary();
        if (isPunct(t, '(')) {
            int64_t v = orExpr();
            expect(')', "to close '('");
            return v;
        }
        // The lexer put its message into the token's text; it is raised only now that the value is
        // needed.
        if (t.kind == Tok::Bad) fail(t, t.text);
        // Meant for a body such as "1 +", where describe() would wrongly speak of the end of the
        // file.
        if (t.kind == Tok::End && !expansions_.empty()) fail(t, "expected a number or a name at its end");
        fail(t, "expected a number or a name, found " + describe(t));
    }
    // Together with andExpr() and orExpr() this gives C's precedence: 1 | 2 & 3 + 1 is read as 1 |
    // (2 & 4), which is 1.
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
        // From a base of 0x50000000, NOT 0x10000000 | 0x00800000 gives 0x40000000 and then
        // 0x40800000. Order counts: a bit set after its NOT stays set.
        uint32_t v = base;
        for (;;) {
            if (isKeyword(cur(), "NOT")) {
                take();
                // NOT takes a single primary, but a defined name is one: if it stands for several
                // bits, all of them are cleared.
                v &= ~static_cast<uint32_t>(primary());
            } else {
                // orExpr() would swallow the '|' here and then fail on a NOT behind it, so the
                // joining of terms is left to this loop.
                v |= static_cast<uint32_t>(andExpr());
            }
            if (!isPunct(cur(), '|')) return v;
            take();
        }
    }

    // The range applies to the finished value, not to its parts: 40000 - 10000 is accepted, 32768
    // is refused. An error points at the first token of the expression.
    int16_t coordinate(const std::string& what) {
        Token at = cur();
        int64_t v = orExpr();
        if (v < -32768 || v > 32767) fail(at, what + " out of range: " + std::to_string(v));
        return static_cast<int16_t>(v);
    }
    // The id and how the script spells it.
    int16_t controlId(std::string& spelling) {
        Token at = cur();
        size_t first = pos_;
        int64_t v = orExpr();
        if (v < -32768 || v > 65535) fail(at, "control id out of range: " + std::to_string(v));
        // Joins the script's tokens without their blanks, so IDC_BASE + 1 is kept as "IDC_BASE+1".
        // Evaluating a definition doesn't move pos_, so names appear here and not their values.
        for (size_t k = first; k < pos_; ++k) spelling += toks_[k].text;
        // Ids are 16 bits wide and may be written signed or unsigned: -1 and 65535 both come out
        // as -1, and 40000 as -25536.
        return static_cast<int16_t>(static_cast<uint16_t>(v));
    }
    std::string text(const std::string& what) {
        const Token& t = take();
        if (t.kind != Tok::String) fail(t, "expected " + what + " in quotes, found " + describe(t));
        // The lexer only notes a failed conversion, since a string used as a file name needs none.
        // Here the Windows-1252 form is wanted, so the note becomes an error.
        if (!t.cp1252Error.empty()) fail(t, t.cp1252Error);
        return t.cp1252;
    }

    // Gives the key that duplicates are found by. The number 7, or a name the script defines as 7,
    // becomes "#7"; an undefined name goes to upper case, so MyDlg and MYDLG are the same
    // resource.
    std::string resourceName() {
        const Token& t = take();
        auto numeric = [&](int64_t v) {
            if (v < 0 || v > 65535) fail(t, "resource number out of range: " + std::to_string(v));
            return "#" + std::to_string(v);
        };
        if (t.kind == Tok::Number) return numeric(t.value);
        if (t.kind == Tok::Ident) {
            // Only the script's definitions make a name numeric here; an undefined name that
            // matches a builtin stays a name.
            if (pp_.macro(t.text)) return numeric(lookup(t));
            std::string name = upper(t.text);
            if (name == "STRINGTABLE" || name == "LANGUAGE" || name == "VERSION" || name == "CHARACTERISTICS")
                fail(t, "unsupported statement " + name);
            // Resource names are kept in upper case, as rc.exe stores them.
            return name;
        }
        fail(t, "expected a resource name, found " + describe(t));
    }

    void resource() {
        Token start = cur();
        std::string name = resourceName();
        const Token& type = take();
        if (type.kind != Tok::Ident) fail(type, "expected a resource type after " + name + ", found " + describe(type));
        std::string kind = upper(type.text);
        while (cur().kind == Tok::Ident && std::ranges::find(kMemoryOptions, upper(cur().text)) != kMemoryOptions.end())
            take();
        if (kind == "DIALOG")
            dialog(name, start);
        else if (kind == "BITMAP")
            fileResource(model_.bitmaps, name, start, "bitmap");
        else if (kind == "ICON")
            fileResource(model_.icons, name, start, "icon");
        else
            fail(type, "unsupported resource type '" + type.text + "'");
    }

    void fileResource(std::vector<FileResource>& list, const std::string& name, const Token& start,
                      const std::string& what) {
        const Token& t = take();
        if (t.kind != Tok::String) fail(t, "expected the " + what + " file name in quotes, found " + describe(t));
        // The UTF-8 text is taken, not the Windows-1252 form. Escapes are already undone, so a
        // script's "img\\a.bmp" is img\a.bmp here and becomes img/a.bmp.
        std::string file = t.text;
        if (file.empty()) fail(t, "empty file name");
        std::ranges::replace(file, '\\', '/');
        // Bitmaps and icons have lists of their own, so one of each may share a name.
        for (const FileResource& r : list)
            if (r.name == name)
                fail(start, "duplicate " + what + " " + name + " (first at line " + std::to_string(r.line) + ")");
        FileResource r;
        r.name = name;
        r.line = start.line;
        std::filesystem::path p(file);
        // Nothing is opened yet; a file that can't be read shows up in loadFiles().
        r.path = p.is_absolute() ? p : baseDir_ / p;
        list.push_back(std::move(r));
    }

    void dialog(const std::string& name, const Token& start) {
        for (const Dialog& d : model_.dialogs)
            if (d.name == name)
                fail(start, "duplicate dialog " + name + " (first at line " + std::to_string(d.line) + ")");
        Dialog d;
        d.name = name;
        d.line = start.line;
        d.style = kDefaultDialogStyle;
        d.x = coordinate("the dialog's x");
        comma("the dialog's x");
        d.y = coordinate("the dialog's y");
        comma("the dialog's y");
        d.cx = coordinate("the dialog's width");
        comma("the dialog's width");
        d.cy = coordinate("the dialog's height");
        // These statements are optional and may come in any order; when one is repeated, the last
        // counts.
        for (;;) {
            const Token& t = cur();
            if (isKeyword(t, "STYLE")) {
                take();
                // Starting from 0, a STYLE statement replaces the default style instead of adding
                // to it.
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
                fail(t, "expected STYLE, CAPTION, FONT or BEGIN in dialog " + name + ", found " + describe(t));
            }
        }
        for (;;) {
            const Token& t = cur();
            if (isKeyword(t, "END") || isPunct(t, '}')) {
                take();
                break;
            }
            // Tested before control() is called, whose own message couldn't tell which dialog was
            // left open.
            if (t.kind == Tok::End)
                fail(t, "dialog " + name + " begun at line " + std::to_string(start.line) + " has no END");
            d.controls.push_back(control());
        }
        // The dialog joins the model only here, once its END has been read.
        model_.dialogs.push_back(std::move(d));
    }

    std::string className() {
        const Token& t = take();
        if (t.kind == Tok::String) {
            std::string name = upper(t.text);
            if (std::ranges::find(kClassNames, name) != kClassNames.end()) return name;
            if (!t.cp1252Error.empty()) fail(t, t.cp1252Error);
            return t.cp1252;
        }
        if (t.kind == Tok::Ident) {
            std::string name = upper(t.text);
            if (std::ranges::find(kClassNames, name) != kClassNames.end()) return name;
            fail(t, "unknown control class '" + t.text + "' (a class of one's own goes in quotes)");
        }
        fail(t, "expected the control's class, found " + describe(t));
    }

    // No comma is taken after the height, because what may follow it is up to control().
    void geometry(Control& c) {
        c.x = coordinate("the control's x");
        comma("the control's x");
        c.y = coordinate("the control's y");
        comma("the control's y");
        c.cx = coordinate("the control's width");
        comma("the control's width");
        c.cy = coordinate("the control's height");
    }

    // There are two layouts. CONTROL has text, id, class, style and then the geometry; the others
    // have a text if their kind takes one, then id, geometry and an optional style at the end.
    Control control() {
        const Token& kw = take();
        if (kw.kind != Tok::Ident) fail(kw, "expected a control statement or END, found " + describe(kw));
        std::string keyword = upper(kw.text);
        Control c;
        c.line = kw.line;
        if (keyword == "CONTROL") {
            c.text = text("the control's text");
            comma("the control's text");
            c.id = controlId(c.idSpelling);
            comma("the control's id");
            c.className = className();
            comma("the control's class");
            // The base bits are passed in, not added afterwards, so that NOT WS_VISIBLE has
            // something to clear.
            c.style = styleExpr(kWsChild | kWsVisible);
            comma("the control's style");
            geometry(c);
            return c;
        }
        auto kind = std::ranges::find(kControlKinds, keyword, &ControlKind::keyword);
        if (kind == kControlKinds.end()) fail(kw, "unknown control statement '" + kw.text + "'");
        if (kind->hasText) {
            c.text = text("the control's text");
            comma("the control's text");
        }
        c.id = controlId(c.idSpelling);
        comma("the control's id");
        geometry(c);
        c.className = std::string(kind->className);
        c.style = kWsChild | kWsVisible | kind->style;
        if (isPunct(cur(), ',')) {
            take();
            // The given terms work on the defaults of the kind: plain ones add to them and NOT
            // takes one away.
            c.style = styleExpr(c.style);
        }
        return c;
    }
};

// Errors give the line of the resource statement in the script. Binary mode matters where text
// mode would translate line ends and so change the picture's bytes.
void loadFile(const Model& model, FileResource& r, const std::string& what) {
    std::ifstream in(r.path, std::ios::binary);
    if (!in) throw Error(model.sourceName, r.line, "cannot read the " + what + " file " + r.path.string());
    r.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error(model.sourceName, r.line, "error reading the " + what + " file " + r.path.string());
}

}  // namespace

Model parseText(std::string_view text, const std::string& sourceName, const std::filesystem::path& baseDir,
                const Options& options) {
    Preprocessor pp(std::string(text), sourceName, baseDir, options);
    // The parser is a temporary that ends with this statement, so the local pp it refers to
    // outlives it.
    return Parser(pp, baseDir).run(sourceName);
}

Model parse(const std::filesystem::path& rcFile, const Options& options) {
    // The script itself is read from the disk; options.readFile is not asked here, only handed on.
    std::optional<std::string> text = readSourceFile(rcFile);
    if (!text) throw Error(rcFile.string(), 0, "cannot open the resource script");
    return parseText(*text, rcFile.string(), rcFile.parent_path(), options);
}

// Stops at the first file that fails by throwing; entries handled before it keep their data.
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

Model compile(const std::filesystem::path& rcFile, const Options& options) {
    Model model = parse(rcFile, options);
    loadFiles(model);
    return model;
}

}  // namespace rc
