/*
 * Works on text alone and never asks the file system, so a path need not exist. A filter is split
 * into types, whose pattern lists are then tried one by one against a name. The path functions
 * split at the last slash, join, and take out "." and ".." steps.
 */
#include "win16/commdlg/file_patterns.h"

#include <cctype>
#include <cstring>

namespace win16 {
namespace {

// The cast matters: tolower is undefined for negative values, which a char above 0x7F may have.
char folded(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

bool matches(std::string_view name, std::string_view pattern) {
    // "*.*" must also match names without a dot, which the loop below would refuse.
    if (pattern == "*.*" || pattern == "*") return true;
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the last star and where its run ends, at first empty. On a mismatch the
            // run grows by one character and matching resumes after the star: "*ab" on "aab" fails
            // at the second "a", then fits from there.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::vector<FileType> parseFilter(const char* filter) {
    std::vector<FileType> types;
    while (filter && *filter) {
        FileType t;
        t.description = filter;
        filter += t.description.size() + 1;
        // A description without a pattern after it is dropped.
        if (!*filter) break;
        t.patterns = filter;
        filter += t.patterns.size() + 1;
        types.push_back(std::move(t));
    }
    return types;
}

bool matchesPatterns(std::string_view name, std::string_view patterns) {
    while (!patterns.empty()) {
        const size_t semicolon = patterns.find(';');
        if (matches(name, patterns.substr(0, semicolon))) return true;
        if (semicolon == std::string_view::npos) break;
        patterns.remove_prefix(semicolon + 1);
    }
    return false;
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string joinPath(std::string_view folder, std::string_view name) {
    if (name.starts_with('/') || folder.empty()) return std::string(name);
    std::string path(folder);
    if (!path.ends_with('/')) path += '/';
    return path + std::string(name);
}

std::string normalPath(std::string_view path) {
    const bool full = path.starts_with('/');
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (step.empty() || step == ".") continue;
        // A ".." removes the step before it. With none left, a full path drops it and a relative
        // one keeps it: "/../a" becomes "/a", "../a" stays.
        if (step == ".." && !steps.empty() && steps.back() != "..")
            steps.pop_back();
        else if (step != ".." || !full)
            steps.push_back(step);
    }
    std::string out = full ? "/" : "";
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) out += '/';
        out += steps[i];
    }
    // A relative path whose steps cancel out, such as "a/..", becomes ".".
    return out.empty() ? "." : out;
}

std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string nameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace win16
