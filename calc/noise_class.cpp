/* The noise class that a noise's two equivalent levels make. */
#include "calc/calc.h"

/* Levels come with a decimal or two, and their difference in doubles may
 * land a hair above the break (32.2 - 27.2): a difference that reads
 * 5.0 is class HM, as the user reading the two levels would take it. */
#define CLASS_TOLERANCE 1e-9

int NoiseClassOfLevels(double laeq, double lceq) {
    if (laeq == 0.0 || lceq == 0.0) return NOISE_CLASS_UNKNOWN;
    return lceq - laeq > NOISE_CLASS_BREAK + CLASS_TOLERANCE ? NOISE_CLASS_L : NOISE_CLASS_HM;
}
