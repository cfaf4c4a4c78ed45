// A file's bytes as they are on disk; nothing when it can't be opened.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

inline std::optional<std::string> fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}
