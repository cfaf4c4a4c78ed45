/* The numeric fields of the method steps and of the archive: the check of
 * their characters, and the reading of their values. */
#include "app/kalto.h"

/* TRUE while a check's message box is up. The box takes the focus from the
 * field, and a step that checks a field when it loses the focus checks it
 * again from there, before the box is even shown; that check does nothing,
 * so the field is cut only when the box has been closed, and no other field
 * is cut without its own message (the layer shows one box at a time). */
static BOOL bBoxUp = FALSE;

/* At the first refused character the user is told; only when the box has
 * been closed is the field cut before that character (what came after the
 * seventh goes too), given the focus, and the caret put at the cut with
 * nothing selected. A field that passes is not touched. */
WORD CheckNumericField(HWND hwndEdit) {
    char szText[FIELD_TEXT_LEN];
    int i;

    if (bBoxUp) return 0;
    /* A dialog that ends hides itself first, and its field loses the focus
     * then: a box now would come from a step the user has already left. */
    if (!IsWindowVisible(hwndEdit)) return 0;
    if (GetWindowText(hwndEdit, szText, sizeof(szText)) == 0) return 0;
    i = FirstRefusedCharacter(szText);
    if (i < 0) return 1;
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

double ReadLevelField(HWND hDlg, int id) {
    char szText[FIELD_TEXT_LEN];

    GetDlgItemText(hDlg, id, szText, sizeof(szText));
    return LevelFieldValue(szText);
}
