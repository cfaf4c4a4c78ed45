/* "Cop&ia il risultato" in the result step's system menu, and Ctrl+C on the
 * step: the result as text on the clipboard, for a mail or a document. */
#pragma once

#include <stddef.h>

#include "report/report.h"

/* A program's own system-menu command: below 0xF000, the low four bits free. */
#define IDM_COPY_RESULT 0x0130

/* The text: the result's sentence, then the method, the noise's values and
 * the action level, then the protector and the values the method took, in
 * Windows-1252 with CR LF between lines. Written as snprintf writes (room
 * for cbOut characters with the terminator; NULL with 0 to measure); returns
 * the whole length. */
size_t BuildResultCopy(LPSTR lpszOut, size_t cbOut, const REPORTDATA* data);

/* Puts the result of the wizard's record on the clipboard as CF_TEXT; the
 * text names no comparison. */
void CopyResult(HWND hDlg);
