/* The pictures' windows: the octave bands of the last octave-band result,
 * and the comparison of the archive. Both can be sized; the picture is laid
 * out anew for the size the window has. */
#pragma once

#include "report/picture.h"

/* "&Grafico per bande...": the bands of the result shown by hOwner. */
void OpenBandGraph(HWND hOwner);
/* "&Grafico" of the comparison: its rows, as data names them. */
void OpenCompareGraph(HWND hOwner, const COMPAREPICTURE* data);

BOOL CALLBACK GRAFICO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
