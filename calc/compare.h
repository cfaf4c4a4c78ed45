/* The protectors of the archive against one noise: each evaluated by the
 * method whose step read the noise, with the same arithmetic, and the list
 * ordered from the best suited. The comparison dialog and kalto-calc both
 * stand on these functions. */
#pragma once

#include "app/wizard_state.h"
#include "calc/calc.h"

#define CMP_RATED 0
#define CMP_NOT_EVALUABLE 1 /* the method cannot judge this protector (the HML check's case) */
#define CMP_MISSING_DATA 2  /* a value the method needs is 0 */

#define CMP_MISSING_WORD "dati insufficienti"
#define CMP_NOT_EVALUABLE_WORD "non valutabile"

typedef struct tagCOMPARISONROW {
    int index;       /* the protector's place in the list that was evaluated */
    int status;      /* CMP_RATED, CMP_NOT_EVALUABLE or CMP_MISSING_DATA */
    double earLevel; /* dB(A), for CMP_RATED */
    LPCSTR rating;   /* RatingWord's word, or one of the two above */
} COMPARISONROW;

/* TRUE when the noise holds every value the method needs (none of them 0). */
BOOL NoiseFitsMethod(CalcMethod method, const NOISERECORD* noise);

/* TRUE when the protector holds every value the method needs: a value of 0
 * is missing, as the method steps take it. */
BOOL ProtectorFitsMethod(CalcMethod method, const ProtectorRecord* protector);

/* The row of one protector, numbered index. The noise must fit the method. */
void EvaluateProtector(CalcMethod method, const NOISERECORD* noise, const ProtectorRecord* protector,
                       double actionLevel, int index, COMPARISONROW* row);

/* Orders the rows from the best suited: good, then acceptable just under the
 * action level, acceptable 10 to 15 dB under it, too high a protection,
 * insufficient; within each by the distance of the level from the action
 * level - 7.5 dB, then in the order they were evaluated; then the rows the
 * method cannot judge, and last those that lack data. */
void SortComparison(COMPARISONROW* rows, int count, double actionLevel);
