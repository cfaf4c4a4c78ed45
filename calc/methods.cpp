/* The level at the ear by each of the five methods, from values already
 * read from the fields (the steps test them for zero before calling). */
#include <math.h>

#include "calc/calc.h"

/* The correction of the corrected SNR method, dB. */
#define SNR_CORRECTION 7.0

/* The A-weighting at the octave centres 125 Hz to 8 kHz, dB (IEC 61672-1,
 * to one decimal). */
static const double AWeighting[OCTAVE_BANDS] = {-16.1, -8.6, -3.2, 0.0, +1.2, +1.0, -1.1};

double SnrEarLevel(double lceq, double snr) { return RoundLevel(lceq - snr); }

double SnrCorrectedEarLevel(double laeq, double snr) { return RoundLevel(laeq - (snr - SNR_CORRECTION)); }

/* Band by band the noise is A-weighted and the attenuation taken off, in
 * that order (noise + weighting, then - attenuation); the bands are added
 * on an energy basis in band order. None of the two ends is a level to
 * rate, so the step is told why and *earLevel is left as it was. */
int OctaveBandEarLevel(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS], double* earLevel) {
    double weighted[OCTAVE_BANDS], under[OCTAVE_BANDS], total;
    int kind;

    OctaveBandLevels(noise, attenuation, weighted, under);
    total = OctaveBandTotal(under);
    kind = OctaveBandTotalKind(total);
    if (kind == OCTAVE_LEVEL) *earLevel = RoundLevel(total);
    return kind;
}

/* A band level beyond about 3082 dB has a power beyond the range of a
 * double, and a few large ones can overflow the sum: either is infinite,
 * and so is its logarithm. Bands so quiet (below about -3240 dB) that
 * every power is 0 leave a logarithm of minus infinity: not a level that
 * is too high, but a total too low to be one. */
int OctaveBandTotalKind(double total) {
    if (isfinite(total)) return OCTAVE_LEVEL;
    if (total < 0.0) return OCTAVE_TOO_LOW;
    return OCTAVE_TOO_HIGH;
}

double OctaveBandWeighting(int band) { return band >= 0 && band < OCTAVE_BANDS ? AWeighting[band] : 0.0; }

void OctaveBandLevels(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS],
                      double weighted[OCTAVE_BANDS], double underProtector[OCTAVE_BANDS]) {
    int k;

    for (k = 0; k < OCTAVE_BANDS; k++) {
        weighted[k] = noise[k] + AWeighting[k];
        underProtector[k] = weighted[k] - attenuation[k];
    }
}

double OctaveBandTotal(const double underProtector[OCTAVE_BANDS]) {
    double sum;
    int k;

    sum = 0.0;
    for (k = 0; k < OCTAVE_BANDS; k++) sum = sum + pow(10.0, underProtector[k] / 10.0);
    return 10.0 * log10(sum);
}

/* PNR starts from M at LCeq - LAeq = 2 dB and moves toward L above it,
 * toward H at 2 dB and below. Only PNR is rounded: the level keeps the
 * fraction of LAeq. */
double HmlEarLevel(double laeq, double lceq, double h, double m, double l) {
    double d, pnr;

    d = lceq - laeq;
    if (d > 2.0)
        pnr = m - ((m - l) / 8.0) * (d - 2.0);
    else
        pnr = m - ((h - m) / 4.0) * (d - 2.0);
    return laeq - RoundLevel(pnr);
}

/* Class L: LAeq - L. Class HM: LAeq - M when that is within the limit,
 * else LAeq - H when that is still beyond it; in between (M above the
 * limit, H at or below it) the protection cannot be judged this way. */
BOOL HmlCheckEarLevel(double laeq, double h, double m, double l, BOOL classL, double* earLevel) {
    double c;

    if (classL) {
        *earLevel = RoundLevel(laeq - l);
        return TRUE;
    }
    c = RoundLevel(laeq - m);
    if (c <= HML_CHECK_LIMIT) {
        *earLevel = c;
        return TRUE;
    }
    c = RoundLevel(laeq - h);
    if (c > HML_CHECK_LIMIT) {
        *earLevel = c;
        return TRUE;
    }
    return FALSE;
}

void OctaveBandNoisePowers(const double noise[OCTAVE_BANDS], double power[OCTAVE_BANDS]) {
    int k;

    for (k = 0; k < OCTAVE_BANDS; k++) power[k] = pow(10.0, (noise[k] + AWeighting[k]) / 10.0);
}

void OctaveBandAttenuationFactors(const double attenuation[OCTAVE_BANDS], double factor[OCTAVE_BANDS]) {
    int k;

    for (k = 0; k < OCTAVE_BANDS; k++) factor[k] = pow(10.0, -attenuation[k] / 10.0);
}

/* The two forms differ by a few units in the last place of each power,
 * under 1e-12 dB even at levels of thousands of decibels; the hair is a
 * million times that, and a total so near a boundary so rare that the
 * exact formula for it costs nothing overall. Parts and sums kept within
 * 1e-280 to 1e280 leave no band whose product could underflow into
 * subnormals and still matter to the sum, nor overflow. */
#define FACTORED_HAIR 1e-6
#define FACTORED_SMALLEST 1e-280
#define FACTORED_LARGEST 1e280

BOOL OctaveBandFactoredTotal(const double power[OCTAVE_BANDS], const double factor[OCTAVE_BANDS], double* total) {
    double sum, t, halves;
    int k;

    sum = 0.0;
    for (k = 0; k < OCTAVE_BANDS; k++) {
        if (!(power[k] >= FACTORED_SMALLEST && power[k] <= FACTORED_LARGEST && factor[k] >= FACTORED_SMALLEST &&
              factor[k] <= FACTORED_LARGEST))
            return FALSE;
        sum = sum + power[k] * factor[k];
    }
    if (!(sum >= FACTORED_SMALLEST && sum <= FACTORED_LARGEST)) return FALSE;
    t = 10.0 * log10(sum);
    halves = 2.0 * t;
    if (fabs(halves - nearbyint(halves)) < 2.0 * FACTORED_HAIR) return FALSE;
    *total = t;
    return TRUE;
}

int OctaveBandEarLevelFactored(const double noise[OCTAVE_BANDS], const double attenuation[OCTAVE_BANDS],
                               const double power[OCTAVE_BANDS], const double factor[OCTAVE_BANDS], double* earLevel) {
    double total;

    if (!OctaveBandFactoredTotal(power, factor, &total)) return OctaveBandEarLevel(noise, attenuation, earLevel);
    *earLevel = RoundLevel(total);
    return OCTAVE_LEVEL;
}
