/* Where a report goes and how it gets there. */
#pragma once

#include <time.h>

#include "win16/windows.h"

/* Room for a report's path, terminator included. */
#define REPORT_PATH_LEN 512

/* The proposed name's first part, and the shape of the rest of the name of
 * the temporary file that WriteReportFile writes beside it and renames over
 * it ('#' a digit, '?' a letter or digit as mkstemp makes them): what a kill
 * between the two leaves in the folder of BuildReportFolder. */
#define REPORT_NAME_PREFIX "kalto-rapporto-"
#define REPORT_TEMPORARY_SHAPE "########-####.html.??????"

/* The folder of the proposed name: the user's documents folder, or the home
 * folder when there is none. lpszFolder has room for REPORT_FOLDER_LEN; the
 * name after it takes at most 35 characters. */
#define REPORT_FOLDER_LEN (REPORT_PATH_LEN - 36)
void BuildReportFolder(LPSTR lpszFolder);

/* The name proposed for a report made at when:
 * kalto-rapporto-YYYYMMDD-HHMM.html in the user's documents folder, or in
 * the home folder when there is none. */
void BuildReportPath(LPSTR lpszPath, const struct tm* when);

/* The same for another document: lpszPrefix (with the dash after it),
 * YYYYMMDD-HHMM, then lpszExtension (with its dot); the two take at most
 * 22 characters together. */
void BuildDocumentPath(LPSTR lpszPath, LPCSTR lpszPrefix, LPCSTR lpszExtension, const struct tm* when);

/* The Save As dialog over hOwner for a document of the type lpszFilter
 * (COMMDLG's pairs of a description and a pattern) whose extension is
 * lpszDefExt; its "?" opens the help topic dwHelpContext. lpszPath, with
 * room for REPORT_PATH_LEN, proposes a name on entry and holds the one
 * chosen on TRUE. A file already there is replaced only after a yes. */
BOOL ChooseSaveFile(HWND hOwner, LPSTR lpszPath, LPCSTR lpszTitle, LPCSTR lpszFilter, LPCSTR lpszDefExt,
                    DWORD dwHelpContext);

/* Writes the whole text or nothing: a temporary file beside the target,
 * flushed, then renamed over it, so a failure never leaves half a report
 * and never harms a file that was there. 0, or the errno of the failure. */
int WriteReportFile(LPCSTR lpszPath, const char* lpText, size_t length);

/* The reason of a failed write, in Italian, for its message. */
LPCSTR ReportErrorText(int error);
