// The tokens of one resource script or header, preprocessor lines included:
// the preprocessor reads them and hands the parser what remains.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

enum class Tok {
    Ident,
    Number,
    String,
    Punct,
    Directive,     // '#' and its word (text): the directive's tokens follow, then EndDirective
    HeaderName,    // an #include's "file" or <file> (text: the name; value 1 for <file>)
    EndDirective,  // the end of a preprocessor line
    Bad,           // a piece of a directive's value that is no token (text: why)
    End,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;         // identifier, number or punctuation as written; a string's UTF-8
    std::string cp1252;       // a string's Windows-1252 bytes
    std::string cp1252Error;  // why a string has no Windows-1252 form; empty when it has one
    int64_t value = 0;
    int file = 0;  // the preprocessor's index of the file it comes from
    int line = 0;
    size_t offset = 0;
};

std::string describe(const Token& t);
std::string upper(std::string_view s);

// Splits one file into tokens. A directive's value is only read where the
// script uses it, so what no token can be inside a preprocessor line becomes
// a Bad token rather than an error; elsewhere it is an error with the line.
class Lexer {
public:
    Lexer(std::string_view src, std::string fileName, int fileIndex);

    Token next();
    // Lines that are not preprocessor lines are passed over unread: all of
    // them in a C header, those of a group an #ifdef leaves out.
    void setDirectivesOnly(bool on) { directivesOnly_ = on; }
    // Passes over the rest of the current preprocessor line.
    void skipDirective();

private:
    std::string_view src_;
    std::string file_;
    int fileIndex_;
    size_t pos_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    bool inDirective_ = false;
    bool expectHeaderName_ = false;
    bool pendingEnd_ = false;
    bool directivesOnly_ = false;
    int directiveLine_ = 0;

    [[noreturn]] void fail(const std::string& message) const;
    char at(size_t k = 0) const { return pos_ + k < src_.size() ? src_[pos_ + k] : '\0'; }
    bool done() const { return pos_ >= src_.size(); }
    bool newline();
    bool skipSpace();
    void skipComment();
    void skipRestOfLine();
    Token endDirective();
    Token token();
    Token directive(Token t);
    Token headerName(Token t);
    Token number(Token t);
    Token string(Token t);
};

}  // namespace rc
