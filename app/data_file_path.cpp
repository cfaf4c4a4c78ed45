#include <stdio.h>
#include <string.h>

#include "app/kalto.h"

/* The data file lies beside the program, with the program's name and the
 * extension ".db". Only the file name's own extension is replaced: a "." in
 * a directory name, or at the start of a hidden file's name, is not one. A
 * name without an extension gets ".db" appended.
 *
 * A path that leaves no room for ".db", or a program name longer than
 * DATA_PATH_LEN - 1 characters, gives an empty path, which reads as no data
 * file: a name made from part of the program's path would be another file,
 * often in a parent directory. GetModuleFileName cuts without saying so, so
 * it is asked with room for one character more than a name may have. The
 * user is told once, however often the path is built. */
void BuildDataFilePath(HINSTANCE hInstance, LPSTR lpszPath) {
    static BOOL bTold = FALSE;
    char szModule[DATA_PATH_LEN + 1];
    int len, name, dot, i;

    len = GetModuleFileName(hInstance, szModule, sizeof(szModule));
    name = 0;
    for (i = 0; i < len; i++)
        if (szModule[i] == '/' || szModule[i] == '\\') name = i + 1;
    dot = -1;
    for (i = name + 1; i < len; i++)
        if (szModule[i] == '.') dot = i;
    if (dot < 0) dot = len;
    if (len > DATA_PATH_LEN - 1 || dot + 4 > DATA_PATH_LEN) {
        lpszPath[0] = '\0';
        if (!bTold) {
            fprintf(stderr,
                    "Kalto: the program's path is too long for a data file beside it, so its data cannot be kept.\n");
            bTold = TRUE;
        }
        return;
    }
    memcpy(lpszPath, szModule, dot);
    strcpy(lpszPath + dot, ".db");
}
