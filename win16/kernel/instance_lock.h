// One running copy of the program per user. The first start holds an exclusive
// lock on "lock" in a private per-user directory and listens on "raise.sock"
// there; a later start finds the lock taken and can ask the first, through
// the socket, to bring its window to the front.
//
// A name there that another user could have placed or could use (a link in
// place of the directory, the lock or the socket, a directory open to others,
// a file or a listener of another user) is refused with one line on the
// standard error naming it and saying why; the program then runs as if it
// were the only copy.
//
// Nothing here knows a display: the raise request reaches the owner through
// a callback, run on the listener's own thread.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "win16/kernel/other_instance.h"
#include "win16/unique_fd.h"

namespace win16 {

// Makes sure dir exists and is private to this user: creates it (mode 0700)
// if missing, then checks with lstat that it is a real directory (not a
// symbolic link) owned by the effective uid with no group or other
// permissions. Returns false, saying why on the standard error, when it
// isn't, or can't be made so.
bool ensurePrivateDirectory(const std::filesystem::path& dir);

// Why a name with the status st (as lstat gives it, links not followed) is
// not a private directory of the user euid; empty when it is.
std::string whyNotPrivate(const struct stat& st, uid_t euid);

// The directory the lock and the socket live in: xdgRuntimeDir/kalto when
// xdgRuntimeDir is set and is a private directory of this user, otherwise
// tmpBase/kalto-<uid> when this user made it private, otherwise (another
// user may have made that name first) cacheBase/kalto; each refusal is one
// line on the standard error. Nothing when the chosen directory is unsafe.
std::optional<std::filesystem::path> instanceDirectory(const char* xdgRuntimeDir, const std::filesystem::path& tmpBase,
                                                       const std::filesystem::path& cacheBase);
// The same, from the environment: /tmp, and $XDG_CACHE_HOME or ~/.cache.
std::optional<std::filesystem::path> instanceDirectory();

class InstanceLock final : public OtherInstance {
public:
    enum class State {
        Unavailable,  // no safe directory or no lock file: behave as the only copy, reachable by none
        First,        // this object holds the lock and answers raise requests
        Second,       // another copy holds the lock
    };

    // Takes the lock in dir (which must pass ensurePrivateDirectory; an empty
    // dir, one already refused, gives Unavailable silently). onRaise runs on
    // the listener thread each time another start asks for a raise.
    InstanceLock(const std::filesystem::path& dir, std::function<void()> onRaise);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    bool otherInstance() const { return state_ == State::Second; }

    // Asks the copy holding the lock to raise its window. True once that copy
    // has run its callback and answered; false, saying why, when the socket
    // or the program listening on it is not this user's.
    bool raiseOther() const;

    bool running() const override { return otherInstance(); }
    bool raise() override { return raiseOther(); }

private:
    void serve(std::stop_token stop);
    void answer(const UniqueFd& client, std::stop_token stop);

    std::filesystem::path socketPath_;
    std::function<void()> onRaise_;
    State state_ = State::Unavailable;
    UniqueFd lockFd_;
    UniqueFd listenFd_;
    UniqueFd wakeFd_;  // eventfd: wakes the listener when it must stop
    std::jthread listener_;
};

}  // namespace win16
