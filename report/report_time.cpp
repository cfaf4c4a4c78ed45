/*
 * Turns a broken-down time into the date and time text that a report carries.
 */
#include "report/report_time.h"

#include <stdio.h>

void FormatReportTime(LPSTR buffer, const struct tm* when) {
    // The remainders hold the text to 16 characters, within REPORT_TIME_LEN.
    snprintf(buffer, REPORT_TIME_LEN, "%02u/%02u/%04u %02u:%02u", (unsigned)when->tm_mday % 100u,
             (unsigned)(when->tm_mon + 1) % 100u, (unsigned)(when->tm_year + 1900) % 10000u,
             (unsigned)when->tm_hour % 100u, (unsigned)when->tm_min % 100u);
}
