/*
 * The handle in DWL_USER links the three functions: one stores it, one turns it back into an
 * address, and the last clears it, so later calls find no data.
 */
#include "app/dialog_data.h"

#include <string.h>

/* The block stays locked while the dialog lives: its address is the copy. */
BOOL KeepDialogData(HWND hDlg, LPARAM lParam, UINT cb) {
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, cb);
    void FAR* lpData;

    if (!hData) return FALSE;
    lpData = GlobalLock(hData);
    if (lParam)
        memcpy(lpData, FarPtrTarget(lParam), cb);
    else
        memset(lpData, 0, cb);
    SetWindowLong(hDlg, DWL_USER, (LONG)hData);
    return TRUE;
}

void FAR* DialogData(HWND hDlg) {
    HGLOBAL hData = (HGLOBAL)GetWindowLong(hDlg, DWL_USER);
    void FAR* lpData;

    if (!hData) return NULL;
    // Locks only to learn the address; the unlock restores the count that KeepDialogData left.
    lpData = GlobalLock(hData);
    GlobalUnlock(hData);
    return lpData;
}

void FreeDialogData(HWND hDlg) {
    HGLOBAL hData = (HGLOBAL)GetWindowLong(hDlg, DWL_USER);

    if (!hData) return;
    GlobalUnlock(hData);
    GlobalFree(hData);
    SetWindowLong(hDlg, DWL_USER, 0L);
}
