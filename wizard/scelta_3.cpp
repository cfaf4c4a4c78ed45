/* Step 3: the protector types that suit the answers, and the archive box. */
#include "app/kalto.h"
#include "wizard/wizard_ids.h"

BOOL CALLBACK SCELTA_3_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            /* The boxes only show the rule: they stay disabled. The archive
             * box is left unticked on every opening. */
            CheckDlgButton(hDlg, IDC_CUFFIE, wizard.harshConditions == 0);
            CheckDlgButton(hDlg, IDC_CUFFIE_IMBOTTITE, wizard.harshConditions != 0);
            CheckDlgButton(hDlg, IDC_INSERTI_ARCHETTO, wizard.harshConditions == 0);
            CheckDlgButton(hDlg, IDC_INSERTI_MONOUSO, wizard.repeatedShortNoise == 0);
            return TRUE;

        case WM_PAINT:
            PaintTiledBackground(hDlg);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_ANNULLA:
                    EndDialog(hDlg, 0);
                    return TRUE;

                case IDC_AVANTI:
                    /* The dialog stays readable until this procedure returns. */
                    EndDialog(hDlg, 1);
                    wizard.useArchive = (short)IsDlgButtonChecked(hDlg, IDC_USA_ARCHIVIO);
                    PostMessage(GetWindow(hDlg, GW_OWNER), WM_GOTOSTEP, wizard.useArchive ? 12 : 4, 0L);
                    return TRUE;

                case IDC_INDIETRO:
                    GoToStep(hDlg, 2);
                    return TRUE;

                case IDC_HELP:
                    WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, StepTable[3].dwHelpContext);
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
