/* The record through which the steps of the wizard hand answers, choices and
 * results to each other. It exists once per process and is never saved as a
 * whole. */
#pragma once

#include "win16/windows.h"

typedef short CalcMethod;
#define METHOD_NONE (-1)
#define METHOD_SNR_CORRECTED 1
#define METHOD_SNR 2
#define METHOD_HML_CHECK 3
#define METHOD_HML 4
#define METHOD_OCTAVE_BAND 5

#define PROTECTOR_BANDS 7
/* The eleven values of a protector, in the order of the archive's keys. */
#define PROTECTOR_VALUES 11
#define PROTECTOR_NAME_LEN 64

typedef struct tagProtectorRecord {
    double bandAttenuation[PROTECTOR_BANDS]; /* 125 Hz * 2^k, k = 0..6 */
    double H;
    double M;
    double L;
    double SNR;
    char name[PROTECTOR_NAME_LEN + 1];
} ProtectorRecord;

typedef struct tagWizardState {
    short harshConditions;    /* -1 unanswered, 0 "No", 1 "Si" */
    short repeatedShortNoise; /* coded as above */
    short haveLAeq;
    short haveLCeq;
    short haveOctaveBands;
    short useArchive;
    CalcMethod method;
    double actionLevel; /* dB(A) */
    ProtectorRecord selectedProtector;
    double earLevel; /* dB(A) at the worker's ear */
} WizardState;

extern WizardState wizard;

/* Value k of a protector, k in the order of the archive's keys: the bands
 * 0 to 6, then H, M, L and SNR. */
double GetProtectorValue(const ProtectorRecord* lpRecord, int k);
void SetProtectorValue(ProtectorRecord* lpRecord, int k, double value);

/* Ours, beside the record: the noise that the last method step read, for
 * the comparison of the whole archive against it. Only what that method
 * asks for is set, the rest is 0. */
typedef struct tagNOISERECORD {
    double laeq;                   /* dB(A) */
    double lceq;                   /* dB(C) */
    double bands[PROTECTOR_BANDS]; /* dB, 125 Hz to 8 kHz */
    BOOL hmlClassL;                /* the HML check's class of noise: L, else HM */
} NOISERECORD;

extern NOISERECORD wizardNoise;

/* Ours too: the protector's values that the last method step read from its
 * fields, typed or filled from the archive, for the report; the rest 0. The
 * name is the archive's when the step was filled from it, else empty. */
extern ProtectorRecord wizardProtectorRead;

/* The record as it is at process start. */
void InitWizardState(WizardState* state);
