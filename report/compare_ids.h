/* The comparison of the archive against one noise: its dialog's controls,
 * its command in the result step's system menu and its help topic. */
#pragma once

#define IDC_COMPARE_LIST 4200
#define IDC_COMPARE_COPY 4201
#define IDC_COMPARE_SUMMARY 4202
/* 4203 is "&Grafico" (report/report_ids.h). */
#define IDC_COMPARE_SAVE 4204

/* A program's own system-menu command: below 0xF000, the low four bits free. */
#define IDM_COMPARE 0x0100

#define COMPARE_HELP_CONTEXT 0xC030
