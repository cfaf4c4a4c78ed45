// The pure parts of the file dialogs: the caller's list of types, the
// wildcards of a pattern, the parts of a typed name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

struct FileType {
    std::string description;
    std::string patterns;  // "*.html;*.htm"
};

// The pairs of a filter: texts ended by a NUL each, the list by a NUL more.
std::vector<FileType> parseFilter(const char* filter);

// Whether name matches one of the patterns ("*.a;*.b"), as DOS matches:
// '*' any run, '?' one character, letters without regard to case, "*.*"
// everything.
bool matchesPatterns(std::string_view name, std::string_view patterns);

bool hasWildcards(std::string_view text);

// name in folder: name itself when it is a full path.
std::string joinPath(std::string_view folder, std::string_view name);

// A full path with its "." and ".." steps taken and repeated or trailing
// slashes dropped, as DOS spells a full name; ".." at the root stays there.
std::string normalPath(std::string_view path);

// The folder of a path ("/" for one at the root), and the name after it.
std::string folderOf(std::string_view path);
std::string nameOf(std::string_view path);

}  // namespace win16
