// ShellExecute's "open": the file handed to the desktop's opener, xdg-open,
// with an argument vector and no shell, the name as the system spells it.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include "win16/kernel.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "win16/kernel/file_names.h"

extern char** environ;

namespace {

// xdg-open hands the file over and ends at once, with a non-zero status when
// nothing took it; an opener that stays (a browser started in its place) has
// taken it. Waits at most about a second.
constexpr int kPolls = 100;
constexpr long kPollNanoseconds = 10'000'000;

// Openers that stayed are collected at the next call, never left behind as
// more than one.
void collectEnded() {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
    if (operation && std::strcmp(operation, "open") != 0) return SE_ERR_NOASSOC;
    if (!file || !*file) return ERROR_FILE_NOT_FOUND;
    const std::string path = win16::systemPath(file);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ERROR_FILE_NOT_FOUND;
    collectEnded();

    char program[] = "xdg-open";
    std::string argument = path;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return SE_ERR_NOASSOC;
    for (int i = 0; i < kPolls; ++i) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? HINSTANCE(33) : SE_ERR_NOASSOC;
        if (ended < 0 && errno != EINTR) break;
        const struct timespec pause = {0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    return HINSTANCE(33);
}
