// Private profile (INI) files: the behaviour behind GetPrivateProfileInt,
// GetPrivateProfileString and WritePrivateProfileString.
//
// All text is Windows-1252 (profile_document.h reads it). A rewrite keeps
// every line it was not asked to change byte for byte (comments, blank lines,
// unknown lines, line endings), ends the lines it writes as the file's lines
// end (LF, CR LF or CR), and replaces the file atomically; a file that may
// not be written is not replaced. A UTF-8 byte-order mark before the first
// line is not part of it and stays on a rewrite; a file in UTF-16 is no text
// of this kind: it reads as unreadable and is never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16/kernel/file_watch.h"
#include "win16/kernel/profile_document.h"
#include "win16/unique_fd.h"

struct stat;

namespace win16 {

// Why a profile file can't be read or written: an errno value, or one of
// these, which no errno equals.
namespace profile_reason {
inline constexpr int notAFile = -1;  // a FIFO, a device or a socket stands at the path
inline constexpr int notText = -2;   // the file is in UTF-16
}  // namespace profile_reason

// The reason in Italian words, Windows-1252 ("permesso negato"), for the
// application's boxes; "" for 0.
std::string profileReasonText(int reason);

// The profile functions over files on disk. Keeps the parsed text of the last
// file read and parses it again only when the file's identity, size or time
// stamps changed, so every call sees what is on disk.
//
// A file whose folder this user may not write (a program installed in
// /usr/bin) is read and written through the user's own copy (user_store.h):
// the readers see the copy once it exists, else the file named; the first
// write that changes something copies the file named, whole, into the user's
// folder, without replacing a copy another process made meanwhile, and then
// changes the copy. The file named is then never written, nor locked. While
// a write (or a hold) changes a copy, the user's folder is locked, so that
// two processes' writes each see the other's.
//
// Held writes: between hold(path) and flush(path) the writes to that file
// change only the parsed copy, which the readers of this process see, and
// flush replaces the file once with all of them. So a change made of many
// writes reaches the disk whole or not at all: a kill or a full disk never
// leaves part of it. Without a hold every write reaches the disk before it
// returns.
class ProfileStore {
public:
    ProfileStore() = default;
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;
    // Held writes still in memory reach the disk: a program that ends
    // without its flush loses nothing it wrote.
    ~ProfileStore();

    // The value's leading decimal integer (a sign taken, blanks trimmed) as a
    // 16-bit unsigned number; "abc" gives 0. defaultValue, as a 16-bit unsigned
    // number, only when the file, the section or the key is absent.
    unsigned getInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path);

    // Copies the key's value, or defaultValue without its trailing blanks when
    // the key is absent, cut to size - 1 characters and terminated; returns the
    // number of characters copied. Without a key: every key name of the section,
    // each terminated by a NUL and the list by a second NUL; the result counts
    // all but the last NUL (size - 2 when the list had to be cut).
    int getString(std::string_view section, std::optional<std::string_view> key, std::string_view defaultValue,
                  char* buffer, int size, std::string_view path);

    // Without a value removes the key; without a key removes the section.
    // Returns false when the file could not be written (or read, since writing
    // it then would lose what it holds) or when a name or value can't be held
    // by the file's syntax (a section name with "]", a key name with "=" or
    // starting with "[" or ";", a line break or NUL anywhere). A write that
    // changes nothing touches nothing and succeeds.
    bool writeString(std::string_view section, std::optional<std::string_view> key,
                     std::optional<std::string_view> value, std::string_view path);

    // Why the file at path can't be read, looked at now: an errno value or a
    // profile_reason; 0 when it reads, and when there is none (that reads as
    // an empty file).
    int readError(std::string_view path);

    // Whether the file holds a header of that name, and whether it holds
    // nothing but blanks: what tells an empty archive ("[NOMEDPI]" alone)
    // from an empty file or another program's.
    bool hasSection(std::string_view section, std::string_view path);
    bool blank(std::string_view path);

    // Why the last writeString that returned false failed: an errno value
    // (EISDIR when a folder stands at the path) or a profile_reason, 0 when
    // the syntax could not hold what was asked or no write has failed. Later
    // writes that succeed leave it as it is, so a caller that takes back what
    // it wrote before the failure can still tell why it failed.
    int lastWriteError() const { return lastWriteError_; }

    // Holds the writes to path in memory until flush(path). A call that names
    // another file first flushes the held writes, as Windows 3.1 did when a
    // program turned to another profile file.
    void hold(std::string_view path);
    // Ends a hold: replaces the file once with every held write and returns
    // true. Returns false, with the file as it was and the held writes
    // dropped (the parsed copy matches the disk again), when the file could
    // not be written or a held write failed; lastWriteError then tells why.
    // Without a hold, or with nothing changed, touches nothing and succeeds.
    bool flush(std::string_view path);

    // Forgets the parsed copy, and any held writes with it.
    void reset();

    // The file that the reads and writes of path go to now: path itself, or
    // the user's copy where path's folder may not be written. Until the first
    // write has made that copy, a file at path is still what the readers see,
    // and is the answer.
    static std::string fileInUse(std::string_view path);

    // The program's message loop is taking its next message. Until it takes
    // another, a read trusts a file it has already found unchanged in this
    // turn (a dialog that reads a whole archive while it starts checks the
    // file once, not once a value); a write always looks at the disk.
    // kalto-calc, which has no message loop, reads its archive in one turn
    // too. Without a turn a read looks again unless the kernel's notices of
    // changes (file_watch.h) show that the file, its folder and the user's
    // folder are as they were: a change another process has made is seen
    // by the next call either way.
    void newTurn() { ++turn_; }

private:
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    enum class FileState { Missing, Loaded, Unreadable };

    static Stamp stampOf(const struct ::stat& status);

    // Brings document_ up to date with the file; document_ is empty unless Loaded.
    // error, when given, gets the reason the file is Unreadable.
    FileState load(const std::string& path, int* error = nullptr);
    const ProfileDocument& current(std::string_view path);
    // Loads path before a write: 0, or why it can't be read (writing it then
    // would lose what it holds). A missing file loads as an empty one.
    int loadForWrite(const std::string& path);
    // Replaces the file with the parsed copy; on failure sets lastWriteError_
    // and forgets the copy, which holds what did not reach the disk.
    bool store(const std::string& path);
    // The file the readers of path see: the user's copy, when path has one
    // and it exists.
    static std::string readTarget(std::string_view path, const std::optional<std::string>& copy);
    // Stores the parsed copy for path: into the user's copy when path has one,
    // which is first taken from path when it does not exist yet.
    bool commit(std::string_view path, const std::optional<std::string>& copy);
    // Watches target, the file path's reads go to now, and the folders that
    // decide it, so that a later read may see that nothing has changed.
    void watchFiles(std::string_view path, const std::optional<std::string>& copy, const std::string& target);
    // A call names path: a hold on another file ends with its flush.
    void turnTo(std::string_view path);
    // Forgets the parsed copy; a hold stays.
    void forget();
    // A held write failed: the held writes go, and so do the rest of the hold's.
    void dropHeld();
    // The readers of path see the held copy: a hold without a failed write.
    bool holding(std::string_view path) const { return !heldFailed_ && !heldPath_.empty() && heldPath_ == path; }

    std::uint64_t turn_ = 0;           // 0: no message loop has turned yet
    std::uint64_t validatedTurn_ = 0;  // the turn in which the cached file was last found unchanged
    std::string cachedPath_;           // the file read, the user's copy perhaps
    std::string cachedName_;           // the name the readers gave for it
    std::optional<Stamp> cachedStamp_;
    std::string watchedName_;  // the name whose files watch_ watches; empty: none
    FileWatch watch_;
    ProfileDocument document_;
    int lastWriteError_ = 0;
    std::string heldPath_;                 // the file whose writes stay in document_; empty: none
    bool heldChanged_ = false;             // document_ differs from the file
    bool heldFailed_ = false;              // a held write failed: the flush writes nothing
    std::optional<std::string> heldCopy_;  // the user's copy the held writes go to
    UniqueFd heldLock_;                    // the user's folder, locked from hold to flush
};

// The layer's one store (defined with the rest of the layer's state).
ProfileStore& profileStore();

}  // namespace win16
