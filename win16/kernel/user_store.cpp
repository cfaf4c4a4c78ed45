#include "win16/kernel/user_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "win16/kernel/file_names.h"

namespace win16 {
namespace {

// One name for every program built on this layer: kalto, kalto-calc and
// kalto-drive all find the same copies, whatever their own files are called.
constexpr std::string_view kStoreName = "kalto";

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::optional<std::string> userStoreFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data)) {
        return std::string(data) + "/" + std::string(kStoreName);
    }
    // A relative XDG_DATA_HOME means nothing, by the convention's own words.
    if (const char* home = std::getenv("HOME"); absolute(home)) {
        return std::string(home) + "/.local/share/" + std::string(kStoreName);
    }
    return std::nullopt;
}

std::optional<std::string> userCopyOf(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == path.npos ? "." : slash == 0 ? "/" : std::string(path.substr(0, slash));
    // The kernel answers for this user's effective ids, groups and ACLs
    // included: ownership and mode bits alone would guess wrong.
    if (::faccessat(AT_FDCWD, systemPath(folder).c_str(), W_OK, AT_EACCESS) == 0) return std::nullopt;
    if (errno != EACCES && errno != EPERM && errno != EROFS) return std::nullopt;
    const std::optional<std::string> store = userStoreFolder();
    if (!store) return std::nullopt;
    const std::string_view name = slash == path.npos ? path : path.substr(slash + 1);
    const std::string copy = *store + "/" + systemPath(name);
    // A home whose name the page can't spell is reached through an alias,
    // which only a folder that is there can have.
    if (auto spelled = layerPath(copy)) return spelled;
    if (makeUserFolder(*store) != 0) return std::nullopt;
    return layerPath(copy);
}

int makeUserFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const auto slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (const int error = makeUserFolder(folder.substr(0, slash))) return error;
    }
    // Another process may make it meanwhile: that is as good.
    if (::mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
    // The umask may have taken the owner's own bits away.
    return ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
}

}  // namespace win16
