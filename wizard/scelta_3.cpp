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

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    /* The dialog stays readable until this procedure returns. */
                    EndDialog(hDlg, 1);
                    wizard.useArchive = (short)IsDlgButtonChecked(hDlg, IDC_USA_ARCHIVIO);
                    PostMessage(GetWindow(hDlg, GW_OWNER), WM_GOTOSTEP, wizard.useArchive ? 12 : 4, 0L);
                    return TRUE;

                case IDC_INDIETRO: GoToStep(hDlg, 2); return TRUE;
            }
            break;
    }
    return StepDefault(hDlg, message, wParam, 3);
}
