/* The options dialog: the action level against which the result is rated,
 * and whether it becomes the default of later starts. */
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"
#include "archive/archive.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

typedef struct tagLEVELBUTTON {
    int idButton;
    double level;
} LEVELBUTTON;

static const LEVELBUTTON LevelButtons[] = {{IDC_LACT_80, 80.0}, {IDC_LACT_85, 85.0}, {IDC_LACT_90, 90.0}};
#define LEVEL_BUTTONS (sizeof(LevelButtons) / sizeof(LevelButtons[0]))

/* The level already holds for this run; the box says that only the default
 * of later starts was lost, and where. */
static void StoreDefaultLevel(HWND hDlg) {
    char szLevel[8];
    char szPath[DATA_PATH_LEN];
    char szWhat[160];
    char szText[WRITE_FAILURE_LEN];

    snprintf(szLevel, sizeof(szLevel), "%d", (int)wizard.actionLevel);
    memset(szPath, 0, sizeof(szPath));
    BuildDataFilePath((HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE), szPath);
    if (WriteActionLevel(wizard.actionLevel, szPath)) return;
    snprintf(szWhat, sizeof(szWhat),
             "Il livello d'azione di %s dB(A) vale per questa sessione, ma non è stato memorizzato come "_cp
             "predefinito per le prossime."_cp,
             szLevel);
    FormatWriteFailure(szText, sizeof(szText), szWhat, szPath);
    MessageBox(hDlg, szText, "Opzioni", MB_OK | MB_ICONEXCLAMATION);
}

/* The three levels are one group whose tab stop is the checked button (the
 * first when none is): Tab reaches the group there, and the arrows move
 * and check within it, as in any dialog with a group of radio buttons. */
static void MoveLevelTabStop(HWND hDlg) {
    unsigned i, stop = 0;
    HWND hButton;
    LONG style;

    for (i = 0; i < LEVEL_BUTTONS; i++)
        if (IsDlgButtonChecked(hDlg, LevelButtons[i].idButton)) {
            stop = i;
            break;
        }
    for (i = 0; i < LEVEL_BUTTONS; i++) {
        hButton = GetDlgItem(hDlg, LevelButtons[i].idButton);
        style = GetWindowLong(hButton, GWL_STYLE);
        SetWindowLong(hButton, GWL_STYLE, i == stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

static BOOL IsLevelButton(WPARAM id) {
    unsigned i;

    for (i = 0; i < LEVEL_BUTTONS; i++)
        if ((WPARAM)LevelButtons[i].idButton == id) return TRUE;
    return FALSE;
}

BOOL CALLBACK OPTIONSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    unsigned i;

    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            /* A level that is none of the three (a stored 87) checks none. */
            for (i = 0; i < LEVEL_BUTTONS; i++)
                if (wizard.actionLevel == LevelButtons[i].level) {
                    CheckDlgButton(hDlg, LevelButtons[i].idButton, 1);
                    break;
                }
            MoveLevelTabStop(hDlg);
            /* The group now comes first in the tab order, but the dialog
             * still opens on the box, as it always has: Shift+Tab (or Tab
             * round the buttons) reaches the level. */
            SetFocus(GetDlgItem(hDlg, IDC_PREDEFINITO));
            return FALSE;

        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    for (i = 0; i < LEVEL_BUTTONS; i++)
                        if (IsDlgButtonChecked(hDlg, LevelButtons[i].idButton)) {
                            wizard.actionLevel = LevelButtons[i].level;
                            break;
                        }
                    if (IsDlgButtonChecked(hDlg, IDC_PREDEFINITO)) StoreDefaultLevel(hDlg);
                    EndDialog(hDlg, 1);
                    return TRUE;

                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_OPZIONI); return TRUE;
            }
            if (IsLevelButton(wParam) && HIWORD(lParam) == BN_CLICKED) {
                MoveLevelTabStop(hDlg);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
