// What the fuzzers share: a failed property aborts with a message (libFuzzer
// keeps the input that did it), and a folder of the process's own.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz

// Fails with the message when the condition does not hold; the message is
// only made then, so a check costs nothing more than its condition.
#define FUZZ_REQUIRE(condition, message)         \
    do {                                         \
        if (!(condition)) ::fuzz::fail(message); \
    } while (false)

namespace fuzz {

// Bytes as C escapes, for a message about them.
inline std::string escaped(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out + "\"";
}

// A new folder for this process in the temporary folder ($TMPDIR, which
// scripts/fuzz points at a folder of its own, in memory where the machine
// has it, and removes afterwards: libFuzzer ends a process without running
// its exit handlers).
inline const std::filesystem::path& processFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalto-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary folder: " + pattern);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace fuzz
