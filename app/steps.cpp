/* Which step carries out which method: step 5 goes there, the result step
 * goes back there. */
#include "app/steps.h"

static const WORD MethodSteps[] = {
    0,
    STEP_SNR_CORRECTED, /* METHOD_SNR_CORRECTED */
    STEP_SNR,           /* METHOD_SNR */
    STEP_HML_CHECK,     /* METHOD_HML_CHECK */
    STEP_HML,           /* METHOD_HML */
    STEP_OCTAVE_BAND,   /* METHOD_OCTAVE_BAND */
};

WORD MethodStep(CalcMethod method) {
    if (method < METHOD_SNR_CORRECTED || method > METHOD_OCTAVE_BAND) return 0;
    return MethodSteps[method];
}
