// The one place where a path crosses between the layer (Windows-1252) and the
// system (UTF-8), both ways. A system path whose characters the page lacks
// gets a short alias, as Windows' short names: /proc/self/fd/N, a descriptor
// of its folder that this process holds. The alias exists only inside this
// process (no other user can make, replace or redirect it, and nothing is
// left on disk), and it follows the folder should it be renamed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// The system's spelling of a layer path, an alias turned back into the
// folder it stands for (where that folder still has a name).
std::string systemPath(std::string_view layerPath);

// The layer's spelling of a system path: its Windows-1252 text; where the
// page lacks a character of it, its folder's alias and its own name (a
// folder: its own alias). Nothing when the path's last name itself can't be
// held, or it is no UTF-8.
std::optional<std::string> layerPath(std::string_view systemPath);

// Closes every alias (tests).
void forgetPathAliases();

// A system name as a list shows it: each character the page lacks as '_'.
std::string shownName(std::string_view utf8);

// One entry of a folder, for a listing the user chooses from.
struct FolderEntry {
    std::string name;  // Windows-1252; a character the page lacks shown as '_'
    std::string path;  // the layer path that opens it
    bool folder = false;
};

// The entries of a folder (not "." and ".."), sorted by name as the dialog
// lists show them: subfolders and regular files, a link counted as what it
// names. A file whose own name the page can't hold is left out: no path
// could name it. Empty when the folder can't be read.
std::vector<FolderEntry> listFolder(std::string_view layerFolder);

}  // namespace win16
