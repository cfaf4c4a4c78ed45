/* The pictures' windows: the octave bands of the last octave-band result,
 * and the comparison of the archive. Both can be sized; the picture is laid
 * out anew for the size the window has. */
#pragma once

#include "report/picture.h"

/* "&Grafico per bande...": the bands of the result shown by hOwner. */
void OpenBandGraph(HWND hOwner);
/* "&Grafico" of the comparison: its rows, as data names them. */
void OpenCompareGraph(HWND hOwner, const COMPAREPICTURE* data);

#define GRAPH_BANDS 0
#define GRAPH_COMPARE 1

/* What a window of GRAFICO_DLGPROC shows, handed to it by DialogBoxParam:
 * the bands of a result, or a comparison. */
typedef struct tagGRAPHDATA {
    int kind;               /* GRAPH_BANDS or GRAPH_COMPARE */
    BANDPICTURE bands;      /* GRAPH_BANDS */
    COMPAREPICTURE compare; /* GRAPH_COMPARE */
} GRAPHDATA;

/* What the window hDlg shows. */
const GRAPHDATA* GraphData(HWND hDlg);

/* The picture's part of the client area of the window hDlg. */
void GetPictureArea(HWND hDlg, RECT* lprc);
/* The picture of data, laid out for cx by cy in the font selected into hdc. */
BOOL LayoutGraph(HDC hdc, int cx, int cy, const GRAPHDATA* data, PICTURE* pic);

BOOL CALLBACK GRAFICO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
