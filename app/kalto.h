/* Kalto's application shell: the main window, the step dispatcher and what
 * every step dialog shares. */
#pragma once

#include "app/step_ids.h"
#include "app/steps.h"
#include "app/wizard_state.h"
#include "win16/windows.h"

/* Posted to the main window with the number of the step to show next. */
#define WM_GOTOSTEP (WM_USER + 114)

#define HELP_FILE "kalto.hlp"
#define KALTO_VERSION "1.0"
#define DATA_PATH_LEN 256
/* The file the layer reads and writes for the data file: where the user may
 * not write beside the program, their own copy, whose path may be longer. */
#define DATA_IN_USE_LEN 512

/* Room for FormatLevel's text of any double, terminator included: a level
 * the program computes takes far fewer, but a buffer of this size never
 * overflows. */
#define LEVEL_TEXT_LEN 320

extern HINSTANCE hInst;

LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void BuildDataFilePath(HINSTANCE hInstance, LPSTR lpszPath);
short RunStep(HWND hwndMain, WORD step);
void CenterWindow(HWND hwnd);
void PaintTiledBackground(HWND hwnd);

/* A level or an attenuation as the program shows it, "%4.1f" with a tie in
 * the second decimal going away from zero (12.25 gives 12.3), into a
 * buffer of LEVEL_TEXT_LEN. */
void FormatLevel(LPSTR buffer, double value);
/* 1 when the first 7 characters of a numeric field hold only digits, "."
 * and blanks; 0 when it is empty (silently) or at the first other character
 * (with a message, the field cut before it, the focus and caret there).
 * Called while its own message is up, it does nothing and gives 0. */
WORD CheckNumericField(HWND hwndEdit);
/* A field counts by its first 7 characters, read into a buffer of 8. */
#define FIELD_TEXT_LEN 8
/* Its test of a text alone: the place of the first character among the
 * first 7 that is not a digit, "." or a blank, or -1 when there is none. */
int FirstRefusedCharacter(LPCSTR lpszText);
/* A field's value as the steps read it: atof of its first 7 characters. */
double ReadLevelField(HWND hDlg, int id);
/* The same of a text, as a field holding it would give it. */
double LevelFieldValue(LPCSTR lpszText);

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
