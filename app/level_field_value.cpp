/* A numeric field's check and value from its text alone: the archive reads
 * its value texts with them, and the comparison checks them, without a
 * field. */
#include <stdlib.h>
#include <string.h>

#include "app/kalto.h"

/* atof reads up to the first character that cannot go on with a number:
 * "12 5" is 12, "1.2.3" is 1.2, and "." or blanks alone are 0. */
double LevelFieldValue(LPCSTR lpszText) {
    char szText[FIELD_TEXT_LEN];
    size_t n = strnlen(lpszText, sizeof(szText) - 1);

    memcpy(szText, lpszText, n);
    szText[n] = '\0';
    return atof(szText);
}

/* Digits, the point and the blank, each by itself: "1.2.3" and "   " pass,
 * and what they are worth is the step's business. The minus, the comma, an
 * exponent's letter and every character beyond ASCII stop the check. Only
 * the first 7 characters count, as a field is read. The one test of what a
 * numeric field takes: the comparison of the archive asks it of the texts
 * the steps would show. */
int FirstRefusedCharacter(LPCSTR lpszText) {
    int i;

    for (i = 0; i < FIELD_TEXT_LEN - 1 && lpszText[i]; i++) {
        if ((lpszText[i] >= '0' && lpszText[i] <= '9') || lpszText[i] == '.' || lpszText[i] == ' ') continue;
        return i;
    }
    return -1;
}
