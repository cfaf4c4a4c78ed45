#include "win16/kernel/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace win16 {
namespace {

// What changes a file's text, its status or the names of a folder; reads
// and opens are no change.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

void FileWatch::stop() {
    if (owner_ == ::getpid())
        for (int wd : watches_) ::inotify_rm_watch(queue_.get(), wd);
    watches_.clear();
    armed_ = false;
}

bool FileWatch::watch(const std::vector<std::string>& paths) {
    stop();
    if (owner_ != ::getpid()) {
        queue_ = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        owner_ = ::getpid();
    }
    if (!queue_) return false;
    for (const std::string& path : paths) {
        const int wd = ::inotify_add_watch(queue_.get(), path.c_str(), kChanges);
        if (wd < 0) {
            stop();
            return false;
        }
        watches_.push_back(wd);
    }
    // What the queue holds now is of the watches just removed, or came before
    // the files are looked at: either way no news of these.
    quiet(true);
    armed_ = true;
    return true;
}

bool FileWatch::quiet() { return armed_ && owner_ == ::getpid() && quiet(false); }

bool FileWatch::quiet(bool draining) {
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t n = ::read(queue_.get(), events, sizeof events);
        if (n < 0 && errno == EAGAIN) return armed_ || draining;
        if (n <= 0) {
            armed_ = false;  // an error: look again
            return false;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            const bool ours = std::find(watches_.begin(), watches_.end(), event->wd) != watches_.end();
            // A notice of a watched path, or an overflow that may have lost one.
            if (!draining && (ours || (event->mask & IN_Q_OVERFLOW))) armed_ = false;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace win16
