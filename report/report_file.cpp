/* The report's file, with the C runtime and POSIX: the layer has no call
 * for the user's folders or for replacing a file whole. File names are
 * bytes, as the data file's path is. */
#include "report/report_file.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static BOOL IsFolder(LPCSTR lpszPath) {
    struct stat st;

    return lpszPath[0] && stat(lpszPath, &st) == 0 && S_ISDIR(st.st_mode);
}

/* The documents folder as the desktop names it in user-dirs.dirs, a line
 * XDG_DOCUMENTS_DIR="$HOME/Documenti"; "" when it names none that exists. */
static void FindDocumentsFolder(LPSTR lpszFolder, size_t size, LPCSTR lpszHome) {
    char szFile[REPORT_PATH_LEN], szLine[REPORT_PATH_LEN];
    const char* config = getenv("XDG_CONFIG_HOME");
    const char *p, *end;
    FILE* f;

    lpszFolder[0] = '\0';
    if (config && config[0] == '/')
        snprintf(szFile, sizeof(szFile), "%s/user-dirs.dirs", config);
    else
        snprintf(szFile, sizeof(szFile), "%s/.config/user-dirs.dirs", lpszHome);
    f = fopen(szFile, "r");
    if (!f) return;
    while (fgets(szLine, sizeof(szLine), f)) {
        p = szLine;
        while (*p == ' ' || *p == '\t') p++;
        if (strncmp(p, "XDG_DOCUMENTS_DIR=\"", 19) != 0) continue;
        p += 19;
        end = strchr(p, '"');
        if (!end) break;
        /* Only $HOME/... or an absolute path, as the file's format allows. */
        if (strncmp(p, "$HOME", 5) == 0)
            snprintf(lpszFolder, size, "%s%.*s", lpszHome, (int)(end - p - 5), p + 5);
        else if (*p == '/')
            snprintf(lpszFolder, size, "%.*s", (int)(end - p), p);
        break;
    }
    fclose(f);
    /* "$HOME/" alone is the home folder itself, which the desktop uses to
     * mean "no documents folder". */
    if (!IsFolder(lpszFolder) || strcmp(lpszFolder, lpszHome) == 0 ||
        (strncmp(lpszFolder, lpszHome, strlen(lpszHome)) == 0 && strcmp(lpszFolder + strlen(lpszHome), "/") == 0))
        lpszFolder[0] = '\0';
}

void BuildReportFolder(LPSTR lpszFolder) {
    const char* home = getenv("HOME");

    if (!home || !IsFolder(home)) home = ".";
    FindDocumentsFolder(lpszFolder, REPORT_FOLDER_LEN, home);
    if (!lpszFolder[0]) snprintf(lpszFolder, REPORT_FOLDER_LEN, "%s", home);
}

void BuildReportPath(LPSTR lpszPath, const struct tm* when) {
    char szFolder[REPORT_FOLDER_LEN];

    BuildReportFolder(szFolder);
    snprintf(lpszPath, REPORT_PATH_LEN, "%s%s" REPORT_NAME_PREFIX "%04u%02u%02u-%02u%02u.html", szFolder,
             szFolder[strlen(szFolder) - 1] == '/' ? "" : "/", (unsigned)(when->tm_year + 1900) % 10000u,
             (unsigned)(when->tm_mon + 1) % 100u, (unsigned)when->tm_mday % 100u, (unsigned)when->tm_hour % 100u,
             (unsigned)when->tm_min % 100u);
}

BOOL ReportFileExists(LPCSTR lpszPath) {
    struct stat st;

    return lstat(lpszPath, &st) == 0;
}

static BOOL WriteAll(int fd, const char* lpText, size_t length) {
    ssize_t n;

    while (length > 0) {
        n = write(fd, lpText, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return FALSE;
        }
        lpText += n;
        length -= (size_t)n;
    }
    return TRUE;
}

int WriteReportFile(LPCSTR lpszPath, const char* lpText, size_t length) {
    char szTemp[REPORT_PATH_LEN + 16];
    mode_t mask;
    int fd, error;

    if (!lpszPath[0]) return ENOENT;
    if (IsFolder(lpszPath)) return EISDIR;
    if (snprintf(szTemp, sizeof(szTemp), "%s.XXXXXX", lpszPath) >= (int)sizeof(szTemp)) return ENAMETOOLONG;
    fd = mkstemp(szTemp);
    if (fd < 0) return errno;
    /* mkstemp makes the file for its owner alone; a report is a document
     * like any other, with the permissions the user's umask gives. */
    mask = umask(0);
    umask(mask);
    error = 0;
    if (fchmod(fd, 0666 & ~mask) != 0 || !WriteAll(fd, lpText, length) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error && rename(szTemp, lpszPath) != 0) error = errno;
    if (error) unlink(szTemp);
    return error;
}

LPCSTR ReportErrorText(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return "la cartella indicata non esiste.";
        case EACCES:
        case EPERM:
        case EROFS: return "non si ha il permesso di scrivere in quella cartella.";
        case ENOSPC:
        case EDQUOT: return "il disco è pieno."_cp;
        case EISDIR: return "il nome indicato è quello di una cartella."_cp;
        case ENAMETOOLONG: return "il nome del file è troppo lungo."_cp;
        default: return "si è verificato un errore di scrittura."_cp;
    }
}
