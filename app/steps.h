/* The steps of the wizard, by the number that WM_GOTOSTEP carries, and the
 * step that carries out each calculation method. */
#pragma once

#include "app/wizard_state.h"

#define STEP_HARSH_CONDITIONS 1 /* question 1 */
#define STEP_SHORT_NOISES 2     /* question 2 */
#define STEP_PROTECTOR_TYPES 3
#define STEP_NOISE_DATA 4
#define STEP_METHOD_CHOICE 5
#define STEP_SNR 6
#define STEP_SNR_CORRECTED 7
#define STEP_OCTAVE_BAND 8
#define STEP_HML_CHECK 9
#define STEP_HML 10
#define STEP_RESULT 11
#define STEP_ARCHIVE 12

#define STEP_COUNT 12

/* The method step of a method code, 0 for a code that is no method. */
WORD MethodStep(CalcMethod method);
