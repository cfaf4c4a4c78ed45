/* Step 4: which information about the noise is at hand. */
#include "app/kalto.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

/* The three flags are written together, from the boxes as shown. */
static void StoreNoiseData(HWND hDlg) {
    wizard.haveLAeq = (short)IsDlgButtonChecked(hDlg, IDC_LAEQ);
    wizard.haveLCeq = (short)IsDlgButtonChecked(hDlg, IDC_LCEQ);
    wizard.haveOctaveBands = (short)IsDlgButtonChecked(hDlg, IDC_OTTAVA);
}

// The wizard flags fill the boxes on opening and are written back on either way out, so the
// answers survive moving between steps.
BOOL CALLBACK SCELTA_4_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            // This box stays hidden, and its state is neither stored nor counted towards enabling
            // Avanti.
            ShowWindow(GetDlgItem(hDlg, IDC_TERZI_OTTAVA), SW_HIDE);
            CheckDlgButton(hDlg, IDC_LAEQ, wizard.haveLAeq);
            CheckDlgButton(hDlg, IDC_LCEQ, wizard.haveLCeq);
            CheckDlgButton(hDlg, IDC_OTTAVA, wizard.haveOctaveBands);
            // Setting checks from code sends no click, so the button needs its first state here:
            // flags 0, 1, 0 sum to 1 and enable it.
            EnableWindow(GetDlgItem(hDlg, IDC_AVANTI), wizard.haveLAeq + wizard.haveLCeq + wizard.haveOctaveBands != 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    // Store before moving on: step 5 enables its methods from these flags.
                    StoreNoiseData(hDlg);
                    GoToStep(hDlg, STEP_METHOD_CHOICE);
                    return TRUE;

                case IDC_INDIETRO:
                    StoreNoiseData(hDlg);
                    // Step 3 set useArchive when it chose the way forward, so this retraces that
                    // route.
                    GoToStep(hDlg, wizard.useArchive ? STEP_ARCHIVE : STEP_PROTECTOR_TYPES);
                    return TRUE;

                case IDC_OTTAVA:
                case IDC_LCEQ:
                case IDC_LAEQ:
                case IDC_TERZI_OTTAVA:
                    // Test the live boxes, since the flags keep their old values until the step is
                    // left.
                    EnableWindow(GetDlgItem(hDlg, IDC_AVANTI), IsDlgButtonChecked(hDlg, IDC_LAEQ) ||
                                                                   IsDlgButtonChecked(hDlg, IDC_LCEQ) ||
                                                                   IsDlgButtonChecked(hDlg, IDC_OTTAVA));
                    return TRUE;
            }
            break;
    }
    return StepDefault(hDlg, message, wParam, STEP_NOISE_DATA);
}
