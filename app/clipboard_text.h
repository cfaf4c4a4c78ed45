/* A text for other programs on the clipboard, as CF_TEXT. */
#pragma once

#include <stddef.h>

#include "win16/windows.h"

/* Writes a text as snprintf writes (room for cbOut characters with the
 * terminator; NULL with 0 to measure) and returns its whole length. */
typedef size_t (*TEXTBUILDER)(LPSTR lpszOut, size_t cbOut, const void* lpContext);

/* Measures the text, writes it into global memory and hands that to the
 * clipboard, owned by hwnd; nothing when memory or the clipboard is not
 * to be had. */
void CopyTextToClipboard(HWND hwnd, TEXTBUILDER lpfnBuild, const void* lpContext);
