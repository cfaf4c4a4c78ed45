/* The report's file, through KERNEL's file calls, which spell its name as
 * the system does: written whole beside its name, then put in its place. */
#include "report/report_file.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "app/kalto.h"

// Proposes a path for a document, lets the user change it and writes the file. BuildReportFolder
// gives the folder, BuildDocumentPath adds the name, and ChooseSaveFile edits that path in place.
// WriteReportFile then takes the path and returns 0 or an errno value, which ReportErrorText turns
// into words.
void BuildReportFolder(LPSTR lpszFolder) {
    char szFolder[REPORT_PATH_LEN];

    if (!SHGetSpecialFolderPath(0, szFolder, CSIDL_PERSONAL, FALSE) &&
        !SHGetSpecialFolderPath(0, szFolder, CSIDL_PROFILE, FALSE))
        strcpy(szFolder, ".");
    snprintf(lpszFolder, REPORT_FOLDER_LEN, "%s", szFolder);
}

void BuildDocumentPath(LPSTR lpszPath, LPCSTR lpszPrefix, LPCSTR lpszExtension, const struct tm* when) {
    char szFolder[REPORT_FOLDER_LEN];

    BuildReportFolder(szFolder);
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give 2026 and 12. The remainders keep
    // each number within its digits. For a report, slash, prefix, time and extension take 34
    // characters, within the 36 bytes that REPORT_FOLDER_LEN leaves free.
    snprintf(lpszPath, REPORT_PATH_LEN, "%s%s%s%04u%02u%02u-%02u%02u%s", szFolder,
             szFolder[strlen(szFolder) - 1] == '/' ? "" : "/", lpszPrefix, (unsigned)(when->tm_year + 1900) % 10000u,
             (unsigned)(when->tm_mon + 1) % 100u, (unsigned)when->tm_mday % 100u, (unsigned)when->tm_hour % 100u,
             (unsigned)when->tm_min % 100u, lpszExtension);
}

void BuildReportPath(LPSTR lpszPath, const struct tm* when) {
    BuildDocumentPath(lpszPath, REPORT_NAME_PREFIX, ".html", when);
}

/* The topic of the Save As dialog open now: it is modal, so one at a time. */
static DWORD dwSaveHelpContext;

/* "?" of the Save As dialog: COMMDLG sends its owner's hook pshHelp. */
static UINT CALLBACK SaveFileHook(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    // TRUE tells the dialog that the message is dealt with; for the others FALSE leaves it to its
    // own handling.
    if (message == WM_COMMAND && wParam == pshHelp) {
        WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, dwSaveHelpContext);
        return TRUE;
    }
    return FALSE;
}

BOOL ChooseSaveFile(HWND hOwner, LPSTR lpszPath, LPCSTR lpszTitle, LPCSTR lpszFilter, LPCSTR lpszDefExt,
                    DWORD dwHelpContext) {
    OPENFILENAME ofn;

    // Members not set below must be zero, or the dialog would read stray pointers and sizes.
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = lpszFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = lpszPath;
    ofn.nMaxFile = REPORT_PATH_LEN;
    ofn.lpstrTitle = lpszTitle;
    ofn.lpstrDefExt = lpszDefExt;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_ENABLEHOOK;
    ofn.lpfnHook = SaveFileHook;
    // Set before the call: GetSaveFileName returns only when the dialog closes, and the hook reads
    // the topic while it is open.
    dwSaveHelpContext = dwHelpContext;
    return GetSaveFileName(&ofn);
}

/* A name beside lpszPath that nothing has yet: lpszPath, a dot and six
 * letters or digits. FALSE when none was found. */
static BOOL FindTemporaryName(LPSTR lpszTemp, size_t size, LPCSTR lpszPath) {
    static const char szDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static DWORD dwSeed;
    char szTail[7];
    int attempt, i;
    DWORD n;

    for (attempt = 0; attempt < 100; attempt++) {
        // The seed is static, so it moves on from attempt to attempt and from call to call.
        n = (dwSeed += (DWORD)time(NULL) * 2654435761u + (DWORD)getpid() + 1);
        // The digits of n in base 62, lowest first: 63 gives "110000".
        for (i = 0; i < 6; i++, n /= 62) szTail[i] = szDigits[n % 62];
        szTail[6] = '\0';
        // A name that doesn't fit was cut, so it must not be tried.
        if (snprintf(lpszTemp, size, "%s.%s", lpszPath, szTail) >= (int)size) return FALSE;
        // Attributes that can't be read are taken to mean that the name is free.
        if (GetFileAttributes(lpszTemp) == 0xFFFFFFFF) return TRUE;
    }
    return FALSE;
}

int WriteReportFile(LPCSTR lpszPath, const char* lpText, size_t length) {
    // The tail adds seven characters to the path: a dot and six more.
    char szTemp[REPORT_PATH_LEN + 16];
    HFILE hFile;
    int error;

    if (!lpszPath[0]) return ENOENT;
    if (GetFileAttributes(lpszPath) == FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (!FindTemporaryName(szTemp, sizeof(szTemp), lpszPath)) return ENAMETOOLONG;
    hFile = _lcreat(szTemp, 0);
    if (hFile == HFILE_ERROR) return errno;
    error = 0;
    while (length > 0 && !error) {
        // Pieces of at most 32 KB, a count that fits even a 16-bit UINT: 70000 bytes go as 32768,
        // 32768 and 4464.
        UINT chunk = length > 0x8000 ? 0x8000 : (UINT)length;
        if (_lwrite(hFile, lpText, chunk) != chunk) error = errno;
        lpText += chunk;
        length -= chunk;
    }
    // The file is closed after a failed write too, and the first error is the one kept. A close
    // can itself report a write that failed late.
    if (_lclose(hFile) == HFILE_ERROR && !error) error = errno;
    // Only a file written and closed without error takes the target's place; until here the old
    // one is untouched.
    if (!error && !MoveFileEx(szTemp, lpszPath, MOVEFILE_REPLACE_EXISTING)) error = errno;
    // The reason is already in error, so the clean-up can't overwrite it through errno.
    if (error) {
        OFSTRUCT of;
        OpenFile(szTemp, &of, OF_DELETE);
    }
    return error;
}

// Each text is the end of a sentence that the caller begins. Codes not listed get the general one.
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
