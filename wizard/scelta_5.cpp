/* Step 5: the methods that the noise data allow, and the choice of one. */
#include "app/kalto.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

typedef struct tagMETHODBUTTON {
    int idButton;
    CalcMethod method;
} METHODBUTTON;

/* In the order the buttons are tested: the first checked one is the choice. */
static const METHODBUTTON MethodButtons[] = {
    {IDC_SNR_CORRETTO, METHOD_SNR_CORRECTED}, {IDC_SNR, METHOD_SNR},
    {IDC_CONTROLLO_HML, METHOD_HML_CHECK},    {IDC_METODO_HML, METHOD_HML},
    {IDC_BANDA_OTTAVA, METHOD_OCTAVE_BAND},
};
#define METHOD_BUTTONS (sizeof(MethodButtons) / sizeof(MethodButtons[0]))

/* Each checked button in turn sets the method; with none it keeps its value. */
static void ReadMethod(HWND hDlg) {
    unsigned i;

    for (i = 0; i < METHOD_BUTTONS; i++)
        if (IsDlgButtonChecked(hDlg, MethodButtons[i].idButton)) wizard.method = MethodButtons[i].method;
}

static void SetAvanti(HWND hDlg) { EnableWindow(GetDlgItem(hDlg, IDC_AVANTI), wizard.method > 0); }

/* The octave spectrum allows every method; the A- and C-weighted levels
 * allow theirs. Nothing here disables a button: the template does. */
static void EnableMethods(HWND hDlg) {
    unsigned i;

    if (wizard.haveLAeq) {
        EnableWindow(GetDlgItem(hDlg, IDC_SNR_CORRETTO), TRUE);
        EnableWindow(GetDlgItem(hDlg, IDC_CONTROLLO_HML), TRUE);
    }
    if (wizard.haveLCeq) {
        EnableWindow(GetDlgItem(hDlg, IDC_SNR), TRUE);
        if (wizard.haveLAeq) EnableWindow(GetDlgItem(hDlg, IDC_METODO_HML), TRUE);
    }
    if (wizard.haveOctaveBands)
        for (i = 0; i < METHOD_BUTTONS; i++) EnableWindow(GetDlgItem(hDlg, MethodButtons[i].idButton), TRUE);
}

static void OpenOptions(HWND hDlg) {
    HINSTANCE hInstance;
    FARPROC lpProc;

    hInstance = (HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE);
    lpProc = MakeProcInstance((FARPROC)OPTIONSDLGPROC, hInstance);
    DialogBox(hInstance, "IDD_OPZIONI", hDlg, (DLGPROC)lpProc);
    FreeProcInstance(lpProc);
}

BOOL CALLBACK SCELTA_5_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    unsigned i;

    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            EnableMethods(hDlg);
            for (i = 0; i < METHOD_BUTTONS; i++) CheckDlgButton(hDlg, MethodButtons[i].idButton, 0);
            for (i = 0; i < METHOD_BUTTONS; i++)
                if (wizard.method == MethodButtons[i].method &&
                    IsWindowEnabled(GetDlgItem(hDlg, MethodButtons[i].idButton)))
                    CheckDlgButton(hDlg, MethodButtons[i].idButton, 1);
            SetAvanti(hDlg);
            return TRUE;

        case WM_NCRBUTTONDOWN:
            if (wParam == HTCAPTION) MessageBeep(0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    /* With no method checked (the stored one's button may be
                     * disabled by new data) nothing happens. */
                    for (i = 0; i < METHOD_BUTTONS; i++)
                        if (IsDlgButtonChecked(hDlg, MethodButtons[i].idButton)) {
                            wizard.method = MethodButtons[i].method;
                            GoToStep(hDlg, MethodStep(MethodButtons[i].method));
                            break;
                        }
                    return TRUE;

                case IDC_INDIETRO:
                    ReadMethod(hDlg);
                    GoToStep(hDlg, STEP_NOISE_DATA);
                    return TRUE;

                case IDC_BANDA_OTTAVA:
                case IDC_METODO_HML:
                case IDC_CONTROLLO_HML:
                case IDC_SNR:
                case IDC_SNR_CORRETTO:
                    if (HIWORD(lParam) == BN_CLICKED) ReadMethod(hDlg);
                    SetAvanti(hDlg);
                    return TRUE;

                case IDC_OPZIONI: OpenOptions(hDlg); return TRUE;
            }
            break;
    }
    return StepDefault(hDlg, message, wParam, STEP_METHOD_CHOICE);
}
