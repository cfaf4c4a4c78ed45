/* The ranges of the rating, their words and their places in the
 * comparison's order. */
#include <math.h>

#include "calc/calc.h"

/* Each range takes its upper bound and leaves its lower one to the next, so
 * a level exactly 5 dB under the action level is good. The comparison puts
 * the good protection first, then the acceptable just under the action
 * level, the acceptable 10 to 15 dB under it, too high a protection, and
 * the insufficient last. */
const RATING Ratings[RATINGS] = {
    {.dBelow = 0.0, .lpszWord = "INSUFFICIENTE.", .rank = 4},
    {.dBelow = 5.0, .lpszWord = "ACCETTABILE.", .rank = 1},
    {.dBelow = 10.0, .lpszWord = "BUONA.", .rank = 0},
    {.dBelow = 15.0, .lpszWord = "ACCETTABILE.", .rank = 2},
    {.dBelow = HUGE_VAL, .lpszWord = "TROPPO ALTA (IPERPROTEZIONE).", .rank = 3},
};

LPCSTR RatingRange(int range, double actionLevel, double* low, double* high) {
    if (range < 0) range = 0;
    if (range >= RATINGS) range = RATINGS - 1;
    *high = range == 0 ? HUGE_VAL : actionLevel - Ratings[range - 1].dBelow;
    *low = range == RATINGS - 1 ? -HUGE_VAL : actionLevel - Ratings[range].dBelow;
    return Ratings[range].lpszWord;
}

int RatingOfRank(int rank) {
    int i;

    for (i = 0; i < RATINGS - 1; i++)
        if (Ratings[i].rank == rank) break;
    return i;
}

double RatingBestLevel(double actionLevel) {
    int i = RatingOfRank(0);

    return actionLevel - (Ratings[i - 1].dBelow + Ratings[i].dBelow) / 2.0;
}
