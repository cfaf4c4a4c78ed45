/* The archive dialog (step 12). */
#pragma once

#include "app/wizard_state.h"
#include "win16/windows.h"

/* The form into a record the caller has cleared; TRUE when it is complete:
 * every value present (not 0) and a name. */
BOOL ReadProtectorForm(HWND hDlg, ProtectorRecord* lpRecord);

/* The step itself. */
BOOL CALLBACK SELECT_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
