/* The one place where levels and attenuations become text. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"

/* The decimals a level can have: a field or a value text of the archive
 * holds at most seven characters, one of them the point. */
#define LEVEL_DECIMALS 6

/* "%4.1f": one decimal, at least four characters, blanks on the left.
 *
 * A tie in the second decimal goes away from zero (12.25 gives 12.3, -12.25
 * gives -12.3), which printf does not do: it rounds the binary value, and
 * gives 12.2 for 12.25 (a tie in binary, which it rounds to even) and 0.1
 * for 0.15 (a double a little below 0.15).
 *
 * Every level here is a decimal of at most six decimals: read from seven
 * characters, or such a value less a whole number of decibels (the HML
 * method), or a whole number. The tie is a tie of that decimal, so the
 * value is first rounded to six decimals, which gives that decimal back
 * exactly whatever the error of the double and of the subtraction (0.15 is
 * 0.150000, 2.675 is 2.675000, and 30.15 - 15, the double just below 15.15,
 * is 15.150000; the shortest digits that read back as that double would be
 * 15.149999999999999, and round down). Then a second decimal of 5 or more
 * rounds the magnitude up (0.15 gives 0.2, 2.675 gives 2.7, 1.45 gives 1.5,
 * 9.95 gives 10.0, 0.05 gives 0.1), anything less leaves it (0.149 gives
 * 0.1).
 *
 * The sign is printf's: a negative value shows its minus even when it
 * rounds to zero (-0.04 gives -0.0). Infinities and NaNs, which no step
 * ever shows, are printf's too (" inf"). */
void FormatLevel(LPSTR buffer, double value) {
    char szDigits[LEVEL_TEXT_LEN];
    char *pText, *pPoint;
    int i;

    if (!isfinite(value)) {
        snprintf(buffer, LEVEL_TEXT_LEN, "%4.1f", value);
        return;
    }

    /* The magnitude to six decimals, after a place for the sign and a 0
     * that leaves room for a carry through every digit (9.95 becomes
     * 10.0). The second decimal decides, then it and the rest go. */
    pText = szDigits + 1;
    snprintf(pText, sizeof(szDigits) - 1, "0%.*f", LEVEL_DECIMALS, fabs(value));
    pPoint = strchr(pText, '.');
    if (pPoint[2] >= '5') {
        for (i = (int)(pPoint - pText) + 1; pText[i] == '9' || pText[i] == '.'; i--)
            if (pText[i] == '9') pText[i] = '0';
        pText[i]++;
    }
    pPoint[2] = '\0';

    /* The leading 0 stays only as the one whole digit. */
    if (pText[0] == '0' && pText[1] != '.') pText++;
    if (signbit(value)) *--pText = '-';
    snprintf(buffer, LEVEL_TEXT_LEN, "%4s", pText);
}
