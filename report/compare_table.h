/* A comparison as a table for a spreadsheet: a line that says
 * what it measures, the heading, then a row a protector (its name, its
 * level at the ear, its rating as kalto-calc writes it), each cell through
 * FormatTableCell. "&Copia" puts it on the clipboard; SaveComparisonCsv
 * writes it as kalto-calc's Italian CSV. */
#pragma once

#include <stddef.h>

#include "app/kalto.h"
#include "app/wizard_state.h"
#include "report/compare_dialog.h"

/* What the levels are measured against: the method, the values of the
 * noise it takes, the action level, as one sentence. lpszOut has room for
 * COMPARE_SUMMARY_LEN. */
#define COMPARE_SUMMARY_LEN (10 * LEVEL_TEXT_LEN + 128)
void BuildComparisonSummary(LPSTR lpszOut, CalcMethod method, const NOISERECORD* noise, double actionLevel);

/* The table of comparison in Windows-1252, its cells between chSeparator,
 * its lines ended by lpszLineEnd, its levels with lpszDecimal for the
 * point. Written into lpszOut as snprintf writes (room for cbOut characters
 * with the terminator; NULL with 0 to measure); returns the whole length.
 * The first line is the summary of the wizard's method, noise and level. */
size_t BuildComparisonTable(const SHOWNCOMPARISON* comparison, LPSTR lpszOut, size_t cbOut, char chSeparator,
                            LPCSTR lpszDecimal, LPCSTR lpszLineEnd);

/* Writes comparison to lpszPath as kalto-calc writes a CSV for an Italian
 * spreadsheet: UTF-8 behind its byte-order mark, semicolons, decimal
 * commas. The whole file or none (WriteReportFile): 0, ENOENT when it has
 * no rows (none was worked out), ENOMEM, or the errno of the write, whose
 * words ReportErrorText gives. */
int SaveComparisonCsv(LPCSTR lpszPath, const SHOWNCOMPARISON* comparison);
