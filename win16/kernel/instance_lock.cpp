#include "win16/kernel/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win16 {

namespace {

constexpr char kRaiseRequest = 'R';
constexpr char kRaiseDone = 'K';
// How long either side waits for the other before giving up: the answer
// comes from a thread that does nothing else, so this is only reached when
// the other copy is stuck or gone.
constexpr int kAnswerTimeoutMs = 2000;

// Why the file's status shows a name that another user could have placed or
// could use; empty when it is this user's own.
std::string foreignOwner(const struct stat& st, uid_t euid = ::geteuid()) {
    if (st.st_uid == euid) return {};
    return "belongs to user " + std::to_string(st.st_uid) + ", not to this user (" + std::to_string(euid) + ")";
}

// Why dir is not a private directory of this user; empty when it is.
std::string whyPathNotPrivate(const std::filesystem::path& dir) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return std::strerror(errno);
    return whyNotPrivate(st, ::geteuid());
}

// One line on the standard error: a name another user may have planted is
// refused, and the user learns why the program behaves as it then does.
void refuse(const std::filesystem::path& path, const std::string& why, const char* consequence) {
    std::fprintf(stderr, "kalto: %s: %s; %s\n", path.c_str(), why.c_str(), consequence);
}

constexpr const char* kRunsAlone = "not used: this copy runs without telling other copies of itself";

bool socketAddress(const std::filesystem::path& path, sockaddr_un& addr) {
    const std::string& s = path.native();
    addr = {};
    addr.sun_family = AF_UNIX;
    if (s.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
    return true;
}

// Waits until fd is readable or the wake descriptor fires; false on time-out,
// on a stop request, or on error.
bool waitReadable(int fd, int wakeFd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    for (;;) {
        int n = ::poll(fds, count, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (count == 2 && fds[1].revents != 0) return false;
        return (fds[0].revents & (POLLIN | POLLHUP)) != 0;
    }
}

// Makes dir (mode 0700) if missing; why it is not then a private directory
// of this user, empty when it is.
std::string makePrivate(const std::filesystem::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be made: ") + std::strerror(errno);
    return whyPathNotPrivate(dir);
}

}  // namespace

std::string whyNotPrivate(const struct stat& st, uid_t euid) {
    if (S_ISLNK(st.st_mode)) return "is a symbolic link, not a directory";
    if (!S_ISDIR(st.st_mode)) return "is not a directory";
    if (std::string owner = foreignOwner(st, euid); !owner.empty()) return owner;
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("is open to other users (mode ") + mode + ")";
    }
    return {};
}

bool ensurePrivateDirectory(const std::filesystem::path& dir) {
    const std::string why = makePrivate(dir);
    if (!why.empty()) refuse(dir, why, kRunsAlone);
    return why.empty();
}

std::optional<std::filesystem::path> instanceDirectory(const char* xdgRuntimeDir, const std::filesystem::path& tmpBase,
                                                       const std::filesystem::path& cacheBase) {
    const std::filesystem::path fallback = tmpBase / ("kalto-" + std::to_string(::geteuid()));
    if (xdgRuntimeDir && *xdgRuntimeDir) {
        const std::string why = whyPathNotPrivate(xdgRuntimeDir);
        if (why.empty()) {
            const std::filesystem::path dir = std::filesystem::path(xdgRuntimeDir) / "kalto";
            if (!ensurePrivateDirectory(dir)) return std::nullopt;
            return dir;
        }
        refuse(xdgRuntimeDir, why, ("not used: the lock goes in " + fallback.native()).c_str());
    }
    // Anybody may make a name in the shared temporary directory first: one
    // that is not this user's own would leave the guard to its maker, so the
    // lock moves to the user's cache folder, which nobody else can write in.
    const std::string why = makePrivate(fallback);
    if (why.empty()) return fallback;
    if (cacheBase.empty()) {
        refuse(fallback, why, kRunsAlone);
        return std::nullopt;
    }
    const std::filesystem::path cached = cacheBase / "kalto";
    refuse(fallback, why, ("not used: the lock goes in " + cached.native()).c_str());
    std::error_code ec;
    std::filesystem::create_directories(cacheBase, ec);
    if (!ensurePrivateDirectory(cached)) return std::nullopt;
    return cached;
}

std::optional<std::filesystem::path> instanceDirectory() {
    std::filesystem::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        cache = std::filesystem::path(home) / ".cache";
    }
    return instanceDirectory(std::getenv("XDG_RUNTIME_DIR"), "/tmp", cache);
}

InstanceLock::InstanceLock(const std::filesystem::path& dir, std::function<void()> onRaise)
    : socketPath_(dir / "raise.sock"), onRaise_(std::move(onRaise)) {
    // An empty dir: instanceDirectory refused the directory and said why.
    if (dir.empty() || !ensurePrivateDirectory(dir)) return;
    const std::filesystem::path lockPath = dir / "lock";
    // Not through a link, and never blocking on a pipe someone put there.
    UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!lock) {
        refuse(lockPath, errno == ELOOP ? "is a symbolic link" : std::strerror(errno), kRunsAlone);
        return;
    }
    struct stat st {};
    if (::fstat(lock.get(), &st) != 0) return;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        // Another user's lock would let that user decide whether this copy runs.
        refuse(lockPath, S_ISREG(st.st_mode) ? foreignOwner(st) : "is not a regular file", kRunsAlone);
        return;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) state_ = State::Second;
        return;
    }
    lockFd_ = std::move(lock);
    state_ = State::First;

    // Holding the lock, any socket file left here belongs to a copy that has
    // ended: nobody listens on it any more.
    sockaddr_un addr;
    if (!socketAddress(socketPath_, addr)) {
        refuse(socketPath_, "is too long for a socket's name", "not made: a second start can't bring this copy up");
        return;
    }
    if (::lstat(socketPath_.c_str(), &st) == 0) {
        const std::string why = S_ISLNK(st.st_mode) ? "is a symbolic link" : foreignOwner(st);
        if (!why.empty()) refuse(socketPath_, why, "replaced by this copy's own");
    }
    ::unlink(socketPath_.c_str());
    UniqueFd listenFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listenFd) return;
    if (::bind(listenFd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return;
    if (::listen(listenFd.get(), 4) != 0) {
        ::unlink(socketPath_.c_str());
        return;
    }
    UniqueFd wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!wake) {
        ::unlink(socketPath_.c_str());
        return;
    }
    listenFd_ = std::move(listenFd);
    wakeFd_ = std::move(wake);
    listener_ = std::jthread([this](std::stop_token stop) { serve(stop); });
}

InstanceLock::~InstanceLock() {
    if (listener_.joinable()) {
        listener_.request_stop();
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_.get(), &one, sizeof one);
        listener_.join();
    }
    if (listenFd_) {
        listenFd_.reset();
        // Still holding the lock, so no newer copy owns this name yet.
        ::unlink(socketPath_.c_str());
    }
    // lockFd_ closes last, which releases the lock.
}

void InstanceLock::serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
        if (!waitReadable(listenFd_.get(), wakeFd_.get(), -1)) {
            if (stop.stop_requested()) return;
            continue;
        }
        UniqueFd client(::accept4(listenFd_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (client) answer(client, stop);
    }
}

void InstanceLock::answer(const UniqueFd& client, std::stop_token stop) {
    // The directory already keeps other users out; the peer's uid is checked
    // all the same, since a raise is a request to take the user's focus.
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(client.get(), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) return;
    if (!waitReadable(client.get(), wakeFd_.get(), kAnswerTimeoutMs)) return;
    char request = 0;
    if (::recv(client.get(), &request, 1, 0) != 1 || request != kRaiseRequest || stop.stop_requested()) return;
    if (onRaise_) onRaise_();
    ::send(client.get(), &kRaiseDone, 1, MSG_NOSIGNAL);
}

bool InstanceLock::raiseOther() const {
    if (state_ != State::Second) return false;
    constexpr const char* kNoRaise = "not used: the running copy is not brought to the front";
    sockaddr_un addr;
    if (!socketAddress(socketPath_, addr)) return false;
    struct stat st {};
    if (::lstat(socketPath_.c_str(), &st) != 0) return false;  // the first copy has none: nothing to ask
    if (S_ISLNK(st.st_mode) || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
        refuse(socketPath_,
               S_ISLNK(st.st_mode)    ? "is a symbolic link"
               : S_ISSOCK(st.st_mode) ? foreignOwner(st)
                                      : "is not a socket",
               kNoRaise);
        return false;
    }
    UniqueFd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s) return false;
    timeval tv{kAnswerTimeoutMs / 1000, (kAnswerTimeoutMs % 1000) * 1000};
    ::setsockopt(s.get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(s.get(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (::connect(s.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return false;
    // The socket file is ours; whoever listens on it must be too.
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(s.get(), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    if (cred.uid != ::geteuid()) {
        refuse(socketPath_, "is answered by a program of user " + std::to_string(cred.uid), kNoRaise);
        return false;
    }
    if (::send(s.get(), &kRaiseRequest, 1, MSG_NOSIGNAL) != 1) return false;
    char reply = 0;
    return ::recv(s.get(), &reply, 1, 0) == 1 && reply == kRaiseDone;
}

}  // namespace win16
