/* What every step dialog shares: centring, the tiled background, and the
 * hand-over to the next step. */
#include "app/kalto.h"

void CenterWindow(HWND hwnd) {
    RECT rc;
    short w, h, x, y;

    GetWindowRect(hwnd, &rc);
    w = (short)(rc.right - rc.left);
    h = (short)(rc.bottom - rc.top);
    /* Whole screen, not the owner or a work area; the division truncates
     * toward zero, so a window 3 pixels wider than the screen goes to -1. */
    x = (short)((short)(GetSystemMetrics(SM_CXSCREEN) - w) / 2);
    y = (short)((short)(GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    MoveWindow(hwnd, x, y, w, h, TRUE);
}

void PaintTiledBackground(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc, hdcMem;
    HBITMAP hbm, hbmOld;
    BITMAP bm;
    int x, y;

    hbm = LoadBitmap((HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE), "VARNEL_BMP");
    hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    if (hbm) {
        hdcMem = CreateCompatibleDC(hdc);
        hbmOld = SelectObject(hdcMem, hbm);
        GetObject(hbm, sizeof(BITMAP), &bm);
        /* Column by column from the left, each from the top; the last ones
         * are cut by the client edge. */
        for (x = 0; x < rc.right; x += bm.bmWidth)
            for (y = 0; y < rc.bottom; y += bm.bmHeight)
                BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0, SRCCOPY);
        SelectObject(hdcMem, hbmOld);
        DeleteDC(hdcMem);
    }
    EndPaint(hwnd, &ps);
    if (hbm) DeleteObject(hbm);
}

void GoToStep(HWND hDlg, WORD step) {
    EndDialog(hDlg, 1);
    PostMessage(GetWindow(hDlg, GW_OWNER), WM_GOTOSTEP, step, 0L);
}

BOOL StepDefault(HWND hDlg, UINT message, WPARAM wParam, WORD step) {
    switch (message) {
        case WM_PAINT: PaintTiledBackground(hDlg); return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_ANNULLA: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, StepTable[step].dwHelpContext); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
