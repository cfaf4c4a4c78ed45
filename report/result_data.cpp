/*
 * Copies the wizard's global state into the structures that the pictures and reports are built
 * from, so that those need not read the globals.
 */
#include "report/result_data.h"

#include <string.h>

#include "report/report_time.h"

void GetResultBands(BANDPICTURE* bands) {
    int k;

    for (k = 0; k < OCTAVE_BANDS; k++) {
        bands->noise[k] = wizardNoise.bands[k];
        bands->attenuation[k] = wizardProtectorRead.bandAttenuation[k];
    }
    bands->earLevel = wizard.earLevel;
    bands->actionLevel = wizard.actionLevel;
}

void GetResultReport(REPORTDATA* data, const struct tm* when, const SHOWNCOMPARISON* shown) {
    // Clearing first leaves the details empty and the comparison count at zero.
    memset(data, 0, sizeof(*data));
    FormatReportTime(data->when, when);
    data->harshConditions = wizard.harshConditions;
    data->repeatedShortNoise = wizard.repeatedShortNoise;
    data->method = wizard.method;
    data->noise = wizardNoise;
    data->protector = wizardProtectorRead;
    data->earLevel = wizard.earLevel;
    data->actionLevel = wizard.actionLevel;
    // Rows and records are borrowed, not copied: they have to outlive data.
    if (shown && shown->rows) {
        data->compareCount = shown->count;
        data->compareRows = shown->rows;
        data->compareProtectors = shown->records;
    }
}
