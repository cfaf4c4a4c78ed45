/* The rating of the protection: the level at the ear against the action
 * level. */
#include <math.h>

#include "calc/calc.h"

typedef struct tagRATING {
    double dBelow; /* the range starts above actionLevel - dBelow */
    LPCSTR lpszWord;
} RATING;

/* From the top down; each range takes its upper bound and leaves its lower
 * one to the next, so a level exactly 5 dB under the action level is good. */
static const RATING Ratings[] = {
    {0.0, "INSUFFICIENTE."},
    {5.0, "ACCETTABILE."},
    {10.0, "BUONA."},
    {15.0, "ACCETTABILE."},
};
#define TOO_HIGH_WORD "TROPPO ALTA (IPERPROTEZIONE)."
#define RATINGS (sizeof(Ratings) / sizeof(Ratings[0]))

/* Compared with the level itself, not with its one-decimal text: 85.04
 * against 85 is insufficient although it is shown as 85.0. */
LPCSTR RatingWord(double earLevel, double actionLevel) {
    unsigned i;

    for (i = 0; i < RATINGS; i++)
        if (earLevel > actionLevel - Ratings[i].dBelow) return Ratings[i].lpszWord;
    return TOO_HIGH_WORD;
}

LPCSTR RatingRange(int range, double actionLevel, double* low, double* high) {
    *high = range <= 0 ? HUGE_VAL : actionLevel - Ratings[range - 1].dBelow;
    if (range < (int)RATINGS) {
        *low = actionLevel - Ratings[range < 0 ? 0 : range].dBelow;
        return Ratings[range < 0 ? 0 : range].lpszWord;
    }
    *low = -HUGE_VAL;
    return TOO_HIGH_WORD;
}
