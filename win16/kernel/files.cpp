// KERNEL's file calls over the system's: the name converted at the boundary,
// the handle a descriptor of this process.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "win16/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "win16/kernel/file_names.h"

namespace {

// Sets errno itself for a null or empty name, since no system call runs to do it and OpenFile
// copies errno into nErrCode. O_CLOEXEC keeps the descriptor out of programs started by exec.
HFILE openNamed(LPCSTR name, int flags) {
    if (!name || !*name) {
        errno = ENOENT;
        return HFILE_ERROR;
    }
    // O_NOFOLLOW only on creation: a link planted under a name the program
    // is about to create must not send the text elsewhere.
    const int fd = ::open(win16::systemPath(name).c_str(), flags | O_CLOEXEC, 0666);
    return fd < 0 ? HFILE_ERROR : fd;
}

// Only the low two bits choose the access, so OF_CREATE and the like may stay in mode; the value 3
// falls to read-only.
int accessOf(UINT mode) {
    switch (mode & 3) {
        case OF_WRITE: return O_WRONLY;
        case OF_READWRITE: return O_RDWR;
        default: return O_RDONLY;
    }
}

}  // namespace

HFILE _lcreat(LPCSTR name, int) { return openNamed(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW); }

HFILE _lopen(LPCSTR name, int mode) { return openNamed(name, accessOf(UINT(mode))); }

// OF_DELETE is tested first and wins over the other flags. Deletion and OF_EXIST answer 1 on
// success, which is no open handle and must not be closed.
HFILE OpenFile(LPCSTR name, OFSTRUCT FAR* of, UINT mode) {
    if (of) {
        std::memset(of, 0, sizeof *of);
        of->cBytes = sizeof *of;
        of->fFixedDisk = 1;
        std::snprintf(of->szPathName, sizeof of->szPathName, "%s", name ? name : "");
    }
    HFILE result = HFILE_ERROR;
    if (mode & OF_DELETE) {
        if (name && ::unlink(win16::systemPath(name).c_str()) == 0) result = 1;
    } else {
        const int flags = (mode & OF_CREATE) ? O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW : accessOf(mode);
        // OF_EXIST alone opens read-only whatever access was asked, so a file the user can't write
        // still counts as existing. Together with OF_CREATE it does create or empty the file.
        result = openNamed(name, (mode & OF_EXIST) && !(mode & OF_CREATE) ? O_RDONLY : flags);
        // OF_EXIST opens and closes again: the answer is whether it could.
        if (result != HFILE_ERROR && (mode & OF_EXIST)) result = _lclose(result) == 0 ? 1 : HFILE_ERROR;
    }
    if (result == HFILE_ERROR && of) of->nErrCode = UINT(errno);
    return result;
}

// May return less than count, and 0 at end of file; only a read interrupted by a signal is
// repeated.
UINT _lread(HFILE hf, void FAR* buffer, UINT count) {
    for (;;) {
        const ssize_t n = ::read(hf, buffer, count);
        if (n >= 0) return UINT(n);
        if (errno != EINTR) return UINT(HFILE_ERROR);
    }
}

// Carries on after a short write: if 60 of 100 bytes go out, the next call starts at p + 60 with
// 40 left. After an error, earlier bytes may already be in the file.
UINT _lwrite(HFILE hf, const void FAR* buffer, UINT count) {
    const char* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(hf, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so the caller would otherwise see a stale one.
            if (n == 0) errno = ENOSPC;
            return UINT(HFILE_ERROR);
        }
        done += UINT(n);
    }
    return done;
}

HFILE _lclose(HFILE hf) {
    const int flags = ::fcntl(hf, F_GETFL);
    int error = 0;
    // A delayed write error may surface only at fsync; a read-only descriptor has nothing to
    // flush.
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fsync(hf) != 0) error = errno;
    // Runs even after a failed fsync, or the descriptor would leak; the first error is the one
    // reported.
    if (::close(hf) != 0 && !error) error = errno;
    if (!error) return 0;
    errno = error;
    return HFILE_ERROR;
}

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) {
    if (!from || !to) {
        errno = ENOENT;
        return FALSE;
    }
    const std::string source = win16::systemPath(from), target = win16::systemPath(to);
    struct stat st {};
    // lstat, so that a dangling link at the target counts as existing; rename would replace it.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(target.c_str(), &st) == 0) {
        errno = EEXIST;
        return FALSE;
    }
    return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : FALSE;
}

// Follows links; whatever is not a directory is reported as normal.
DWORD GetFileAttributes(LPCSTR name) {
    struct stat st {};
    if (!name || ::stat(win16::systemPath(name).c_str(), &st) != 0) return 0xFFFFFFFF;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
