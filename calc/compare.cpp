/* One noise against many protectors, and the order of the list. */
#include "calc/compare.h"

#include <math.h>
#include <stdlib.h>

#include "app/kalto.h"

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

/* The values of a protector a method reads (GetProtectorValue's k, in the
 * order of its step's fields), and their number. */
static const int SnrValues[] = {PROTECTOR_BANDS + 3};
static const int HmlValues[] = {PROTECTOR_BANDS, PROTECTOR_BANDS + 1, PROTECTOR_BANDS + 2};
static const int BandValues[] = {0, 1, 2, 3, 4, 5, 6};

static int MethodValues(CalcMethod method, const int** values) {
    switch (method) {
        case METHOD_SNR:
        case METHOD_SNR_CORRECTED: *values = SnrValues; return 1;
        case METHOD_HML:
        case METHOD_HML_CHECK: *values = HmlValues; return 3;
        case METHOD_OCTAVE_BAND: *values = BandValues; return PROTECTOR_BANDS;
        default: *values = NULL; return 0;
    }
}

BOOL ProtectorFitsMethod(CalcMethod method, const ProtectorRecord* p) {
    const int* values;
    int n = MethodValues(method, &values), i;

    for (i = 0; i < n; i++)
        if (GetProtectorValue(p, values[i]) == 0.0) return FALSE;
    return n > 0;
}

BOOL ProtectorValuesValid(CalcMethod method, const ProtectorRecord* p) {
    char szText[LEVEL_TEXT_LEN];
    const int* values;
    int n = MethodValues(method, &values), i;

    for (i = 0; i < n; i++) {
        FormatLevel(szText, GetProtectorValue(p, values[i]));
        if (FirstRefusedCharacter(szText) >= 0) return FALSE;
    }
    return TRUE;
}

/* The words of the rows without a level, by their status. */
static const LPCSTR StatusWords[] = {NULL, CMP_NOT_EVALUABLE_WORD, CMP_MISSING_WORD, CMP_INVALID_WORD,
                                     CMP_TOO_LOW_WORD};

int ProtectorValuesStatus(CalcMethod method, const ProtectorRecord* p) {
    if (!ProtectorValuesValid(method, p)) return CMP_INVALID_DATA;
    if (!ProtectorFitsMethod(method, p)) return CMP_MISSING_DATA;
    return CMP_RATED;
}

void PrepareNoise(const NOISERECORD* noise, NOISEPARTS* parts) {
    OctaveBandNoisePowers(noise->bands, parts->bandPower);
}

/* Each value a method of the run reads is shown and tested once, however
 * many of them read it, and the methods' verdicts are made from those, in
 * ProtectorValuesStatus's order: the characters before the zeros. */
void PrepareProtector(const ProtectorRecord* p, unsigned methods, PROTECTORPARTS* parts) {
    char szText[LEVEL_TEXT_LEN];
    BOOL needed[PROTECTOR_BANDS + 4] = {FALSE}, valid[PROTECTOR_BANDS + 4], zero[PROTECTOR_BANDS + 4];
    const int* values;
    int m, k, n, i, status;

    for (m = 0; m < CMP_METHODS; m++) {
        parts->status[m] = CMP_NOT_EVALUABLE;
        if (!(methods & CMP_METHOD_BIT(m))) continue;
        n = MethodValues((CalcMethod)m, &values);
        for (i = 0; i < n; i++) needed[values[i]] = TRUE;
    }
    for (k = 0; k < PROTECTOR_BANDS + 4; k++) {
        if (!needed[k]) continue;
        FormatLevel(szText, GetProtectorValue(p, k));
        valid[k] = FirstRefusedCharacter(szText) < 0;
        zero[k] = GetProtectorValue(p, k) == 0.0;
    }
    for (m = 0; m < CMP_METHODS; m++) {
        if (!(methods & CMP_METHOD_BIT(m))) continue;
        n = MethodValues((CalcMethod)m, &values);
        status = n > 0 ? CMP_RATED : CMP_MISSING_DATA;
        for (i = 0; i < n; i++)
            if (!valid[values[i]]) status = CMP_INVALID_DATA;
        for (i = 0; i < n && status == CMP_RATED; i++)
            if (zero[values[i]]) status = CMP_MISSING_DATA;
        parts->status[m] = status;
    }
    if (methods & CMP_METHOD_BIT(METHOD_OCTAVE_BAND))
        OctaveBandAttenuationFactors(p->bandAttenuation, parts->bandFactor);
}

/* The row once the protector's values are known to be usable or not; the
 * octave band through the parts when there are any (kalto-calc's many
 * rows), else by the formula itself (a dialog's single list). */
static void FinishRow(CalcMethod method, const NOISERECORD* noise, const NOISEPARTS* noiseParts,
                      const ProtectorRecord* p, const PROTECTORPARTS* protectorParts, int status, double actionLevel,
                      int index, COMPARISONROW* row) {
    double level = 0.0;
    int kind;

    if (status == CMP_RATED) {
        switch (method) {
            case METHOD_SNR: level = SnrEarLevel(noise->lceq, p->SNR); break;
            case METHOD_SNR_CORRECTED: level = SnrCorrectedEarLevel(noise->laeq, p->SNR); break;
            case METHOD_HML: level = HmlEarLevel(noise->laeq, noise->lceq, p->H, p->M, p->L); break;
            case METHOD_HML_CHECK:
                if (!HmlCheckEarLevel(noise->laeq, p->H, p->M, p->L, noise->hmlClassL, &level))
                    status = CMP_NOT_EVALUABLE;
                break;
            case METHOD_OCTAVE_BAND:
                if (noiseParts)
                    kind = OctaveBandEarLevelFactored(noise->bands, p->bandAttenuation, noiseParts->bandPower,
                                                      protectorParts->bandFactor, &level);
                else
                    kind = OctaveBandEarLevel(noise->bands, p->bandAttenuation, &level);
                if (kind == OCTAVE_TOO_LOW)
                    status = CMP_TOO_LOW;
                else if (kind != OCTAVE_LEVEL)
                    status = CMP_NOT_EVALUABLE;
                break;
            default: status = CMP_NOT_EVALUABLE; break;
        }
    }
    row->index = index;
    row->status = status;
    row->earLevel = status == CMP_RATED ? level : 0.0;
    row->rating = status == CMP_RATED ? RatingWord(level, actionLevel) : StatusWords[status];
}

void EvaluateProtector(CalcMethod method, const NOISERECORD* noise, const ProtectorRecord* p, double actionLevel,
                       int index, COMPARISONROW* row) {
    FinishRow(method, noise, NULL, p, NULL, ProtectorValuesStatus(method, p), actionLevel, index, row);
}

/* A code that is no method has no values to read: missing data, as
 * ProtectorValuesStatus finds it. */
void EvaluatePrepared(CalcMethod method, const NOISERECORD* noise, const NOISEPARTS* noiseParts,
                      const ProtectorRecord* p, const PROTECTORPARTS* protectorParts, double actionLevel, int index,
                      COMPARISONROW* row) {
    int status = method >= 0 && method < CMP_METHODS ? protectorParts->status[method] : CMP_MISSING_DATA;

    FinishRow(method, noise, noiseParts, p, protectorParts, status, actionLevel, index, row);
}

/* The place of a row's range in the order, best first: the rating's own
 * ranges and ranks, so that a row's place and its word never disagree. */
int ComparisonRank(const COMPARISONROW* row, double actionLevel) {
    switch (row->status) {
        case CMP_NOT_EVALUABLE: return 5;
        case CMP_TOO_LOW: return 6;
        case CMP_INVALID_DATA: return 7;
        case CMP_MISSING_DATA: return 8;
    }
    return Ratings[RatingOf(row->earLevel, actionLevel)].rank;
}

static const int RankStatus[COMPARISON_RANKS - COMPARISON_RATED_RANKS] = {CMP_NOT_EVALUABLE, CMP_TOO_LOW,
                                                                          CMP_INVALID_DATA, CMP_MISSING_DATA};

LPCSTR ComparisonRankWord(int rank, double actionLevel) {
    (void)actionLevel;
    if (rank < COMPARISON_RATED_RANKS) return Ratings[RatingOfRank(rank)].lpszWord;
    return StatusWords[RankStatus[rank - COMPARISON_RATED_RANKS]];
}

BOOL ComparisonRowSuits(const COMPARISONROW* row, double actionLevel) {
    return ComparisonRank(row, actionLevel) < COMPARISON_SUITED_RANKS;
}

/* qsort's comparison has no argument of ours: the action level is handed
 * over here, one for each thread, since kalto-calc sorts on several at once. */
static thread_local double SortActionLevel;

COMPARISONKEY ComparisonSortKey(const COMPARISONROW* row, double actionLevel) {
    COMPARISONKEY key;

    key.rank = ComparisonRank(row, actionLevel);
    key.distance = row->status == CMP_RATED ? fabs(row->earLevel - RatingBestLevel(actionLevel)) : 0.0;
    return key;
}

static int CompareRows(const void* a, const void* b) {
    const COMPARISONROW* x = (const COMPARISONROW*)a;
    const COMPARISONROW* y = (const COMPARISONROW*)b;
    COMPARISONKEY kx = ComparisonSortKey(x, SortActionLevel), ky = ComparisonSortKey(y, SortActionLevel);

    if (ComparisonKeyBefore(&kx, &ky)) return -1;
    if (ComparisonKeyBefore(&ky, &kx)) return 1;
    return x->index < y->index ? -1 : x->index > y->index;
}

void SortComparison(COMPARISONROW* rows, int count, double actionLevel) {
    SortActionLevel = actionLevel;
    if (count > 1) qsort(rows, (size_t)count, sizeof(COMPARISONROW), CompareRows);
}
