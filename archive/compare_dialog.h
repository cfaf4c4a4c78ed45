/* "C&onfronta con l'archivio...": every protector of the archive against the
 * noise that the last method step read, by the same method and action
 * level, the best suited first. A feature of the result step's system menu. */
#pragma once

#include "calc/compare.h"

/* Adds the command to the system menu of the result step hDlg, after a
 * separator; greyed while the archive is empty. */
void AddCompareCommand(HWND hDlg);
/* Greys or enables the command as the archive is now (WM_INITMENUPOPUP). */
void UpdateCompareCommand(HWND hDlg);
/* Opens the comparison over hDlg. */
void OpenComparison(HWND hDlg);

/* The comparison last shown, kept after its dialog closes until the next one
 * or until ForgetComparison: no rows (count 0) when there is none. */
void GetShownComparison(int* lpCount, const COMPARISONROW** lplpRows, const ProtectorRecord** lplpRecords);
void ForgetComparison(void);

BOOL CALLBACK CONFRONTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
