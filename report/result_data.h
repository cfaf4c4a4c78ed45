/* What the result step has to show and to report, gathered from the wizard's
 * record, the inputs of the last method step and the comparison it shows. */
#pragma once

#include <time.h>

#include "report/compare_dialog.h"
#include "report/report.h"

/* The bands of the last octave-band result. */
void GetResultBands(BANDPICTURE* bands);

/* The whole result at the moment when, with the comparison shown from
 * this result step (NULL: none); the details are left empty, for the
 * caller's. */
void GetResultReport(REPORTDATA* data, const struct tm* when, const SHOWNCOMPARISON* shown);
