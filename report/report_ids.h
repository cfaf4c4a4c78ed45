/* The pictures' windows and the report's dialog: their controls, their
 * commands in the result step's system menu and their help topics. */
#pragma once

/* Programs' own system-menu commands: below 0xF000, the low four bits free. */
#define IDM_BAND_GRAPH 0x0110
#define IDM_SAVE_REPORT 0x0120

/* "&Grafico" in the comparison dialog. */
#define IDC_COMPARE_GRAPH 4203

/* The fields of the dialog before it: company, work place or job, assessor,
 * notes. */
#define IDC_DETAIL_COMPANY 4310
#define IDC_DETAIL_WORKPLACE 4311
#define IDC_DETAIL_ASSESSOR 4312
#define IDC_DETAIL_NOTES 4313

#define BAND_GRAPH_HELP_CONTEXT 0xC031
#define COMPARE_GRAPH_HELP_CONTEXT 0xC032
#define REPORT_HELP_CONTEXT 0xC033
#define REPORT_DETAILS_HELP_CONTEXT 0xC034
