/* The arithmetic of the method steps and of the result step: pure functions
 * of the values the steps have read, with no dialog and no state, so that
 * the dialog procedures call them and the tests check them alone. */
#pragma once

#include "app/wizard_state.h"
#include "calc/rating_word.h"
#include "calc/round_level.h"
#include "win16/windows.h"

/* The octave bands of the octave-band method: band k is centred on
 * 125 Hz * 2^k, k = 0..6 (125 Hz to 8 kHz). */
#define OCTAVE_BANDS 7

/* Room for the result text, terminator included. */
#define RESULT_TEXT_LEN 1024

/* RoundLevel (calc/round_level.h) is the rounding of levels to whole
 * decibels that every method applies: with t the level truncated toward
 * zero, t when x - 0.5 < t, else t + 1. Half up for levels of 0 and above
 * (84.5 gives 85), truncation toward zero for negative levels with a
 * fraction (-2.7 gives -2). */

/* Step 6: the SNR method, RoundLevel(LCeq - SNR). */
double SnrEarLevel(double lceq, double snr);

/* Step 7: the corrected SNR method, RoundLevel(LAeq - (SNR - 7)). */
double SnrCorrectedEarLevel(double laeq, double snr);

/* What the octave-band method makes of its energy total: a level, or why
 * it is none. */
#define OCTAVE_LEVEL 0
#define OCTAVE_TOO_HIGH 1 /* a band's power, or the sum, beyond the range of a double */
#define OCTAVE_TOO_LOW 2  /* every band's power 0: the sum has no logarithm */

/* OCTAVE_LEVEL for a finite total (OctaveBandTotal's value), else the
 * reason: minus infinity is too low, plus infinity (or no number) too high. */
int OctaveBandTotalKind(double total);

/* Step 8: the octave-band method over values already read and found
 * non-zero: RoundLevel(10 log10 of the sum over the bands of
 * 10^((noise + A-weighting - attenuation) / 10)). OCTAVE_LEVEL with the
 * level in *earLevel, or OctaveBandTotalKind's reason with *earLevel
 * untouched. */
int OctaveBandEarLevel(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS], double* earLevel);

/* The A-weighting of band k that step 8 adds to the noise, dB. */
double OctaveBandWeighting(int band);

/* Step 8 band by band, for the pictures and the report: the noise
 * A-weighted (noise + weighting) and the level under the protector
 * (noise + weighting - attenuation), dB(A), each as the step computes it. */
void OctaveBandLevels(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS],
                      double weighted[OCTAVE_BANDS], double underProtector[OCTAVE_BANDS]);

/* The energy sum of the levels under the protector before rounding:
 * 10 log10 of the sum of 10^(level / 10). Not finite where
 * OctaveBandEarLevel gives no level. */
double OctaveBandTotal(const double underProtector[OCTAVE_BANDS]);

/* Step 8 against many protectors: the band's power split in the noise's
 * part, 10^((noise + A-weighting) / 10), made once per noise, and the
 * protector's, 10^(-attenuation / 10), made once per protector. */
void OctaveBandNoisePowers(const double noise[OCTAVE_BANDS], double power[OCTAVE_BANDS]);
void OctaveBandAttenuationFactors(const double attenuation[OCTAVE_BANDS], double factor[OCTAVE_BANDS]);

/* OctaveBandEarLevel from those parts as well: the same result for every
 * value, the sum of their products standing for the powers where that
 * cannot move the rounded level (OctaveBandFactoredTotal), the exact
 * formula elsewhere. */
int OctaveBandEarLevelFactored(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS],
                               const double power[OCTAVE_BANDS], const double factor[OCTAVE_BANDS], double* earLevel);

/* 10 log10 of the sum of the products power * factor; FALSE where that
 * cannot stand for OctaveBandTotal: a part beyond the doubles' normal
 * range, a sum near either end of it, or a total within a hair of a
 * rounding boundary (a multiple of 0.5 dB), where the few units in the
 * last place between the two forms could land it on the other side. */
BOOL OctaveBandFactoredTotal(const double power[OCTAVE_BANDS], const double factor[OCTAVE_BANDS], double* total);

/* Step 10: the HML method. LAeq - RoundLevel(PNR), PNR from M and the slope
 * toward L (LCeq - LAeq above 2 dB) or toward H (2 dB or less). */
double HmlEarLevel(double laeq, double lceq, double h, double m, double l);

/* The HML check's fixed threshold, dB(A): not the action level. */
#define HML_CHECK_LIMIT 85.0

/* Step 9: the HML check against a fixed 85 dB(A). FALSE, with *earLevel
 * untouched, when the protection cannot be evaluated: for class HM, M
 * leaves more than 85 dB(A) and H 85 dB(A) or less. */
BOOL HmlCheckEarLevel(double laeq, double h, double m, double l, BOOL classL, double* earLevel);

/* The noise classes of the HML check, and the class a noise's levels make
 * by the definition its step's buttons state: L when LCeq - LAeq is more
 * than 5 dB, HM when it is 5 dB or less. NOISE_CLASS_UNKNOWN when either
 * level is missing (0): then only the user can say. */
#define NOISE_CLASS_UNKNOWN (-1)
#define NOISE_CLASS_HM 0
#define NOISE_CLASS_L 1
#define NOISE_CLASS_BREAK 5.0
int NoiseClassOfLevels(double laeq, double lceq);

/* Step 11: RatingWord (calc/rating_word.h), the word that rates a level at
 * the ear against the action level. */

/* The ranges of the rating from the top down, range 0 the insufficient
 * one: range i holds the levels above *low up to *high (included), with
 * -HUGE_VAL and HUGE_VAL at the open ends, and RatingWord gives them its
 * word, which is returned. */
#define RATING_RANGES RATINGS
LPCSTR RatingRange(int range, double actionLevel, double* low, double* high);

/* The range of the rating that holds the comparison's rank (0 the best
 * suited), and the level in the middle of the best suited range, from which
 * the comparison measures a level's distance within its rank. */
int RatingOfRank(int rank);
double RatingBestLevel(double actionLevel);

/* The method's name as the program writes it ("SNR", "Metodo HML", ...). */
LPCSTR MethodName(CalcMethod method);

/* Step 11: the whole result sentence, into a buffer of RESULT_TEXT_LEN. */
void BuildResultText(LPSTR buffer, double earLevel, double actionLevel);
