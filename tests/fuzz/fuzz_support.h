// What the fuzzers share: a failed property aborts with a message (libFuzzer
// keeps the input that did it), and a folder of the process's own that is
// gone when it exits.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

// A new folder for this process, in memory where the machine has one (every
// profile write is flushed to its disk), removed at exit.
inline const std::filesystem::path& processFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "kalto-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary folder in " + base.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(processFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace fuzz
