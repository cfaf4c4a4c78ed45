/* A numeric field's value from its text alone: the archive reads its value
 * texts with it, without a field. */
#include <stdlib.h>
#include <string.h>

#include "app/kalto.h"

/* A field counts by its first 7 characters, read into a buffer of 8. */
#define FIELD_TEXT_LEN 8

/* atof reads up to the first character that cannot go on with a number:
 * "12 5" is 12, "1.2.3" is 1.2, and "." or blanks alone are 0. */
double LevelFieldValue(LPCSTR lpszText) {
    char szText[FIELD_TEXT_LEN];
    size_t n = strnlen(lpszText, sizeof(szText) - 1);

    memcpy(szText, lpszText, n);
    szText[n] = '\0';
    return atof(szText);
}
