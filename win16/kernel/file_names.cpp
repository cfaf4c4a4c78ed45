/*
 * Translates paths between the two encodings and lists folders with the result. layerPath tries a
 * plain conversion first and falls back on aliasOf, which opens the folder and keeps its
 * descriptor in one process-wide list. systemPath finds such a prefix again through aliasAt and
 * asks the descriptor for the folder's present name. listFolder uses both directions: it opens the
 * system path but builds its entries' paths in the layer's spelling.
 */
#include "win16/kernel/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>

#include "win16/kernel/codepage.h"
#include "win16/kernel/strings.h"
#include "win16/unique_fd.h"

namespace win16 {
namespace {

constexpr std::string_view kAliasPrefix = "/proc/self/fd/";

struct Alias {
    UniqueFd fd;
    std::string folder;  // the system path it was made for
};

std::vector<Alias>& aliases() {
    static std::vector<Alias> list;
    return list;
}

std::string aliasName(const Alias& a) { return std::string(kAliasPrefix) + std::to_string(a.fd.get()); }

// What the descriptor's folder is called now; nothing once it is gone.
std::optional<std::string> currentName(int fd) {
    char buffer[4096];
    const std::string link = std::string(kAliasPrefix) + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink cuts a long name off without an error, so a full buffer counts as failure.
    if (n <= 0 || size_t(n) >= sizeof buffer) return std::nullopt;
    std::string name(buffer, size_t(n));
    // Linux adds " (deleted)" to the link of a removed folder, and that text is no usable path.
    if (name.empty() || name[0] != '/' || name.ends_with(" (deleted)")) return std::nullopt;
    return name;
}

// The alias of a folder, made on first use; nothing when it can't be opened.
std::optional<std::string> aliasOf(const std::string& folder) {
    // Folders are matched by the text of their path, so asking again gives the same alias and
    // opens no second descriptor.
    for (const Alias& a : aliases())
        if (a.folder == folder) return aliasName(a);
    // O_PATH asks for no read permission on the folder itself, and O_DIRECTORY makes the call fail
    // for anything else.
    UniqueFd fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    aliases().push_back({std::move(fd), folder});
    return aliasName(aliases().back());
}

// The alias that begins path, with the length of its prefix.
const Alias* aliasAt(std::string_view path, size_t& length) {
    if (!path.starts_with(kAliasPrefix)) return nullptr;
    const char* first = path.data() + kAliasPrefix.size();
    const char* last = path.data() + path.size();
    int fd = -1;
    const auto [end, ec] = std::from_chars(first, last, fd);
    // The number must end the path or be followed by a slash, so "/proc/self/fd/7x" is no alias.
    if (ec != std::errc() || end == first || (end != last && *end != '/')) return nullptr;
    for (const Alias& a : aliases())
        if (a.fd.get() == fd) {
            // For "/proc/self/fd/7/a.txt" this is 15, leaving "/a.txt" to follow the folder's
            // name.
            length = size_t(end - path.data());
            return &a;
        }
    return nullptr;
}

}  // namespace

std::string shownName(std::string_view utf8) {
    std::string out;
    for (char32_t u : utf8ToCodepoints(utf8)) {
        const auto b = unicodeToCp1252(u);
        // Malformed bytes arrive as U+FFFD, which the page lacks, so they show as '_' too; so does
        // a zero character.
        out += b && *b != 0 ? char(*b) : '_';
    }
    return out;
}

std::string systemPath(std::string_view layer) {
    size_t length = 0;
    if (const Alias* a = aliasAt(layer, length)) {
        // The folder's name now, where it has one; otherwise the alias itself
        // still reaches it from this process.
        if (const auto name = currentName(a->fd.get())) return *name + std::string(layer.substr(length));
        return std::string(layer);
    }
    return cp1252ToUtf8(layer);
}

std::optional<std::string> layerPath(std::string_view system) {
    if (auto direct = utf8ToCp1252(system)) return direct;
    std::string path(system);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A bare name lies in the current folder, and a slash at position 0 must leave "/" rather than
    // an empty folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    // This comes before the name is converted, because a folder is reached by its own alias and
    // its name need not fit the page.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return aliasOf(path);
    const auto held = utf8ToCp1252(name);
    if (!held) return std::nullopt;
    const auto alias = aliasOf(folder);
    if (!alias) return std::nullopt;
    return *alias + "/" + *held;
}

// Alias paths handed out earlier stop working here: aliasAt no longer finds them, and the system
// may reuse their descriptor numbers.
void forgetPathAliases() { aliases().clear(); }

std::vector<FolderEntry> listFolder(std::string_view layerFolder) {
    std::vector<FolderEntry> entries;
    const std::string folder = systemPath(layerFolder);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return entries;
    std::string base(layerFolder);
    if (base.empty() || base.back() != '/') base += '/';
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // With flags 0 a link is followed, so one that leads nowhere fails here and is skipped.
        if (::fstatat(::dirfd(dir.get()), e->d_name, &st, 0) != 0) continue;
        const bool isFolder = S_ISDIR(st.st_mode);
        if (!isFolder && !S_ISREG(st.st_mode)) continue;
        std::optional<std::string> path;
        // Building on the caller's spelling keeps entries of an aliased folder under that alias.
        // The fallback needs the system spelling instead, since layerPath takes UTF-8.
        if (const auto held = utf8ToCp1252(name))
            path = base + *held;
        else if (isFolder)
            path = layerPath(folder + (folder.ends_with('/') ? "" : "/") + std::string(name));
        if (!path) continue;
        entries.push_back({shownName(name), *path, isFolder});
    }
    // As a sorted list box orders them, letter case and accents aside; names
    // that differ only in case in lstrcmp's order, so the listing is stable.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int order = compareTextInsensitive(a.name, b.name);
        return order != 0 ? order < 0 : compareText(a.name, b.name) < 0;
    });
    return entries;
}

}  // namespace win16
