/*
 * Holds the wizard's shared globals and lets callers reach a protector's eleven values by number,
 * whether they lie in the band array or in fields of their own.
 */
#include "app/wizard_state.h"

#include <stddef.h>
#include <string.h>

NOISERECORD wizardNoise;
ProtectorRecord wizardProtectorRead;

// Must match what InitWizardState sets, so a changed default belongs in both.
WizardState wizard = {-1, -1, 0, 0, 0, 0, METHOD_NONE, 85.0, {{0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, ""}, 0.0};

void InitWizardState(WizardState* state) {
    memset(state, 0, sizeof(*state));
    state->harshConditions = -1;
    state->repeatedShortNoise = -1;
    state->method = METHOD_NONE;
    state->actionLevel = 85.0;
}

/* The four values after the bands, by their place in the record. */
static const size_t valueOffsets[PROTECTOR_VALUES - PROTECTOR_BANDS] = {
    offsetof(ProtectorRecord, H), offsetof(ProtectorRecord, M), offsetof(ProtectorRecord, L),
    offsetof(ProtectorRecord, SNR)};

// k must lie in 0 to 10: 7 gives offset entry 0, H, and 10 gives entry 3, SNR.
double GetProtectorValue(const ProtectorRecord* lpRecord, int k) {
    if (k < PROTECTOR_BANDS) return lpRecord->bandAttenuation[k];
    return *(const double*)((const char*)lpRecord + valueOffsets[k - PROTECTOR_BANDS]);
}

void SetProtectorValue(ProtectorRecord* lpRecord, int k, double value) {
    if (k < PROTECTOR_BANDS)
        lpRecord->bandAttenuation[k] = value;
    else
        *(double*)((char*)lpRecord + valueOffsets[k - PROTECTOR_BANDS]) = value;
}
