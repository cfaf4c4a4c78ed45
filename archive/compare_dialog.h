/* "C&onfronta con l'archivio...": every protector of the archive against the
 * noise that the last method step read, by the same method and action
 * level, the best suited first. A feature of the result step's system menu. */
#pragma once

#include "win16/windows.h"

/* Adds the command to the system menu of the result step hDlg, after a
 * separator; greyed while the archive is empty. */
void AddCompareCommand(HWND hDlg);
/* Greys or enables the command as the archive is now (WM_INITMENUPOPUP). */
void UpdateCompareCommand(HWND hDlg);
/* Opens the comparison over hDlg. */
void OpenComparison(HWND hDlg);

BOOL CALLBACK CONFRONTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
