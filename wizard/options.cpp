/* The options dialog: the action level against which the result is rated,
 * and whether it becomes the default of later starts. */
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"
#include "wizard/wizard_ids.h"

typedef struct tagLEVELBUTTON {
    int idButton;
    double level;
} LEVELBUTTON;

static const LEVELBUTTON LevelButtons[] = {{IDC_LACT_80, 80.0}, {IDC_LACT_85, 85.0}, {IDC_LACT_90, 90.0}};
#define LEVEL_BUTTONS (sizeof(LevelButtons) / sizeof(LevelButtons[0]))

static void StoreDefaultLevel(HWND hDlg) {
    char szLevel[8];
    char szPath[DATA_PATH_LEN];

    snprintf(szLevel, sizeof(szLevel), "%d", (int)wizard.actionLevel);
    memset(szPath, 0, sizeof(szPath));
    BuildDataFilePath((HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE), szPath);
    WritePrivateProfileString("SETTINGS", "Lact", szLevel, szPath);
}

BOOL CALLBACK OPTIONSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    unsigned i;

    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            /* A level that is none of the three (a stored 87) checks none. */
            for (i = 0; i < LEVEL_BUTTONS; i++)
                if (wizard.actionLevel == LevelButtons[i].level) {
                    CheckDlgButton(hDlg, LevelButtons[i].idButton, 1);
                    break;
                }
            return TRUE;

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
            return FALSE;
    }
    return FALSE;
}
