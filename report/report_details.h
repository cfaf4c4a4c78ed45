/* What the report says of the assessment that the program can't know (the
 * company, the work place, the assessor, notes): asked for before each
 * report and kept in the data file for the next. */
#pragma once

#include "archive/data_file_keys.h"
#include "report/report.h"

/* One of them: its field in the dialog, its key in the data file, its
 * label in the report, where it lies in REPORTDETAILS. */
typedef struct tagDETAILFIELD {
    int idEdit;
    LPCSTR lpszKey;
    LPCSTR lpszLabel;
    size_t offset;
    int cbText;
} DETAILFIELD;

#define DETAIL_FIELDS 4
extern const DETAILFIELD DetailFields[DETAIL_FIELDS];

/* A field's text within the details. */
LPSTR DetailText(REPORTDETAILS* details, const DETAILFIELD* field);
LPCSTR DetailTextOf(const REPORTDETAILS* details, const DETAILFIELD* field);

/* The details as the last report left them in the data file ("" each one
 * that is not there). */
void LoadReportDetails(LPCSTR lpszPath, REPORTDETAILS* details);
/* Keeps those that changed, in one replacement of the file; TRUE when there
 * was nothing to change or the file holds them now. */
BOOL StoreReportDetails(LPCSTR lpszPath, const REPORTDETAILS* details);

/* The details given, as a table at the top of the report. */
void AppendReportDetails(REPORTTEXT* out, const REPORTDETAILS* details);

/* The details' dialog over hOwner, filled in with those of the last report:
 * TRUE when the user went on with OK, details then holding what the fields
 * held. */
BOOL AskReportDetails(HWND hOwner, REPORTDETAILS* details);

BOOL CALLBACK DATIRAPPORTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
