/* One noise against many protectors, and the order of the list. */
#include "calc/compare.h"

#include <math.h>
#include <stdlib.h>

BOOL NoiseFitsMethod(CalcMethod method, const NOISERECORD* noise) {
    int k;

    switch (method) {
        case METHOD_SNR: return noise->lceq != 0.0;
        case METHOD_SNR_CORRECTED:
        case METHOD_HML_CHECK: return noise->laeq != 0.0;
        case METHOD_HML: return noise->laeq != 0.0 && noise->lceq != 0.0;
        case METHOD_OCTAVE_BAND:
            for (k = 0; k < OCTAVE_BANDS; k++)
                if (noise->bands[k] == 0.0) return FALSE;
            return TRUE;
        default: return FALSE;
    }
}

BOOL ProtectorFitsMethod(CalcMethod method, const ProtectorRecord* p) {
    int k;

    switch (method) {
        case METHOD_SNR:
        case METHOD_SNR_CORRECTED: return p->SNR != 0.0;
        case METHOD_HML:
        case METHOD_HML_CHECK: return p->H != 0.0 && p->M != 0.0 && p->L != 0.0;
        case METHOD_OCTAVE_BAND:
            for (k = 0; k < PROTECTOR_BANDS; k++)
                if (p->bandAttenuation[k] == 0.0) return FALSE;
            return TRUE;
        default: return FALSE;
    }
}

void EvaluateProtector(CalcMethod method, const NOISERECORD* noise, const ProtectorRecord* p, double actionLevel,
                       int index, COMPARISONROW* row) {
    BOOL judged = TRUE;
    double level = 0.0;

    row->index = index;
    row->earLevel = 0.0;
    if (!ProtectorFitsMethod(method, p)) {
        row->status = CMP_MISSING_DATA;
        row->rating = CMP_MISSING_WORD;
        return;
    }
    switch (method) {
        case METHOD_SNR: level = SnrEarLevel(noise->lceq, p->SNR); break;
        case METHOD_SNR_CORRECTED: level = SnrCorrectedEarLevel(noise->laeq, p->SNR); break;
        case METHOD_HML: level = HmlEarLevel(noise->laeq, noise->lceq, p->H, p->M, p->L); break;
        case METHOD_HML_CHECK:
            judged = HmlCheckEarLevel(noise->laeq, p->H, p->M, p->L, noise->hmlClassL, &level);
            break;
        case METHOD_OCTAVE_BAND: judged = OctaveBandEarLevel(noise->bands, p->bandAttenuation, &level); break;
        default: judged = FALSE; break;
    }
    if (!judged) {
        row->status = CMP_NOT_EVALUABLE;
        row->rating = CMP_NOT_EVALUABLE_WORD;
        return;
    }
    row->status = CMP_RATED;
    row->earLevel = level;
    row->rating = RatingWord(level, actionLevel);
}

/* The place of a row's range in the order, best first: the ranges drawn by
 * the same comparisons as RatingWord's, so that a row's place and its word
 * never disagree. */
static int RankOf(const COMPARISONROW* row, double actionLevel) {
    double l = row->earLevel;

    if (row->status == CMP_MISSING_DATA) return 6;
    if (row->status == CMP_NOT_EVALUABLE) return 5;
    if (l > actionLevel) return 4;        /* insufficient */
    if (l > actionLevel - 5.0) return 1;  /* acceptable, just under the action level */
    if (l > actionLevel - 10.0) return 0; /* good */
    if (l > actionLevel - 15.0) return 2; /* acceptable, 10 to 15 dB under it */
    return 3;                             /* too high a protection */
}

static double SortActionLevel;

static int CompareRows(const void* a, const void* b) {
    const COMPARISONROW* x = (const COMPARISONROW*)a;
    const COMPARISONROW* y = (const COMPARISONROW*)b;
    int rx = RankOf(x, SortActionLevel), ry = RankOf(y, SortActionLevel);
    double dx, dy;

    if (rx != ry) return rx < ry ? -1 : 1;
    if (x->status == CMP_RATED) {
        dx = fabs(x->earLevel - (SortActionLevel - 7.5));
        dy = fabs(y->earLevel - (SortActionLevel - 7.5));
        if (dx != dy) return dx < dy ? -1 : 1;
    }
    return x->index < y->index ? -1 : x->index > y->index;
}

void SortComparison(COMPARISONROW* rows, int count, double actionLevel) {
    SortActionLevel = actionLevel;
    if (count > 1) qsort(rows, (size_t)count, sizeof(COMPARISONROW), CompareRows);
}
