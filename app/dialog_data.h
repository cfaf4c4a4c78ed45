/* A dialog's own data, handed to it by DialogBoxParam. A far pointer stands
 * for its target only while the message that carries it is handled, so the
 * dialog copies what WM_INITDIALOG brings into a block of global memory
 * whose handle its DWL_USER keeps until the dialog is destroyed. */
#pragma once

#include "win16/windows.h"

/* At WM_INITDIALOG: cb bytes from the far pointer lParam, or cb zeros when
 * it is 0. FALSE when memory ran out. */
BOOL KeepDialogData(HWND hDlg, LPARAM lParam, UINT cb);
/* The dialog's copy, NULL when it has none. */
void FAR* DialogData(HWND hDlg);
/* At WM_DESTROY. */
void FreeDialogData(HWND hDlg);
