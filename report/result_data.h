/* What the result step has to show and to report, gathered from the wizard's
 * record, the inputs of the last method step and the comparison shown. */
#pragma once

#include <time.h>

#include "report/report.h"

/* The bands of the last octave-band result. */
void GetResultBands(BANDPICTURE* bands);

/* The whole result at the moment when, with the comparison when one was
 * shown from this result step. */
void GetResultReport(REPORTDATA* data, const struct tm* when);
