/* The pictures' windows. The picture takes the client area above a strip
 * that holds "&Chiudi" and "&?" at the right; every paint lays it out for
 * the size the window has now, so it stays crisp at any size. */
#include "report/graph_dialog.h"

#include <string.h>

#include "app/dialog_data.h"
#include "app/kalto.h"
#include "report/picture_gdi.h"
#include "report/report_ids.h"
#include "report/result_data.h"

/* Pixels around the buttons of the strip. */
#define STRIP_MARGIN 6
/* The smallest window, pixels: a picture still readable. */
#define MIN_GRAPH_CX 320
#define MIN_GRAPH_CY 240

void OpenBandGraph(HWND hOwner) {
    GRAPHDATA data;

    // Only the octave-band method has bands to draw; for the others no window opens.
    if (wizard.method != METHOD_OCTAVE_BAND) return;
    memset(&data, 0, sizeof(data));
    data.kind = GRAPH_BANDS;
    GetResultBands(&data.bands);
    // data can live on the stack because DialogBoxParam returns only after the window has closed.
    DialogBoxParam(hInst, "IDD_GRAFICO_BANDE", hOwner, GRAFICO_DLGPROC, FarPtr(&data));
}

void OpenCompareGraph(HWND hOwner, const COMPAREPICTURE* compare) {
    GRAPHDATA data;

    memset(&data, 0, sizeof(data));
    data.kind = GRAPH_COMPARE;
    // Copies the structure but not what it points to: rows, scaleRows and context stay the
    // caller's and must last until the window closes.
    data.compare = *compare;
    DialogBoxParam(hInst, "IDD_GRAFICO_CONFRONTO", hOwner, GRAFICO_DLGPROC, FarPtr(&data));
}

const GRAPHDATA* GraphData(HWND hDlg) { return (const GRAPHDATA*)DialogData(hDlg); }

static int ButtonHeight(HWND hDlg) {
    RECT rc;

    GetWindowRect(GetDlgItem(hDlg, IDCANCEL), &rc);
    return rc.bottom - rc.top;
}

// Must agree with PlaceButtons on the height of the strip. With a button 24 pixels high the strip
// takes 24 + 2 * 6 = 36, so a client area 240 high leaves 204 for the picture. A window lower than
// the strip gives an empty area, not a negative height.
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

    // Works from right to left. With cx 400, a help button 30 wide and a close button 80 wide, the
    // first lands at 394 - 30 = 364 and the second at 364 - 6 - 80 = 278.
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

BOOL LayoutGraph(HDC hdc, int cx, int cy, const GRAPHDATA* data, PICTURE* pic) {
    PICTMETRICS metrics;

    GetPictureMetrics(hdc, &metrics);
    // Comes before the test of data, so that the caller can pass pic to FreePicture whatever is
    // returned. InitPicture frees nothing: pic must not hold items yet.
    InitPicture(pic, cx, cy);
    if (!data) return FALSE;
    if (data->kind == GRAPH_COMPARE) return LayoutComparePicture(&data->compare, &metrics, pic);
    return LayoutBandPicture(&data->bands, &metrics, pic);
}

static void PaintGraph(HWND hDlg) {
    PAINTSTRUCT ps;
    PICTURE pic;
    RECT rc;
    HDC hdc;

    hdc = BeginPaint(hDlg, &ps);
    GetPictureArea(hDlg, &rc);
    /* The picture's first item is its white background. */
    if (LayoutGraph(hdc, rc.right - rc.left, rc.bottom - rc.top, GraphData(hDlg), &pic))
        DrawPicture(hdc, &pic, rc.left, rc.top);
    // Runs whether or not the layout succeeded, as does EndPaint: without it the window would stay
    // in its painting state.
    FreePicture(&pic);
    EndPaint(hDlg, &ps);
}

BOOL CALLBACK GRAFICO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT rc;

    switch (message) {
        case WM_INITDIALOG:
            if (!KeepDialogData(hDlg, lParam, sizeof(GRAPHDATA))) {
                EndDialog(hDlg, 0);
                return TRUE;
            }
            CenterWindow(hDlg);
            GetClientRect(hDlg, &rc);
            PlaceButtons(hDlg, rc.right, rc.bottom);
            return TRUE;

        case WM_GETMINMAXINFO: {
            // Windows sends this message before WM_INITDIALOG too, when the window has no data
            // yet, so nothing here may use GraphData. The sizes are those of the whole window,
            // frame included.
            MINMAXINFO FAR* lpmmi = (MINMAXINFO FAR*)FarPtrTarget(lParam);
            lpmmi->ptMinTrackSize.x = MIN_GRAPH_CX;
            lpmmi->ptMinTrackSize.y = MIN_GRAPH_CY;
            return TRUE;
        }

        case WM_SIZE:
            PlaceButtons(hDlg, LOWORD(lParam), HIWORD(lParam));
            // The whole client area goes, not just the part uncovered, since a new size moves
            // everything in the picture.
            InvalidateRect(hDlg, NULL, TRUE);
            return TRUE;

        case WM_PAINT: PaintGraph(hDlg); return TRUE;

        // The data go only now, when the window no longer paints or asks for help; FALSE leaves
        // the message to the default handling.
        case WM_DESTROY: FreeDialogData(hDlg); return FALSE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP:
                    WinHelp(
                        hDlg, HELP_FILE, HELP_CONTEXT,
                        GraphData(hDlg)->kind == GRAPH_COMPARE ? COMPARE_GRAPH_HELP_CONTEXT : BAND_GRAPH_HELP_CONTEXT);
                    return TRUE;
            }
            break;
    }
    return FALSE;
}
