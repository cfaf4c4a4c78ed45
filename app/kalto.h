/* Kalto's application shell: the main window, the step dispatcher and what
 * every step dialog shares. */
#pragma once

#include "app/wizard_state.h"
#include "win16/windows.h"

/* Posted to the main window with the number of the step to show next. */
#define WM_GOTOSTEP (WM_USER + 114)

#define STEP_COUNT 12

/* The common buttons of every step dialog. */
#define IDC_ANNULLA 2
#define IDC_AVANTI 3
#define IDC_INDIETRO 4
#define IDC_HELP 1025

#define HELP_FILE "kalto.hlp"
#define DATA_PATH_LEN 256

extern HINSTANCE hInst;

LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void BuildDataFilePath(HINSTANCE hInstance, LPSTR lpszPath);
short RunStep(HWND hwndMain, WORD step);
void CenterWindow(HWND hwnd);
void PaintTiledBackground(HWND hwnd);

/* Leaving a step: the dialog ends first, then the next step is posted to its
 * owner, so step dialogs never nest. */
void GoToStep(HWND hDlg, WORD step);
/* What every step dialog does alike: the tiled background, "Annulla" (also
 * Esc and Close) and "?". A step procedure passes what it leaves here. */
BOOL StepDefault(HWND hDlg, UINT message, WPARAM wParam, WORD step);

typedef struct tagSTEPROW {
    LPCSTR lpszTemplate;
    DLGPROC lpfnDlgProc;
    DWORD dwHelpContext;
} STEPROW;

extern const STEPROW StepTable[STEP_COUNT + 1];

BOOL CALLBACK SCELTA_1_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_2_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_3_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_4_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCELTA_5_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK OPTIONSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
