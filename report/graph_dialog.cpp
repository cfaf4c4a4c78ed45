/* The pictures' windows. The picture takes the client area above a strip
 * that holds "&Chiudi" and "&?" at the right; every paint lays it out for
 * the size the window has now, so it stays crisp at any size. */
#include "report/graph_dialog.h"

#include "app/kalto.h"
#include "report/picture_gdi.h"
#include "report/report_ids.h"
#include "report/result_data.h"

/* Pixels around the buttons of the strip. */
#define STRIP_MARGIN 6
/* The smallest window, pixels: a picture still readable. */
#define MIN_GRAPH_CX 320
#define MIN_GRAPH_CY 240

/* What the open window shows: set before its DialogBox. */
static int graphKind;
static COMPAREPICTURE compareData;

void ChooseGraph(int kind, const COMPAREPICTURE* data) {
    graphKind = kind;
    if (data) compareData = *data;
}

void OpenBandGraph(HWND hOwner) {
    if (wizard.method != METHOD_OCTAVE_BAND) return;
    ChooseGraph(GRAPH_BANDS, NULL);
    DialogBox(hInst, "IDD_GRAFICO_BANDE", hOwner, GRAFICO_DLGPROC);
}

void OpenCompareGraph(HWND hOwner, const COMPAREPICTURE* data) {
    ChooseGraph(GRAPH_COMPARE, data);
    DialogBox(hInst, "IDD_GRAFICO_CONFRONTO", hOwner, GRAFICO_DLGPROC);
}

static int ButtonHeight(HWND hDlg) {
    RECT rc;

    GetWindowRect(GetDlgItem(hDlg, IDCANCEL), &rc);
    return rc.bottom - rc.top;
}

void GetPictureArea(HWND hDlg, RECT* lprc) {
    GetClientRect(hDlg, lprc);
    lprc->bottom -= ButtonHeight(hDlg) + 2 * STRIP_MARGIN;
    if (lprc->bottom < lprc->top) lprc->bottom = lprc->top;
}

/* "&?" at the right edge, "&Chiudi" left of it, both in the strip. */
static void PlaceButtons(HWND hDlg, int cx, int cy) {
    static const int order[] = {IDC_HELP, IDCANCEL};
    RECT rc;
    HWND hwnd;
    int i, x, w, h;

    x = cx - STRIP_MARGIN;
    for (i = 0; i < 2; i++) {
        hwnd = GetDlgItem(hDlg, order[i]);
        GetWindowRect(hwnd, &rc);
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
        x -= w;
        MoveWindow(hwnd, x, cy - STRIP_MARGIN - h, w, h, TRUE);
        x -= STRIP_MARGIN;
    }
}

BOOL LayoutGraph(HDC hdc, int cx, int cy, PICTURE* pic) {
    PICTMETRICS metrics;
    BANDPICTURE bands;

    GetPictureMetrics(hdc, &metrics);
    InitPicture(pic, cx, cy);
    if (graphKind == GRAPH_COMPARE) return LayoutComparePicture(&compareData, &metrics, pic);
    GetResultBands(&bands);
    return LayoutBandPicture(&bands, &metrics, pic);
}

static void PaintGraph(HWND hDlg) {
    PAINTSTRUCT ps;
    PICTURE pic;
    RECT rc;
    HDC hdc;

    hdc = BeginPaint(hDlg, &ps);
    GetPictureArea(hDlg, &rc);
    /* The picture's first item is its white background. */
    if (LayoutGraph(hdc, rc.right - rc.left, rc.bottom - rc.top, &pic)) DrawPicture(hdc, &pic, rc.left, rc.top);
    FreePicture(&pic);
    EndPaint(hDlg, &ps);
}

BOOL CALLBACK GRAFICO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT rc;

    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            GetClientRect(hDlg, &rc);
            PlaceButtons(hDlg, rc.right, rc.bottom);
            return TRUE;

        case WM_GETMINMAXINFO: {
            MINMAXINFO FAR* lpmmi = (MINMAXINFO FAR*)FarPtrTarget(lParam);
            lpmmi->ptMinTrackSize.x = MIN_GRAPH_CX;
            lpmmi->ptMinTrackSize.y = MIN_GRAPH_CY;
            return TRUE;
        }

        case WM_SIZE:
            PlaceButtons(hDlg, LOWORD(lParam), HIWORD(lParam));
            InvalidateRect(hDlg, NULL, TRUE);
            return TRUE;

        case WM_PAINT: PaintGraph(hDlg); return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP:
                    WinHelp(hDlg, HELP_FILE, HELP_CONTEXT,
                            graphKind == GRAPH_COMPARE ? COMPARE_GRAPH_HELP_CONTEXT : BAND_GRAPH_HELP_CONTEXT);
                    return TRUE;
            }
            break;
    }
    return FALSE;
}
