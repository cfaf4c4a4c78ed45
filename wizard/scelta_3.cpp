/* Step 3: the protector types that suit the answers, and the archive box. */
#include "app/kalto.h"
#include "wizard/protector_types.h"
#include "wizard/wizard_ids.h"

BOOL CALLBACK SCELTA_3_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    int i;

    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            /* The boxes only show the rule: they stay disabled. The archive
             * box is left unticked on every opening. */
            for (i = 0; i < PROTECTOR_TYPES; i++)
                CheckDlgButton(hDlg, ProtectorTypes[i].idCheck,
                               ProtectorTypeSuits(i, wizard.harshConditions, wizard.repeatedShortNoise));
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    /* The dialog stays readable until this procedure returns. */
                    EndDialog(hDlg, 1);
                    wizard.useArchive = (short)IsDlgButtonChecked(hDlg, IDC_USA_ARCHIVIO);
                    PostMessage(GetWindow(hDlg, GW_OWNER), WM_GOTOSTEP, wizard.useArchive ? 12 : 4, 0L);
                    return TRUE;

                case IDC_INDIETRO: GoToStep(hDlg, STEP_SHORT_NOISES); return TRUE;
            }
            break;
    }
    return StepDefault(hDlg, message, wParam, STEP_PROTECTOR_TYPES);
}
