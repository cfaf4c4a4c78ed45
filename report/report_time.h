/* The moment a report is of, as its pages write it. */
#pragma once

#include <time.h>

#include "win16/windows.h"

/* Room for the text, terminator included. */
#define REPORT_TIME_LEN 20

/* As dates and times are written in Italy: "30/12/2026 07:06". */
void FormatReportTime(LPSTR buffer, const struct tm* when);
