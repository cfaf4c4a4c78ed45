// The real program run by kalto-drive on a script, with its data file in a
// directory of the test's (also its HOME, so a report is proposed there), as
// a user would start it again and again: behind a command that wraps it
// (strace, to kill it at a chosen system call), or with a limit on the size
// of the files it may write (a full disk).
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/file_size_limit.h"

// The steps from the start to the archive: no, no, the types, the archive ticked.
inline const char* const kToTheArchive = "key alt+n\nkey alt+v\nkey alt+n\nkey alt+v\nkey alt+u\nkey alt+v\n";

struct DriveRun {
    int status = -1;  // kalto-drive's exit code (3: the script ran out), 128 + the signal that ended it
    std::string transcript;
};

struct DriveOptions {
    std::vector<std::string> wrapper;  // a command and its arguments before kalto-drive's
    std::optional<rlim_t> fileSizeLimit;
    bool previousInstance = false;
    std::string module;  // the program's path; dir/kalto when empty
};

inline DriveRun runDrive(const std::string& dir, const std::string& script, const DriveOptions& options = {}) {
    const std::string scriptFile = dir + "/run.script";
    { std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << script; }
    std::vector<std::string> args = options.wrapper;
    args.insert(args.end(),
                {KALTO_DRIVE_PROGRAM, "--module", options.module.empty() ? dir + "/kalto" : options.module});
    if (options.previousInstance) args.push_back("--previous-instance");
    args.push_back(scriptFile);

    DriveRun run;
    // The transcript comes through a pipe, which no file size limit cuts.
    int out[2];
    if (::pipe(out) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
        ::close(out[0]);
        ::dup2(out[1], 1);
        ::dup2(null, 2);
        ::setenv("HOME", dir.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
        // Kept across exec, as is the ignored SIGXFSZ: a write past the limit fails with EFBIG.
        if (options.fileSizeLimit) new FileSizeLimit(*options.fileSizeLimit);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char chunk[4096];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.transcript.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::unlink(scriptFile.c_str());
    return run;
}

// Whether strace can run here (it needs ptrace, which a container may deny).
inline bool straceWorks() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }
