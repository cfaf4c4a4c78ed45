#include "win16/kernel/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "win16/kernel/file_names.h"
#include "win16/kernel/file_watch.h"
#include "win16/kernel/profile_text.h"
#include "win16/kernel/user_store.h"
#include "win16/unique_fd.h"

namespace win16 {
namespace {

using profile_text::trim;
using profile_text::trimRight;

// Returns the leading decimal integer of text, wrapped to 16 bits like the
// platform's unsigned result.
unsigned leadingInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + (text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::uint16_t>(value);
}

// A UTF-16 file, by its mark (either byte order) or, without one, by the
// zero high bytes of the ASCII that an INI file is mostly made of: most
// bytes on one side of each pair are NUL and few on the other. A file of
// Windows-1252 has NULs only where it is damaged, and then on both sides
// alike (a file zeroed by a crash reads as empty lines, as it always did).
bool looksLikeUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    const std::size_t units = std::min<std::size_t>(text.size(), 1024) / 2;
    // A few stray bytes are no evidence: the shortest data file, "[NOMEDPI]",
    // is nine units, and a damaged file of a few bytes still reads.
    if (units < 8) return false;
    std::array<std::size_t, 2> nuls{};  // at even, at odd offsets
    for (std::size_t i = 0; i < 2 * units; ++i) nuls[i % 2] += text[i] == '\0';
    const auto mostly = [units](std::size_t n) { return 4 * n >= 3 * units; };
    const auto few = [units](std::size_t n) { return 4 * n < units; };
    return (mostly(nuls[1]) && few(nuls[0])) || (mostly(nuls[0]) && few(nuls[1]));
}

bool hasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

// What the file's syntax can carry back unchanged.
bool representable(std::string_view section, std::optional<std::string_view> key,
                   std::optional<std::string_view> value) {
    if (hasLineBreakOrNul(section) || section.find(']') != section.npos) return false;
    if (key) {
        const std::string_view name = trim(*key);
        if (hasLineBreakOrNul(*key) || key->find('=') != key->npos) return false;
        if (!name.empty() && (name.front() == '[' || name.front() == ';')) return false;
    }
    return !value || !hasLineBreakOrNul(*value);
}

// A temporary file that disappears unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!placed_) ::unlink(name_.c_str());
    }
    int fd() const { return fd_.get(); }
    const std::string& name() const { return name_; }
    void placed() { placed_ = true; }

private:
    std::string name_;
    UniqueFd fd_;
    bool placed_ = false;
};

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// ---- ProfileStore -------------------------------------------------------------

namespace {

// The length of a chain of symbolic links that the system itself follows.
constexpr int kMaxLinks = 40;

// The file a write through path replaces: path itself, or the end of its
// chain of symbolic links, whether that file exists or not, so that a link
// whose file is gone gets its file back instead of being replaced by one.
// Nothing, with error ELOOP, for a chain that goes round.
std::optional<std::string> linkTarget(std::string path, int& error) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (hops == kMaxLinks) {
            error = ELOOP;
            return std::nullopt;
        }
        std::error_code failed;
        const std::filesystem::path next = std::filesystem::read_symlink(path, failed);
        if (failed) {
            error = failed.value();
            return std::nullopt;
        }
        path = next.is_absolute() ? next.string() : (std::filesystem::path(path).parent_path() / next).string();
    }
}

// The folder a file stands in, and the prefix that names files beside it.
std::string folderOf(const std::string& target) {
    const auto slash = target.rfind('/');
    return slash == target.npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// A new file ".NAME.XXXXXX" beside target holding text, with that mode (and
// owner, where this process may give one), flushed to the disk; nothing, with
// error set, when it could not be written whole.
std::unique_ptr<TemporaryFile> writeTemporary(const std::string& target, std::string_view text, mode_t mode,
                                              const struct stat* owner, int& error) {
    const auto slash = target.rfind('/');
    const std::string prefix = slash == target.npos ? std::string() : target.substr(0, slash + 1);
    std::string pattern = prefix + "." + target.substr(prefix.size()) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    auto temporary = std::make_unique<TemporaryFile>(pattern, fd);
    if (::fchmod(fd, mode) != 0) {
        error = errno;
        return nullptr;
    }
    if (owner && (owner->st_uid != ::geteuid() || owner->st_gid != ::getegid())) {
        // Keeping the owner is a courtesy that only a privileged process can pay.
        [[maybe_unused]] const int ignored = ::fchown(fd, owner->st_uid, owner->st_gid);
    }
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        error = errno;
        return nullptr;
    }
    return temporary;
}

// Makes a name's change itself durable; the data already is.
void syncFolder(const std::string& target) {
    const UniqueFd dirFd(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd) ::fsync(dirFd.get());
}

// Writes text to a new file beside path and renames it over path, so the file
// holds either the old text or the new, never a part. Returns the new file's
// status, or nothing, with error set to the reason, when path was left as it was.
std::optional<struct stat> replaceFile(const std::string& path, std::string_view text, int& error) {
    // Replace the file the link names, not the link.
    const std::optional<std::string> linked = linkTarget(path, error);
    if (!linked) return std::nullopt;
    const std::string& target = *linked;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : profile_reason::notAFile;
        return std::nullopt;
    }
    // The rename needs only the folder's permission: a file that its owner
    // made read-only would be replaced all the same. Its own permission says
    // whether it may change.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = errno;
        return std::nullopt;
    }
    const auto temporary =
        writeTemporary(target, text, exists ? (st.st_mode & 07777) : 0644, exists ? &st : nullptr, error);
    if (!temporary) return std::nullopt;
    if (::rename(temporary->name().c_str(), target.c_str()) != 0) {
        error = errno;
        return std::nullopt;
    }
    temporary->placed();

    struct stat written {};
    if (::fstat(temporary->fd(), &written) != 0) written.st_size = -1;  // matches no file: the next read parses again
    syncFolder(target);
    return written;
}

// Puts text at target, which does not exist, in one step: a copy that another
// process put there meanwhile stays as it is. Returns 0 or the reason.
int placeNewFile(const std::string& target, std::string_view text) {
    int error = 0;
    const auto temporary = writeTemporary(target, text, 0600, nullptr, error);
    if (!temporary) return error;
    if (::link(temporary->name().c_str(), target.c_str()) != 0 && errno != EEXIST) return errno;
    syncFolder(target);
    return 0;
}

// Locks the user's folder that holds copy, made first where it is missing, so
// that no two processes change the copy at once: each reads what the other
// wrote. Returns 0 or the reason.
int lockUserFolder(const std::string& copy, UniqueFd& lock) {
    const std::string folder = systemPath(folderOf(copy));
    if (const int error = makeUserFolder(folder)) return error;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return errno;
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return errno;
    }
    lock = std::move(fd);
    return 0;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(systemPath(path).c_str(), &st) == 0;
}

}  // namespace

ProfileStore::Stamp ProfileStore::stampOf(const struct ::stat& st) {
    Stamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedSeconds = st.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = st.st_mtim.tv_nsec;
    stamp.changedSeconds = st.st_ctim.tv_sec;
    stamp.changedNanoseconds = st.st_ctim.tv_nsec;
    return stamp;
}

ProfileStore::~ProfileStore() {
    if (!heldPath_.empty()) flush(std::string(heldPath_));
}

void ProfileStore::forget() {
    cachedPath_.clear();
    cachedName_.clear();
    cachedStamp_.reset();
    watchedName_.clear();
    watch_.stop();
    document_ = ProfileDocument();
}

void ProfileStore::reset() {
    forget();
    heldPath_.clear();
    heldChanged_ = false;
    heldFailed_ = false;
    heldCopy_.reset();
    heldLock_.reset();
}

std::string ProfileStore::readTarget(std::string_view path, const std::optional<std::string>& copy) {
    return copy && exists(*copy) ? *copy : std::string(path);
}

std::string ProfileStore::fileInUse(std::string_view path) {
    const std::optional<std::string> copy = userCopyOf(path);
    // With neither file there, the first write makes the copy.
    if (copy && !exists(*copy) && !exists(std::string(path))) return *copy;
    return readTarget(path, copy);
}

ProfileStore::FileState ProfileStore::load(const std::string& path, int* error) {
    const auto unreadable = [error](int why) {
        if (error) *error = why;
        return FileState::Unreadable;
    };
    const std::string onDisk = systemPath(path);
    struct stat st {};
    if (::stat(onDisk.c_str(), &st) != 0) {
        const int why = errno;
        forget();
        return why == ENOENT || why == ENOTDIR ? FileState::Missing : unreadable(why);
    }
    if (cachedStamp_ && cachedPath_ == path && *cachedStamp_ == stampOf(st)) return FileState::Loaded;
    forget();
    const auto notAFile = [&st] { return S_ISDIR(st.st_mode) ? EISDIR : profile_reason::notAFile; };
    if (!S_ISREG(st.st_mode)) return unreadable(notAFile());

    // Without waiting: should a FIFO have taken the file's place meanwhile,
    // its open would wait for a writer.
    const UniqueFd fd(::open(onDisk.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOENT ? FileState::Missing : unreadable(errno);
    // The stamp of what is actually read: the name may point elsewhere by now.
    if (::fstat(fd.get(), &st) != 0) return unreadable(errno);
    if (!S_ISREG(st.st_mode)) return unreadable(notAFile());
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    // The document places its lines with 32-bit offsets.
    if (text.size() >= UINT32_MAX) return unreadable(EOVERFLOW);
    // Read as Windows-1252 it would be a list of NULs and letters, and a
    // write would add lines of another encoding to it.
    if (looksLikeUtf16(text)) return unreadable(profile_reason::notText);
    document_ = ProfileDocument::parse(std::move(text));
    cachedPath_ = path;
    cachedStamp_ = stampOf(st);
    return FileState::Loaded;
}

int ProfileStore::loadForWrite(const std::string& path) {
    int error = 0;
    if (load(path, &error) != FileState::Unreadable) return 0;
    return error != 0 ? error : EIO;
}

const ProfileDocument& ProfileStore::current(std::string_view path) {
    turnTo(path);
    // The held copy is ahead of the disk: loading the file would lose it.
    if (holding(path)) return document_;
    if (cachedStamp_ && cachedName_ == path) {
        if (turn_ != 0 && validatedTurn_ == turn_) return document_;
        // Nothing has changed on disk since the file was last found
        // unchanged: found so, it holds for the rest of the turn too.
        if (watchedName_ == path && watch_.quiet()) {
            validatedTurn_ = turn_;
            return document_;
        }
    }
    const std::optional<std::string> copy = userCopyOf(path);
    const std::string target = readTarget(path, copy);
    watchFiles(path, copy, target);
    if (load(target) == FileState::Loaded) {
        validatedTurn_ = turn_;
        cachedName_ = path;
    }
    return document_;
}

void ProfileStore::watchFiles(std::string_view path, const std::optional<std::string>& copy,
                              const std::string& target) {
    watchedName_.clear();
    watch_.stop();
    // A link's file may be replaced in a folder that nobody watches; a
    // missing file is looked for again at every call.
    struct stat st {};
    if (::lstat(systemPath(target).c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    // The folders that tell whether the copy is read: the file named's (its
    // permission) and the copy's (the copy appearing).
    std::vector<std::string> paths{systemPath(target), systemPath(folderOf(std::string(path)))};
    if (copy) paths.push_back(systemPath(folderOf(*copy)));
    if (!watch_.watch(paths)) return;
    // The file was chosen before the watch began: chosen again now, it must be the same.
    if (readTarget(path, userCopyOf(path)) != target) {
        watch_.stop();
        return;
    }
    watchedName_ = path;
}

bool ProfileStore::hasSection(std::string_view section, std::string_view path) {
    return current(path).hasSection(section);
}

bool ProfileStore::blank(std::string_view path) { return current(path).blank(); }

int ProfileStore::readError(std::string_view path) {
    int error = 0;
    return load(readTarget(path, userCopyOf(path)), &error) == FileState::Unreadable ? error : 0;
}

unsigned ProfileStore::getInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path) {
    const std::optional<std::string_view> value = current(path).find(section, key);
    return value ? leadingInteger(*value) : static_cast<std::uint16_t>(defaultValue);
}

int ProfileStore::getString(std::string_view section, std::optional<std::string_view> key,
                            std::string_view defaultValue, char* buffer, int size, std::string_view path) {
    if (buffer == nullptr || size <= 0) return 0;
    const ProfileDocument& document = current(path);
    const auto room = static_cast<std::size_t>(size);

    if (!key) {
        std::string list;  // each name with its NUL
        for (const std::string& name : document.keys(section)) {
            list.append(std::string_view(name).substr(0, name.find('\0')));
            list += '\0';
        }
        if (list.size() + 1 > room) {
            // Cut: the last name is cut short and the list still ends in two NULs.
            if (room < 2) {
                buffer[0] = '\0';
                return 0;
            }
            list.resize(room - 2);
            list += '\0';
            list.copy(buffer, list.size());
            buffer[room - 1] = '\0';
            return size - 2;
        }
        list.copy(buffer, list.size());
        buffer[list.size()] = '\0';
        if (list.empty() && room >= 2) buffer[1] = '\0';
        return static_cast<int>(list.size());
    }

    const std::optional<std::string_view> value = document.find(section, *key);
    const std::string_view text = value ? *value : trimRight(defaultValue);
    const std::size_t count = std::min(text.size(), room - 1);
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

bool ProfileStore::writeString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view path) {
    turnTo(path);
    const bool held = !heldPath_.empty() && heldPath_ == path;
    if (path.empty() || !representable(section, key, value)) {
        lastWriteError_ = 0;
        if (held) dropHeld();
        return false;
    }
    if (held && heldFailed_) return false;  // the change is lost already: nothing more of it is kept
    const std::optional<std::string> copy = held ? heldCopy_ : userCopyOf(path);
    UniqueFd lock;
    int error = 0;
    if (!held && copy) error = lockUserFolder(*copy, lock);
    if (!held && error == 0) error = loadForWrite(readTarget(path, copy));
    if (error != 0) {
        lastWriteError_ = error;
        return false;
    }
    const bool changed = !key     ? document_.removeSection(section)
                         : !value ? document_.removeKey(section, *key)
                                  : document_.set(section, *key, *value);
    if (held) {
        heldChanged_ = heldChanged_ || changed;
        return true;
    }
    return !changed || commit(path, copy);
}

bool ProfileStore::commit(std::string_view path, const std::optional<std::string>& copy) {
    if (!copy) return store(std::string(path));
    if (!exists(*copy)) {
        // What the file named holds, byte for byte: parsing keeps every byte.
        ProfileStore original;
        int error = original.loadForWrite(std::string(path));
        if (error == 0 && original.cachedStamp_)
            error = placeNewFile(systemPath(*copy), original.document_.serialize());
        if (error != 0) {
            lastWriteError_ = error;
            forget();
            return false;
        }
    }
    return store(*copy);
}

bool ProfileStore::store(const std::string& path) {
    int error = 0;
    const auto written = replaceFile(systemPath(path), document_.serialize(), error);
    if (!written) {
        lastWriteError_ = error != 0 ? error : EIO;
        forget();  // the parsed copy holds the change that did not reach the disk
        return false;
    }
    cachedPath_ = path;
    cachedStamp_ = stampOf(*written);
    return true;
}

void ProfileStore::hold(std::string_view path) {
    turnTo(path);
    if (path.empty() || heldPath_ == path) return;
    heldPath_ = path;
    heldChanged_ = false;
    heldFailed_ = false;
    heldCopy_ = userCopyOf(path);
    int error = heldCopy_ ? lockUserFolder(*heldCopy_, heldLock_) : 0;
    // Writing an unreadable file would lose what it holds.
    if (error == 0) error = loadForWrite(readTarget(path, heldCopy_));
    if (error != 0) {
        // Every write of the hold fails.
        lastWriteError_ = error;
        heldFailed_ = true;
        heldLock_.reset();
    }
}

void ProfileStore::dropHeld() {
    heldFailed_ = true;
    heldChanged_ = false;
    heldLock_.reset();
    forget();
}

bool ProfileStore::flush(std::string_view path) {
    turnTo(path);
    if (heldPath_.empty() || heldPath_ != path) return true;
    const bool failed = heldFailed_;
    const bool changed = heldChanged_;
    const std::optional<std::string> copy = std::move(heldCopy_);
    const UniqueFd lock = std::move(heldLock_);  // released once the flush is done
    heldPath_.clear();
    heldChanged_ = false;
    heldFailed_ = false;
    heldCopy_.reset();
    if (failed) return false;
    return !changed || commit(path, copy);
}

void ProfileStore::turnTo(std::string_view path) {
    if (!heldPath_.empty() && heldPath_ != path) flush(std::string(heldPath_));
}

}  // namespace win16
