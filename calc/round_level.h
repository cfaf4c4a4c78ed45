/* The rounding of levels to whole decibels, inline: kalto-calc rounds
 * tens of millions of levels, and a call for each costs more than the
 * rounding itself. */
#pragma once

#include <math.h>

/* t is x truncated toward zero; the result is t when x - 0.5 < t, else
 * t + 1. The truncation is done in double, not in a short, so that a level
 * beyond 32767 dB (fields take seven digits, and the methods' differences
 * and PNR go further) does not wrap round.
 *
 * The test x - 0.5 < t is made as x - t < 0.5: the same comparison, but the
 * fraction x - t is always exact, while x - 0.5 is rounded once doubles have
 * no room left for a half (2^52 and beyond, where 2^52 + 2 would give
 * 2^52 + 3). Below that both forms agree for every value.
 *
 * The result is t + 0.0 so that a negative level that rounds to zero gives
 * 0, not -0, as the whole number of decibels it is (it is shown " 0.0"). */
inline double RoundLevel(double x) {
    double t;

    t = trunc(x);
    if (x - t < 0.5) return t + 0.0;
    return t + 1.0;
}
