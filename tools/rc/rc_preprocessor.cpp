// The preprocessor: the files of #include, the conditional groups, the
// definitions' tokens.
#include "rc_preprocessor.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace rc {

namespace {

// Deeper than any real chain of headers: a file that includes itself
// without #pragma once stops here instead of exhausting memory.
constexpr size_t kMaxIncludeDepth = 32;

// rc.exe reads only the preprocessor lines of C sources and headers.
bool isCFile(const std::filesystem::path& p) {
    // Case is ignored, so DIALOGS.H and dialogs.h both count. Whatever is not listed, a nested .rc
    // or a name with no extension, has its other lines read too.
    std::string ext = upper(p.extension().string());
    return ext == ".H" || ext == ".HPP" || ext == ".C";
}

// The same file however an #include spells its way there.
std::filesystem::path identity(const std::filesystem::path& p) {
    std::error_code ec;
    // weakly_canonical accepts a path whose tail is not on disk, which matters when
    // options_.readFile supplies the text.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : canonical;
}

// Decides whether a second #define is harmless. Bodies are compared token by token, so 5 and (5)
// differ: one token against three.
bool sameValue(const Macro& a, const Macro& b) {
    if (a.hasParameters != b.hasParameters || a.body.size() != b.body.size()) return false;
    // Two lone numbers are compared by value, so a different spelling of the same number is no
    // conflict.
    if (a.body.size() == 1 && a.body[0].kind == Tok::Number && b.body[0].kind == Tok::Number)
        return a.body[0].value == b.body[0].value;
    return std::ranges::equal(a.body, b.body,
                              [](const Token& x, const Token& y) { return x.kind == y.kind && x.text == y.text; });
}

}  // namespace

// Gives nullopt for a folder or an unreadable file, which makes include() try its next candidate.
// An empty file gives an empty string: inserting nothing sets a fail bit on text, not the bad bit
// of in.
std::optional<std::string> readSourceFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// One file being read. lexer keeps a view into text, so text is declared before it and each
// OpenFile lives behind a unique_ptr: growing stack_ moves the pointers, not the strings.
struct Preprocessor::OpenFile {
    OpenFile(std::string source, const std::string& name, int index, std::filesystem::path where, bool isHeader)
        : text(std::move(source)), lexer(text, name, index), path(std::move(where)), header(isHeader) {}
    std::string text;  // what lexer reads: it never moves
    Lexer lexer;
    std::filesystem::path path;
    bool header;
    // Kept per file, so a group has to be closed in the file that opened it.
    std::vector<Condition> conditions;
    // The innermost condition is enough, because conditional() never makes one active inside a
    // group that is left out.
    bool active() const { return conditions.empty() || conditions.back().active; }
};

// Only a reference to options is kept, so it must outlive this object. The script becomes file 0.
Preprocessor::Preprocessor(std::string text, const std::string& sourceName, const std::filesystem::path& baseDir,
                           const Options& options)
    : options_(options) {
    open(std::move(text), sourceName, baseDir / std::filesystem::path(sourceName).filename(), false);
}

// Defined here because the unique_ptrs in stack_ need the complete OpenFile to delete it.
Preprocessor::~Preprocessor() = default;

void Preprocessor::fail(const Token& at, const std::string& message) const {
    throw Error(fileName(at.file), at.line, message);
}

void Preprocessor::open(std::string text, const std::string& name, const std::filesystem::path& path, bool header) {
    // names_ only grows: tokens and macros keep their file index after that file has been closed.
    names_.push_back(name);
    stack_.push_back(
        std::make_unique<OpenFile>(std::move(text), name, static_cast<int>(names_.size() - 1), path, header));
    updateMode();
}

// Works on the top file, so it has to follow whatever changes the top of stack_ or its conditions.
void Preprocessor::updateMode() {
    OpenFile& f = *stack_.back();
    f.lexer.setDirectivesOnly(f.header || !f.active());
}

// The pointer survives the defining of other names, as map nodes do not move, but not an #undef of
// this one.
const Macro* Preprocessor::macro(std::string_view name) const {
    auto it = macros_.find(name);
    return it == macros_.end() ? nullptr : &it->second;
}

// The top file is fetched anew on each round, since a directive may have opened another one.
Token Preprocessor::next() {
    for (;;) {
        OpenFile& f = *stack_.back();
        Token t = f.lexer.next();
        if (t.kind == Tok::Directive) {
            directive(t);
            continue;
        }
        if (t.kind != Tok::End) return t;
        // Checked before the file is popped, and reported at the line that opened the innermost
        // group rather than at the end of the file.
        if (!f.conditions.empty()) {
            const Condition& open = f.conditions.back();
            throw Error(fileName(t.file), open.line, "#" + open.directive + " without #endif");
        }
        if (stack_.size() == 1) return t;
        stack_.pop_back();
        updateMode();
    }
}

std::string Preprocessor::nameAfter(const Token& t) {
    Token name = stack_.back()->lexer.next();
    if (name.kind != Tok::Ident) fail(name, "expected a name after #" + t.text + ", found " + describe(name));
    return name.text;
}

void Preprocessor::endOfLine(const Token& t) {
    Token end = stack_.back()->lexer.next();
    if (end.kind != Tok::EndDirective) fail(end, "unexpected " + describe(end) + " after #" + t.text);
}

void Preprocessor::directive(const Token& t) {
    static constexpr std::string_view kConditionals[] = {"ifdef", "ifndef", "if", "elif", "else", "endif"};
    OpenFile& f = *stack_.back();
    // Conditionals come first, even in a group left out, so that nested ones are counted and the
    // right #endif closes the group.
    if (std::ranges::find(kConditionals, t.text) != std::end(kConditionals)) {
        conditional(t);
    } else if (!f.active()) {
        // Nothing is defined, included or rejected here: an unknown directive in a group left out
        // is no error.
        f.lexer.skipDirective();
    } else if (t.text == "define") {
        define(t);
    } else if (t.text == "undef") {
        std::string name = nameAfter(t);
        endOfLine(t);
        macros_.erase(name);
    } else if (t.text == "include") {
        include(t);
    } else if (t.text == "pragma") {
        // Only "once" means anything here; code_page and the like are
        // taken as the UTF-8 the script is read in.
        Token word = f.lexer.next();
        if (word.kind == Tok::Ident && word.text == "once") onceOnly_.insert(identity(f.path));
        if (word.kind != Tok::EndDirective) f.lexer.skipDirective();
    } else if (t.text.empty()) {
        endOfLine(t);  // a '#' alone on its line
    } else {
        fail(t, "unsupported preprocessor directive '#" + t.text + "'");
    }
    updateMode();
}

// #if and #elif with an expression are left to a need for them: inside a
// group left out they only nest, as every directive there.
void Preprocessor::conditional(const Token& t) {
    OpenFile& f = *stack_.back();
    if (t.text == "ifdef" || t.text == "ifndef" || t.text == "if") {
        bool enclosing = f.active();
        bool active = false;
        if (!enclosing) {
            f.lexer.skipDirective();
        } else if (t.text == "if") {
            fail(t, "unsupported preprocessor directive '#if'");
        } else {
            bool defined = macro(nameAfter(t)) != nullptr;
            endOfLine(t);
            active = defined == (t.text == "ifdef");
        }
        // active also serves as taken. #ifdef A with A undefined pushes false for both, and a
        // later #else then turns the group on.
        f.conditions.push_back({enclosing, active, active, false, t.line, t.text});
        return;
    }
    if (f.conditions.empty()) fail(t, "#" + t.text + " without #ifdef");
    Condition& c = f.conditions.back();
    if (t.text == "endif") {
        if (c.enclosingActive)
            endOfLine(t);
        else
            f.lexer.skipDirective();
        f.conditions.pop_back();
        return;
    }
    if (c.elseSeen) fail(t, "#" + t.text + " after #else");
    if (t.text == "elif") {
        // With no branch taken yet the expression would decide, so it is an error. After a taken
        // branch it cannot matter: the line is skipped, and taken stays true to keep a later #else
        // out.
        if (c.enclosingActive && !c.taken) fail(t, "unsupported preprocessor directive '#elif'");
        f.lexer.skipDirective();
        c.active = false;
        return;
    }
    if (c.enclosingActive)
        endOfLine(t);
    else
        f.lexer.skipDirective();
    c.elseSeen = true;
    // #else is read only when the surrounding group is read and no earlier branch was.
    c.active = c.enclosingActive && !c.taken;
    c.taken = true;
}

void Preprocessor::define(const Token& t) {
    Lexer& lexer = stack_.back()->lexer;
    Token name = lexer.next();
    if (name.kind != Tok::Ident) fail(name, "expected a name after #define, found " + describe(name));
    Macro m;
    m.file = t.file;
    m.line = t.line;
    Token first = lexer.next();
    // A parameter list must touch the name. In "#define F(x)" the name is at offset 8 and "(" at 9
    // = 8 + 1, so it has parameters; in "#define F (x)" the "(" is at 10 and belongs to the value.
    m.hasParameters = first.kind == Tok::Punct && first.text == "(" && first.offset == name.offset + name.text.size();
    // The body holds a parameter list too, and stays empty when the name stands alone.
    for (Token tok = first; tok.kind != Tok::EndDirective; tok = lexer.next()) m.body.push_back(tok);
    // An equal redefinition passes, and its file and line replace the earlier ones.
    if (const Macro* before = macro(name.text); before && !sameValue(*before, m))
        fail(t, name.text + " redefined with another value (first at " + where(*before) + ")");
    macros_.insert_or_assign(name.text, std::move(m));
}

// "file" is looked for beside the file that includes it, then in the
// include folders; <file> in the include folders only. <windows.h> is the
// compiler's own: its style names are built in.
void Preprocessor::include(const Token& t) {
    OpenFile& f = *stack_.back();
    Token file = f.lexer.next();
    if (file.kind != Tok::HeaderName) fail(file, "expected \"file\" or <file> after #include, found " + describe(file));
    // Has to come before open(): endOfLine reads from the top file, which must still be the
    // including one.
    endOfLine(t);
    bool angled = file.value != 0;
    if (angled && upper(file.text) == "WINDOWS.H") return;
    std::vector<std::filesystem::path> candidates;
    std::string name = file.text;
    std::ranges::replace(name, '\\', '/');
    if (!angled) candidates.push_back(f.path.parent_path() / name);
    for (const std::filesystem::path& dir : options_.includeDirs) candidates.push_back(dir / name);
    const auto& read = options_.readFile ? options_.readFile : readSourceFile;
    for (const std::filesystem::path& path : candidates) {
        std::optional<std::string> text = read(path);
        if (!text) continue;
        // Tested only once a candidate has been found, so a file already read ends the search
        // instead of letting a later folder supply another of that name.
        if (onceOnly_.contains(identity(path))) return;
        // The script counts as well: with 32 files open, itself and 31 nested includes, the next
        // one fails.
        if (stack_.size() >= kMaxIncludeDepth) fail(file, "#include nested too deeply at '" + file.text + "'");
        if (std::ranges::find(included_, path) == included_.end()) included_.push_back(path);
        open(std::move(*text), path.string(), path, isCFile(path));
        return;
    }
    fail(file, "cannot find the included file '" + file.text + "'");
}

}  // namespace rc
