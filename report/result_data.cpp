#include "report/result_data.h"

#include <stdio.h>
#include <string.h>

#include "archive/compare_dialog.h"
#include "report/report_details.h"

void GetResultBands(BANDPICTURE* bands) {
    int k;

    for (k = 0; k < OCTAVE_BANDS; k++) {
        bands->noise[k] = wizardNoise.bands[k];
        bands->attenuation[k] = wizardProtectorRead.bandAttenuation[k];
    }
    bands->earLevel = wizard.earLevel;
    bands->actionLevel = wizard.actionLevel;
}

void GetResultReport(REPORTDATA* data, const struct tm* when) {
    memset(data, 0, sizeof(*data));
    /* As dates and times are written in Italy: 30/12/2026 07:06. */
    snprintf(data->when, sizeof(data->when), "%02u/%02u/%04u %02u:%02u", (unsigned)when->tm_mday % 100u,
             (unsigned)(when->tm_mon + 1) % 100u, (unsigned)(when->tm_year + 1900) % 10000u,
             (unsigned)when->tm_hour % 100u, (unsigned)when->tm_min % 100u);
    data->harshConditions = wizard.harshConditions;
    data->repeatedShortNoise = wizard.repeatedShortNoise;
    data->method = wizard.method;
    data->noise = wizardNoise;
    data->protector = wizardProtectorRead;
    data->earLevel = wizard.earLevel;
    data->actionLevel = wizard.actionLevel;
    GetShownComparison(&data->compareCount, &data->compareRows, &data->compareProtectors);
    data->details = reportDetails;
}
