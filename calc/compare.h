/* The protectors of the archive against one noise: each evaluated by the
 * method whose step read the noise, with the same arithmetic, and the list
 * ordered from the best suited. The comparison dialog and kalto-calc both
 * stand on these functions. */
#pragma once

#include "app/wizard_state.h"
#include "calc/calc.h"

#define CMP_RATED 0
#define CMP_NOT_EVALUABLE 1 /* the method cannot judge this protector (the HML check's case, a band overflowing) */
#define CMP_MISSING_DATA 2  /* a value the method needs is 0 */
#define CMP_INVALID_DATA 3  /* a value the method needs shows as a text its step's field refuses */
#define CMP_TOO_LOW 4       /* the octave-band total is too low to be a level */

#define CMP_MISSING_WORD "dati insufficienti"
#define CMP_NOT_EVALUABLE_WORD "non valutabile"
#define CMP_INVALID_WORD "dati non validi"
#define CMP_TOO_LOW_WORD "totale troppo basso"

typedef struct tagCOMPARISONROW {
    int index;       /* the protector's place in the list that was evaluated */
    int status;      /* one of CMP_RATED ... CMP_TOO_LOW */
    double earLevel; /* dB(A), for CMP_RATED */
    LPCSTR rating;   /* RatingWord's word, or one of the four above */
} COMPARISONROW;

/* TRUE when the noise holds every value the method needs (none of them 0). */
BOOL NoiseFitsMethod(CalcMethod method, const NOISERECORD* noise);

/* TRUE when the protector holds every value the method needs: a value of 0
 * is missing, as the method steps take it. */
BOOL ProtectorFitsMethod(CalcMethod method, const ProtectorRecord* protector);

/* TRUE when every value the method needs, shown as its step fills the
 * field from the archive ("%4.1f"), passes the fields' own character test
 * (FirstRefusedCharacter): a negative value, or one whose text is "inf",
 * is one the step refuses at "Avanti", and so does the comparison. */
BOOL ProtectorValuesValid(CalcMethod method, const ProtectorRecord* protector);

/* The row of one protector, numbered index. The noise must fit the method.
 * The protector is taken as its step takes it: its texts are checked
 * before its values are tested for 0, so a protector with both faults is
 * CMP_INVALID_DATA. */
void EvaluateProtector(CalcMethod method, const NOISERECORD* noise, const ProtectorRecord* protector,
                       double actionLevel, int index, COMPARISONROW* row);

/* What EvaluateProtector finds in a protector's values before any noise:
 * CMP_INVALID_DATA, CMP_MISSING_DATA (in that order), or CMP_RATED when the
 * method may take them. */
int ProtectorValuesStatus(CalcMethod method, const ProtectorRecord* protector);

/* A noise and a protector made ready for many rows: what each row would
 * otherwise work out again. */
typedef struct tagNOISEPARTS {
    double bandPower[OCTAVE_BANDS]; /* OctaveBandNoisePowers */
} NOISEPARTS;

#define CMP_METHODS (METHOD_OCTAVE_BAND + 1) /* by the method's code */
typedef struct tagPROTECTORPARTS {
    int status[CMP_METHODS];         /* ProtectorValuesStatus of each method */
    double bandFactor[OCTAVE_BANDS]; /* OctaveBandAttenuationFactors */
} PROTECTORPARTS;

/* A protector is prepared for the methods of a run alone, a bit each
 * (CMP_METHOD_BIT of the code, CMP_ALL_METHODS for every one): the others'
 * parts are left unmade, and a row by one of them is not to be asked for. */
#define CMP_METHOD_BIT(method) (1u << (method))
#define CMP_ALL_METHODS ((1u << CMP_METHODS) - 1u)
void PrepareNoise(const NOISERECORD* noise, NOISEPARTS* parts);
void PrepareProtector(const ProtectorRecord* protector, unsigned methods, PROTECTORPARTS* parts);

/* EvaluateProtector from the parts made by the two above: the same row. */
void EvaluatePrepared(CalcMethod method, const NOISERECORD* noise, const NOISEPARTS* noiseParts,
                      const ProtectorRecord* protector, const PROTECTORPARTS* protectorParts, double actionLevel,
                      int index, COMPARISONROW* row);

/* Orders the rows from the best suited: good, then acceptable just under the
 * action level, acceptable 10 to 15 dB under it, too high a protection,
 * insufficient; within each by the distance of the level from the middle
 * of the good range (RatingBestLevel), then in the order they were evaluated. Then the rows
 * without a level: those the method cannot judge, those whose total is too
 * low, those with invalid data and last those that lack data (the order in
 * which the step would stop them, the characters before the zeros). */
void SortComparison(COMPARISONROW* rows, int count, double actionLevel);

/* What SortComparison orders a row by, but for its place in the list: a
 * stable sort of the rows, in the order they were evaluated (the archive's),
 * by this key gives SortComparison's order exactly. The rank, then for a
 * rated row the distance of its level from the action level - 7.5 dB; rows
 * of an equal key keep the archive's order. Levels are whole decibels, so a
 * list of thousands of rows has a few dozen keys. */
typedef struct tagCOMPARISONKEY {
    double distance; /* 0 for a row without a level */
    int rank;        /* ComparisonRank */
} COMPARISONKEY;
COMPARISONKEY ComparisonSortKey(const COMPARISONROW* row, double actionLevel);
/* TRUE when a row of key a goes before one of key b whatever their places. */
static inline BOOL ComparisonKeyBefore(const COMPARISONKEY* a, const COMPARISONKEY* b) {
    return a->rank < b->rank || (a->rank == b->rank && a->distance < b->distance);
}

/* The place of a row's group in that order, 0 the best: COMPARISON_RANKS
 * of them, the rated ones first (good, acceptable just under the action
 * level, acceptable 10 to 15 dB under it, too high, insufficient), then
 * the rows without a level in the order above. */
#define COMPARISON_RANKS 9
#define COMPARISON_RATED_RANKS RATINGS
int ComparisonRank(const COMPARISONROW* row, double actionLevel);

/* The word every row of a rank shows. */
LPCSTR ComparisonRankWord(int rank, double actionLevel);

/* TRUE when the row's protection is one the rating accepts, the first
 * COMPARISON_SUITED_RANKS: good or acceptable, neither too high nor
 * insufficient nor without a level. The first row of a list that does is
 * its best suited protector. */
#define COMPARISON_SUITED_RANKS 3
BOOL ComparisonRowSuits(const COMPARISONROW* row, double actionLevel);
