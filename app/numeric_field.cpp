/* The numeric fields of the method steps and of the archive: the check of
 * their characters, and the reading of their values. */
#include <stdlib.h>
#include <string.h>

#include "app/kalto.h"

/* A field counts by its first 7 characters, read into a buffer of 8. */
#define FIELD_TEXT_LEN 8

/* TRUE while a check's message box is up. The box takes the focus from the
 * field, and a step that checks a field when it loses the focus checks it
 * again from there, before the box is even shown; that check does nothing,
 * so the field is cut only when the box has been closed, and no other field
 * is cut without its own message (the layer shows one box at a time). */
static BOOL bBoxUp = FALSE;

/* Digits, the point and the blank, each by itself: "1.2.3" and "   " pass,
 * and what they are worth is the step's business. The minus, the comma, an
 * exponent's letter and every character beyond ASCII stop the check.
 *
 * At the first such character the user is told; only when the box has
 * been closed is the field cut before that character (what came after the
 * seventh goes too), given the focus, and the caret put at the cut with
 * nothing selected. A field that passes is not touched. */
WORD CheckNumericField(HWND hwndEdit) {
    char szText[FIELD_TEXT_LEN];
    int len, i;

    if (bBoxUp) return 0;
    /* A dialog that ends hides itself first, and its field loses the focus
     * then: a box now would come from a step the user has already left. */
    if (!IsWindowVisible(hwndEdit)) return 0;
    len = GetWindowText(hwndEdit, szText, sizeof(szText));
    if (len == 0) return 0;
    for (i = 0; i < len; i++) {
        if ((szText[i] >= '0' && szText[i] <= '9') || szText[i] == '.' || szText[i] == ' ') continue;
        bBoxUp = TRUE;
        MessageBox(hwndEdit, "Inserire solo numeri, utilizzando il punto come separatore decimale.",
                   "Errore nell'inserimento dei dati!", MB_OK);
        bBoxUp = FALSE;
        szText[i] = '\0';
        SetWindowText(hwndEdit, szText);
        SetFocus(hwndEdit);
        SendMessage(hwndEdit, EM_SETSEL, 0, MAKELONG(i, i));
        return 0;
    }
    return 1;
}

/* atof reads up to the first character that cannot go on with a number:
 * "12 5" is 12, "1.2.3" is 1.2, and "." or blanks alone are 0. */
double LevelFieldValue(LPCSTR lpszText) {
    char szText[FIELD_TEXT_LEN];
    size_t n = strnlen(lpszText, sizeof(szText) - 1);

    memcpy(szText, lpszText, n);
    szText[n] = '\0';
    return atof(szText);
}

double ReadLevelField(HWND hDlg, int id) {
    char szText[FIELD_TEXT_LEN];

    GetDlgItemText(hDlg, id, szText, sizeof(szText));
    return LevelFieldValue(szText);
}
