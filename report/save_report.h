/* "Salva &rapporto...": the result written to an HTML file that the user
 * names, proposed in the documents folder with the date and time. */
#pragma once

#include "win16/windows.h"

/* Opens the report's dialog over the result step hOwner. */
void OpenReportDialog(HWND hOwner);

BOOL CALLBACK RAPPORTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
