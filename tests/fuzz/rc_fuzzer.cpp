// The resource compiler on any text: it gives a model, which emits C++, or an
// error naming the script and a line the script has; any other exception,
// a crash or a sanitizer's report is a fault.
#include <cstddef>
#include <cstdint>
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
    fuzz::require(line >= 1 && line <= lines,
                  what + " at line " + std::to_string(line) + " of " + std::to_string(lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = linesOf(text);
    rc::Model model;
    try {
        // File names are only named, never read (that is loadFiles): the
        // folder they resolve against need not exist.
        model = rc::parseText(text, kScript, fuzz::processFolder());
    } catch (const rc::Error& e) {
        requireLine(e.line(), lines, "an error");
        fuzz::require(!e.message().empty(), "an error says what is wrong");
        const std::string expected = std::string(kScript) + ":" + std::to_string(e.line()) + ": " + e.message();
        fuzz::require(e.what() == expected, "an error reads \"file:line: message\": " + fuzz::escaped(e.what()));
        return 0;
    }
    fuzz::require(model.sourceName == kScript, "the model keeps the script's name");
    for (const rc::Dialog& dialog : model.dialogs) {
        requireLine(dialog.line, lines, "a dialog");
        fuzz::require(!dialog.name.empty(), "a dialog has a name");
        for (const rc::Control& control : dialog.controls) requireLine(control.line, lines, "a control");
    }
    for (const auto* files : {&model.bitmaps, &model.icons}) {
        for (const rc::FileResource& file : *files) requireLine(file.line, lines, "a file resource");
    }
    const std::string source = rc::emit(model);
    fuzz::require(source.find("applicationResources") != source.npos, "the emitted source defines the resources");
    return 0;
}
