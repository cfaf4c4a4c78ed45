/*
 * Builds a cell in one pass that counts each character, quotes and apostrophe included, but stores
 * only what fits, so the returned length never depends on the room.
 */
#include "calc/table_cell.h"

#include <string.h>

BOOL CellLooksLikeFormula(LPCSTR lpText, size_t cchText) {
    // strchr also matches the terminator, so a NUL first character is ruled out beforehand.
    return cchText > 0 && lpText[0] && strchr("=+-@\t\r", lpText[0]) != NULL;
}

static BOOL CellNeedsQuotes(LPCSTR lpText, size_t cchText) {
    size_t i;

    if (cchText > 0 && (lpText[0] == ' ' || lpText[cchText - 1] == ' ')) return TRUE;
    for (i = 0; i < cchText; i++)
        if (lpText[i] && strchr("\t,;\"\r\n", lpText[i])) return TRUE;
    return FALSE;
}

/* Puts c at position at when it fits before the terminator's place. */
static void PutAt(LPSTR lpszOut, size_t cbOut, size_t at, char c) {
    if (at + 1 < cbOut) lpszOut[at] = c;
}

size_t FormatTableCell(LPSTR lpszOut, size_t cbOut, LPCSTR lpText, size_t cchText, BOOL fName) {
    const BOOL quoted = CellNeedsQuotes(lpText, cchText);
    size_t used = 0, i;

    if (quoted) PutAt(lpszOut, cbOut, used++, '"');
    // The apostrophe goes inside the quotes, as part of the text: =a,b becomes "'=a,b".
    if (fName && CellLooksLikeFormula(lpText, cchText)) PutAt(lpszOut, cbOut, used++, '\'');
    for (i = 0; i < cchText; i++) {
        if (lpText[i] == '"' && quoted) PutAt(lpszOut, cbOut, used++, '"');
        PutAt(lpszOut, cbOut, used++, lpText[i]);
    }
    if (quoted) PutAt(lpszOut, cbOut, used++, '"');
    // With cbOut 4, abcdef leaves abc and the terminator at index 3, yet 6 is returned.
    if (cbOut > 0) lpszOut[used < cbOut ? used : cbOut - 1] = '\0';
    return used;
}

size_t RatingCellLength(LPCSTR lpszWord) {
    size_t len = strlen(lpszWord);

    return len > 0 && lpszWord[len - 1] == '.' ? len - 1 : len;
}
