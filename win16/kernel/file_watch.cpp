#include "win16/kernel/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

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
    // Removing each watch would queue notices of its own: a fresh queue is as cheap.
    queue_.reset();
    armed_ = false;
}

bool FileWatch::watch(const std::vector<std::string>& paths) {
    stop();
    UniqueFd queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!queue) return false;
    for (const std::string& path : paths) {
        if (::inotify_add_watch(queue.get(), path.c_str(), kChanges) < 0) return false;
    }
    queue_ = std::move(queue);
    armed_ = true;
    return true;
}

bool FileWatch::quiet() {
    if (!armed_) return false;
    alignas(inotify_event) char events[4096];
    const ssize_t n = ::read(queue_.get(), events, sizeof events);
    if (n < 0 && errno == EAGAIN) return true;
    armed_ = false;  // a notice, an overflow or an error: look again
    return false;
}

}  // namespace win16
