// Every narrow literal that holds a character beyond ASCII goes through
// "..."_cp (win16/cp1252.h): without it the compilers keep the UTF-8 bytes,
// and the text would be wrong at run time, silently. This reads the sources
// and finds any that bypasses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Scans C++ sources for narrow string and character literals that hold bytes of 0x80 or more and
// lack the _cp suffix. LiteralScanner walks one source from start to end with a single position
// and line counter, and collects a Finding, with its starting line, for each literal that bypasses
// the suffix. The parameterised test runs it on small samples and compares line numbers; the last
// test runs it on the .cpp and .h files under the source root and reports each finding as a
// failure. A scanner serves one source, whose text must outlive it, while findings own their text.
struct Finding {
    int line;
    std::string literal;
};

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// fail the last comparison. Taking bytes from 0x80 up as identifier characters keeps a word with
// accented letters in one piece.
bool isIdentifierChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b >= 0x80;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool beyondAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Walks C++ source the way the compiler splits it into comments, literals
// and the rest, just far enough to tell where each literal starts and ends.
class LiteralScanner {
public:
    explicit LiteralScanner(std::string_view source) : s_(source) {}

    // The order of the branches matters. Comments come first, so that quotes inside them open no
    // literal; numbers come before words, because a digit is an identifier character too and 1'000
    // read as a word would leave its apostrophe to open a literal. Each branch moves on by at
    // least one character, so the loop ends.
    std::vector<Finding> bypassing() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (startsWith("//")) {
                skipLineComment();
            } else if (startsWith("/*")) {
                skipBlockComment();
            } else if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) {
                skipNumber();
            } else if (isIdentifierChar(c)) {
                wordOrPrefixedLiteral();
            } else if (c == '"' || c == '\'') {
                literal("");
            } else {
                advance();
            }
        }
        return found_;
    }

private:
    bool startsWith(std::string_view what) const { return s_.substr(i_, what.size()) == what; }

    // The scanner moves only through here, which keeps line_ in step with i_. It stops at the end
    // of the source, so callers may ask for more than is left, as with a lone backslash as the
    // last character.
    void advance(size_t n = 1) {
        for (; n > 0 && i_ < s_.size(); --n, ++i_)
            if (s_[i_] == '\n') ++line_;
    }

    // A backslash at the end of the line carries the comment onto the next.
    void skipLineComment() {
        while (i_ < s_.size() && s_[i_] != '\n') advance(s_[i_] == '\\' ? 2 : 1);
    }

    void skipBlockComment() {
        advance(2);
        while (i_ < s_.size() && !startsWith("*/")) advance();
        advance(2);
    }

    // A number may hold digit separators (1'000), which start no literal.
    void skipNumber() {
        // The first character is taken unseen, so that s_[i_ - 1] below exists and belongs to this
        // number.
        advance();
        while (i_ < s_.size()) {
            const char c = s_[i_];
            const char prev = s_[i_ - 1];
            // An apostrophe continues the number only before an identifier character, and a sign
            // only after an exponent letter: 1e-5 is one number, while 1-5 stops at the minus.
            if (isIdentifierChar(c) || c == '.' || (c == '\'' && i_ + 1 < s_.size() && isIdentifierChar(s_[i_ + 1])) ||
                ((c == '+' || c == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P'))) {
                advance();
            } else {
                break;
            }
        }
    }

    void wordOrPrefixedLiteral() {
        const size_t start = i_;
        while (i_ < s_.size() && isIdentifierChar(s_[i_])) advance();
        const std::string_view word = s_.substr(start, i_ - start);
        if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'')) {
            // The whole word must match: in menu"è" the word is menu, not u. Without a match the
            // quote is left unread, and the main loop takes it as a literal with no prefix.
            for (std::string_view prefix : {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"})
                if (word == prefix) return literal(word);
        }
    }

    // The literal at i_, its encoding prefix (with R for a raw string) read.
    void literal(std::string_view prefix) {
        // Taken before the scan moves on, since a raw string may span lines and the finding must
        // name the first one.
        const int line = line_;
        const size_t start = i_ - prefix.size();
        const char quote = s_[i_];
        std::string_view content;
        if (!prefix.empty() && prefix.back() == 'R' && quote == '"') {
            const size_t open = s_.find('(', i_);
            // With no parenthesis in the rest of the source this can't be read as a raw string;
            // only the quote is passed, and the scan goes on after it.
            if (open == std::string_view::npos) return advance();
            // The delimiter stands between the quote and the parenthesis. For R"x(a)" è)x" it is
            // x, so the closing text is )x" and the earlier )" stays part of the content.
            const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
            const size_t end = s_.find(close, open);
            // A raw string that is never closed runs to the end of the source.
            const size_t stop = end == std::string_view::npos ? s_.size() : end + close.size();
            content = s_.substr(open + 1, (end == std::string_view::npos ? s_.size() : end) - open - 1);
            advance(stop - i_);
        } else {
            advance();
            const size_t from = i_;
            // An unterminated literal (an apostrophe in an #error line) ends with its line.
            while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') advance(s_[i_] == '\\' ? 2 : 1);
            content = s_.substr(from, i_ - from);
            if (i_ < s_.size() && s_[i_] == quote) advance();
        }
        // The suffix is read whole, so _cpx doesn't pass for _cp, and "è"_cp[0] still gives _cp
        // because the bracket ends it.
        const size_t suffixStart = i_;
        while (i_ < s_.size() && isIdentifierChar(s_[i_])) advance();
        const std::string_view suffix = s_.substr(suffixStart, i_ - suffixStart);
        // R alone changes how the literal is read, not its encoding, so it is still narrow. The
        // other prefixes, with or without R, choose an encoding and exempt the literal.
        const bool encoded = !prefix.empty() && prefix != "R";
        if (beyondAscii(content) && !encoded && suffix != "_cp")
            found_.push_back({line, std::string(s_.substr(start, i_ - start))});
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Finding> found_;
};

std::vector<int> linesOf(const std::vector<Finding>& findings) {
    std::vector<int> lines;
    for (const Finding& f : findings) lines.push_back(f.line);
    return lines;
}

struct ScanCase {
    const char* name;
    const char8_t* source;  // UTF-8, so that these examples pass the check themselves
    std::vector<int> flaggedLines;
};
// GoogleTest finds this overload by argument type and shows the case's name instead of dumping the
// struct.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LiteralScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LiteralScan, FlagsOnlyNarrowLiteralsBeyondAsciiWithoutTheSuffix) {
    const std::string_view source(reinterpret_cast<const char*>(GetParam().source));
    EXPECT_EQ(linesOf(LiteralScanner(source).bypassing()), GetParam().flaggedLines) << source;
}

// The numbers are the expected lines in scan order, one for each finding, and an empty list means
// nothing is flagged. Samples that hold )" themselves use the delimiter src, or they would end
// early.
INSTANTIATE_TEST_SUITE_P(
    Sources, LiteralScan,
    ::testing::Values(
        // flagged
        ScanCase{"String", u8R"(const char* s = "è";)", {1}}, ScanCase{"Character", u8R"(char c = 'è';)", {1}},
        ScanCase{"RawString", u8R"src(auto s = R"(è)";)src", {1}},
        ScanCase{"RawStringWithADelimiter", u8R"src(auto s = R"x(a)" è)x";)src", {1}},
        ScanCase{"AnotherSuffix", u8R"(auto s = "è"_cpx;)", {1}},
        ScanCase{"AfterAnEscapedQuote", u8R"(auto s = "\"è";)", {1}},
        ScanCase{"AfterACommentInAString", u8R"(f("//", "è");)", {1}},
        ScanCase{"EveryPieceOfAConcatenation", u8R"(auto s = "è" "é"_cp;)", {1}},
        ScanCase{"LineAfterABlockComment", u8"/* one\n two */\nauto s = \"è\";", {3}},
        ScanCase{"AfterADigitSeparator", u8"int n = 1'000;\nchar c = 'è';", {2}},
        ScanCase{"TwoOnTwoLines", u8"f(\"à\",\n  'ò');", {1, 2}},
        ScanCase{"AfterAnIdentifierEndingLikeAPrefix", u8R"(f(menu"è");)", {1}},
        // not flagged
        ScanCase{"LineComment", u8R"(// "è" and 'è')", {}}, ScanCase{"BlockComment", u8R"(/* "è" 'è' */)", {}},
        ScanCase{"ContinuedLineComment", u8"// a note \\\n \"è\"\nint x;", {}},
        ScanCase{"Suffix", u8R"(auto s = "è"_cp;)", {}}, ScanCase{"IndexedSuffix", u8R"(char c = "è"_cp[0];)", {}},
        ScanCase{"RawStringWithTheSuffix", u8R"src(auto s = R"(è)"_cp;)src", {}},
        ScanCase{"Utf8", u8R"(auto s = u8"è";)", {}}, ScanCase{"Utf8Raw", u8R"src(auto s = u8R"(è)";)src", {}},
        ScanCase{"Wide", u8R"src(f(L"è", u"è", U"è", L'è', LR"x(è)x");)src", {}},
        ScanCase{"EscapedBytes", u8R"(auto s = "d\x92umidit\xE0";)", {}},
        ScanCase{"Ascii", u8R"(f("abc", 'a', '\'', "\"");)", {}},
        ScanCase{"SuffixAfterAStringWithAQuoteInIt", u8R"(auto s = "l'è"_cp;)", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A build tree (it holds a CMakeCache.txt) is the compiler's, not ours.
bool isSkipped(const fs::directory_entry& dir) {
    const std::string name = dir.path().filename().string();
    return (!name.empty() && name[0] == '.') || fs::exists(dir.path() / "CMakeCache.txt");
}

TEST(NarrowLiterals, NoneInTheSourcesBypassesTheCp1252Suffix) {
    const fs::path root(KALTO_SOURCE_DIR);
    bool sawThisFile = false;
    // The iterator starts with the entries below the root, so isSkipped never judges the root
    // itself.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            // Stops the walk from entering this directory; the entries beside it are still
            // visited.
            if (isSkipped(*it)) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(it->path(), std::ios::binary);
        ASSERT_TRUE(in) << it->path();
        std::ostringstream read;
        read << in.rdbuf();
        const std::string source = read.str();
        sawThisFile |= it->path().filename() == "narrow_literals_test.cpp";
        // The findings are returned by value, so they outlive the temporary scanner that the
        // loop's range expression creates.
        for (const Finding& f : LiteralScanner(source).bypassing())
            ADD_FAILURE() << fs::relative(it->path(), root).string() << ":" << f.line << ": " << f.literal
                          << " holds characters beyond ASCII: write it with _cp (win16/cp1252.h)";
    }
    // A wrong root or a walk that skips too much would find nothing and pass; meeting this very
    // file shows that the tests' folder was reached.
    EXPECT_TRUE(sawThisFile) << "the walk missed the sources under " << root;
}

}  // namespace
