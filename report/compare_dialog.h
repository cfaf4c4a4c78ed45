/* "C&onfronta con l'archivio...": every protector of the archive against the
 * noise that the last method step read, by the same method and action
 * level, the best suited first. A feature of the result step's system menu. */
#pragma once

#include "app/kalto.h"
#include "calc/compare.h"

/* A comparison as its dialog worked it out: the archive as read when the
 * dialog opened, and its rows in order (NULL, count 0: none). The result
 * step keeps the one last shown from it, for its report. */
typedef struct tagSHOWNCOMPARISON {
    int count;
    int capacity;
    ProtectorRecord* records;
    COMPARISONROW* rows;
    char path[DATA_PATH_LEN];
} SHOWNCOMPARISON;

/* Frees what it holds and leaves it empty. */
void ForgetComparison(SHOWNCOMPARISON* comparison);

/* Adds the command to the system menu of the result step hDlg, after a
 * separator; greyed while the archive is empty. */
void AddCompareCommand(HWND hDlg);
/* Greys or enables the command as the archive is now (WM_INITMENUPOPUP). */
void UpdateCompareCommand(HWND hDlg);
/* Opens the comparison over hDlg. The one in *shown (NULL: none kept) is
 * forgotten first; once the dialog closes, *shown holds the new one. */
void OpenComparison(HWND hDlg, SHOWNCOMPARISON* shown);

/* The comparison that the dialog hDlg shows; NULL before it has one. */
const SHOWNCOMPARISON* DialogComparison(HWND hDlg);

BOOL CALLBACK CONFRONTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
