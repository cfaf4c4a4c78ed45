#include "app/wizard_state.h"

#include <string.h>

NOISERECORD wizardNoise;

WizardState wizard = {-1, -1, 0, 0, 0, 0, METHOD_NONE, 85.0, {{0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, ""}, 0.0};

void InitWizardState(WizardState* state) {
    memset(state, 0, sizeof(*state));
    state->harshConditions = -1;
    state->repeatedShortNoise = -1;
    state->method = METHOD_NONE;
    state->actionLevel = 85.0;
}
