// The resource compiler on any text: it gives a model, which emits C++, or an
// error naming the script and a line the script has; any other exception,
// a crash or a sanitizer's report is a fault.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "rc_compiler.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kScript = "fuzz.rc";

// Lines as an editor counts them: a last line without its end counts too.
int linesOf(std::string_view text) {
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

void requireLine(int line, int lines, const std::string& what) {
    FUZZ_REQUIRE(line >= 1 && line <= lines,
                 what + " at line " + std::to_string(line) + " of " + std::to_string(lines));
}

// The string literals of the emitted source, decoded as a C++ compiler
// decodes them; fails on a byte that is not plain source text, a literal
// that runs past its line, an escape the emitter does not write, or a
// comment that a backslash would continue onto the next line.
std::multiset<std::string> literalsOf(std::string_view source) {
    std::multiset<std::string> literals;
    while (!source.empty()) {
        const auto end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source = end == source.npos ? std::string_view{} : source.substr(end + 1);
        for (const char c : line)
            FUZZ_REQUIRE(c >= 0x20 && c < 0x7F, "the emitted source is printable ASCII: " + fuzz::escaped(line));
        if (line.starts_with("//")) {
            FUZZ_REQUIRE(!line.ends_with("\\"), "a comment ends at its line: " + fuzz::escaped(line));
            continue;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '"') continue;
            std::string text;
            for (++i;; ++i) {
                FUZZ_REQUIRE(i < line.size(), "a literal ends on its line: " + fuzz::escaped(line));
                if (line[i] == '"') break;
                if (line[i] != '\\') {
                    text += line[i];
                    continue;
                }
                FUZZ_REQUIRE(++i < line.size(), "an escape ends on its line: " + fuzz::escaped(line));
                if (line[i] == '"' || line[i] == '\\') {
                    text += line[i];
                } else {
                    int value = 0, digits = 0;
                    for (; digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++digits, ++i)
                        value = value * 8 + (line[i] - '0');
                    FUZZ_REQUIRE(digits == 3, "an escape is \\\", \\\\ or three octal digits: " + fuzz::escaped(line));
                    text += static_cast<char>(value);
                    --i;
                }
            }
            literals.insert(text);
        }
    }
    return literals;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = linesOf(text);
    rc::Model model;
    try {
        // File names are only named, never read (that is loadFiles): the
        // folder they resolve against need not exist. Nor is an #include
        // read: every error stays in the script.
        model =
            rc::parseText(text, kScript, "res",
                          {.includeDirs = {}, .readFile = [](const auto&) { return std::optional<std::string>(); }});
    } catch (const rc::Error& e) {
        requireLine(e.line(), lines, "an error");
        FUZZ_REQUIRE(!e.message().empty(), "an error says what is wrong");
        const std::string expected = std::string(kScript) + ":" + std::to_string(e.line()) + ": " + e.message();
        FUZZ_REQUIRE(e.what() == expected, "an error reads \"file:line: message\": " + fuzz::escaped(e.what()));
        return 0;
    }
    FUZZ_REQUIRE(model.sourceName == kScript, "the model keeps the script's name");
    for (const rc::Dialog& dialog : model.dialogs) {
        requireLine(dialog.line, lines, "a dialog");
        FUZZ_REQUIRE(!dialog.name.empty(), "a dialog has a name");
        for (const rc::Control& control : dialog.controls) requireLine(control.line, lines, "a control");
    }
    for (const auto* files : {&model.bitmaps, &model.icons}) {
        for (const rc::FileResource& file : *files) requireLine(file.line, lines, "a file resource");
    }
    // Every text of the model is in the emitted source as a literal that
    // gives back its bytes.
    const std::string source = rc::emit(model);
    FUZZ_REQUIRE(source.find("applicationResources") != source.npos, "the emitted source defines the resources");
    const std::multiset<std::string> literals = literalsOf(source);
    const auto emitted = [&literals](const std::string& text, const char* what) {
        FUZZ_REQUIRE(literals.contains(text), std::string(what) + " is emitted as it is: " + fuzz::escaped(text));
    };
    for (const rc::Dialog& dialog : model.dialogs) {
        emitted(dialog.name, "a dialog's name");
        emitted(dialog.caption, "a caption");
        emitted(dialog.fontName, "a font's name");
        for (const rc::Control& control : dialog.controls) {
            emitted(control.className, "a class name");
            emitted(control.text, "a control's text");
        }
    }
    return 0;
}
