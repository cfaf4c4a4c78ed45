// The preprocessor lines of the script and of the files it includes:
// #include, #define, #undef, #ifdef, #ifndef, #else, #endif and #pragma once.
// The parser pulls the script's tokens through it, so a name is defined from
// its line on, and asks it for the names it meets where a number stands.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rc_compiler.h"
#include "rc_lexer.h"

namespace rc {

struct Macro {
    std::vector<Token> body;  // the value's tokens, read only where the script uses it
    bool hasParameters = false;
    int file = 0;
    int line = 0;
};

class Preprocessor {
public:
    Preprocessor(std::string text, const std::string& sourceName, const std::filesystem::path& baseDir,
                 const Options& options);
    ~Preprocessor();
    Preprocessor(const Preprocessor&) = delete;
    Preprocessor& operator=(const Preprocessor&) = delete;

    // The script's next token: End once the script itself ends.
    Token next();
    const Macro* macro(std::string_view name) const;
    // The name messages give a token's file.
    const std::string& fileName(int file) const { return names_.at(static_cast<size_t>(file)); }
    // "file:line" of a definition, for messages.
    std::string where(const Macro& m) const { return fileName(m.file) + ":" + std::to_string(m.line); }
    const std::vector<std::filesystem::path>& includedFiles() const { return included_; }

private:
    struct Condition {
        bool enclosingActive;  // the group holding this #ifdef is read
        bool active;           // the branch being read now is taken
        bool taken;            // a branch of this #ifdef has been taken
        bool elseSeen;
        int line;
        std::string directive;
    };
    struct OpenFile;

    const Options& options_;
    std::vector<std::unique_ptr<OpenFile>> stack_;
    std::vector<std::string> names_;
    std::vector<std::filesystem::path> included_;
    std::set<std::filesystem::path> onceOnly_;
    std::map<std::string, Macro, std::less<>> macros_;

    [[noreturn]] void fail(const Token& at, const std::string& message) const;
    void open(std::string text, const std::string& name, const std::filesystem::path& path, bool header);
    void directive(const Token& t);
    void conditional(const Token& t);
    void define(const Token& t);
    void include(const Token& t);
    std::string nameAfter(const Token& t);
    void endOfLine(const Token& t);
    void updateMode();
};

}  // namespace rc
