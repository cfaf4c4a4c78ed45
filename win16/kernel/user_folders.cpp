// The user's own folders: HOME, and the documents and desktop folders that
// the desktop names in user-dirs.dirs (lines XDG_DOCUMENTS_DIR="$HOME/...").
// Read in the system's spelling, handed over in the layer's.
#include <sys/stat.h>
#include "win16/kernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "win16/kernel/file_names.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && isFolder(home) ? std::string(home) : std::string(".");
}

// The folder user-dirs.dirs gives key; nothing when it names none that
// exists, or the home folder itself, which the desktop uses to mean none.
std::optional<std::string> xdgFolder(const std::string& key, const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file = (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    const std::string start = key + "=\"";
    std::string line, folder;
    while (std::getline(in, line)) {
        const size_t from = line.find_first_not_of(" \t");
        if (from == std::string::npos || line.compare(from, start.size(), start) != 0) continue;
        const std::string value = line.substr(from + start.size());
        const size_t end = value.find('"');
        if (end == std::string::npos) break;
        // Only $HOME/... or an absolute path, as the file's format allows.
        if (value.starts_with("$HOME"))
            folder = home + value.substr(5, end - 5);
        else if (value.starts_with("/"))
            folder = value.substr(0, end);
        break;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!isFolder(folder) || folder == home) return std::nullopt;
    return folder;
}

}  // namespace

BOOL SHGetSpecialFolderPath(HWND, LPSTR out, int which, BOOL) {
    if (!out) return FALSE;
    out[0] = '\0';
    const std::string home = homeFolder();
    std::optional<std::string> folder;
    switch (which) {
        case CSIDL_PROFILE: folder = home; break;
        case CSIDL_PERSONAL: folder = xdgFolder("XDG_DOCUMENTS_DIR", home); break;
        case CSIDL_DESKTOPDIRECTORY: folder = xdgFolder("XDG_DESKTOP_DIR", home); break;
        default: return FALSE;
    }
    if (!folder) return FALSE;
    const auto layer = win16::layerPath(*folder);
    // The caller's buffer is MAX_PATH long, as Windows asks of it.
    if (!layer || layer->size() >= 260) return FALSE;
    std::memcpy(out, layer->c_str(), layer->size() + 1);
    return TRUE;
}
