#include <string.h>

#include "app/kalto.h"

/* The data file lies beside the program, with the program's name and the
 * extension ".db". Only the file name's own extension is replaced: a "." in
 * a directory name, or at the start of a hidden file's name, is not one. A
 * name without an extension gets ".db" appended. A path that leaves no room
 * for ".db" gives an empty path, which reads as no data file. */
void BuildDataFilePath(HINSTANCE hInstance, LPSTR lpszPath) {
    int len, name, dot, i;

    len = GetModuleFileName(hInstance, lpszPath, DATA_PATH_LEN);
    name = 0;
    for (i = 0; i < len; i++)
        if (lpszPath[i] == '/' || lpszPath[i] == '\\') name = i + 1;
    dot = -1;
    for (i = name + 1; i < len; i++)
        if (lpszPath[i] == '.') dot = i;
    if (dot < 0) dot = len;
    if (dot + 4 > DATA_PATH_LEN) {
        lpszPath[0] = '\0';
        return;
    }
    strcpy(lpszPath + dot, ".db");
}
