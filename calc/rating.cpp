/* The ranges of the rating and their words. */
#include <math.h>

#include "calc/calc.h"

/* Each range takes its upper bound and leaves its lower one to the next, so
 * a level exactly 5 dB under the action level is good. */
const RATING Ratings[RATINGS] = {
    {0.0, "INSUFFICIENTE."},
    {5.0, "ACCETTABILE."},
    {10.0, "BUONA."},
    {15.0, "ACCETTABILE."},
};
const char RatingTooHighWord[] = "TROPPO ALTA (IPERPROTEZIONE).";

LPCSTR RatingRange(int range, double actionLevel, double* low, double* high) {
    *high = range <= 0 ? HUGE_VAL : actionLevel - Ratings[range - 1].dBelow;
    if (range < (int)RATINGS) {
        *low = actionLevel - Ratings[range < 0 ? 0 : range].dBelow;
        return Ratings[range < 0 ? 0 : range].lpszWord;
    }
    *low = -HUGE_VAL;
    return RatingTooHighWord;
}
