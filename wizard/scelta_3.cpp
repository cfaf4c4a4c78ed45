/* Step 3: the protector types that suit the answers, and the archive box. */
#include "app/kalto.h"
#include "calc/protector_types.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

/* The box of each protector type, in the order of ProtectorTypeNames. */
static const int typeChecks[PROTECTOR_TYPES] = {IDC_CUFFIE, IDC_CUFFIE_IMBOTTITE, IDC_INSERTI_ARCHETTO,
                                                IDC_INSERTI_MONOUSO};

BOOL CALLBACK SCELTA_3_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    int i;

    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            /* The boxes only show the rule: they stay disabled. The archive
             * box is left unticked on every opening. */
            for (i = 0; i < PROTECTOR_TYPES; i++)
                CheckDlgButton(hDlg, typeChecks[i],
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
