/* The step dispatcher: one modal dialog for each WM_GOTOSTEP. */
#include <stdio.h>

#include "app/kalto.h"
#include "archive/select_dialog.h"
#include "calc/method_steps.h"
#include "wizard/result_step.h"
#include "wizard/wizard_steps.h"

const STEPROW StepTable[STEP_COUNT + 1] = {
    {NULL, NULL, 0},
    {"IDD_STEP1", SCELTA_1_DLGPROC, 0xC004},
    {"IDD_STEP2", SCELTA_2_DLGPROC, 0xC005},
    {"IDD_STEP3", SCELTA_3_DLGPROC, 0xC006},
    {"IDD_STEP4", SCELTA_4_DLGPROC, 0xC007},
    {"IDD_STEP5", SCELTA_5_DLGPROC, 0xC008},
    {"IDD_SNR", SNR_DLGPROC, 0xC00C},
    {"IDD_SNRCORRETTO", SNRCORRETTO_DLGPROC, 0xC00D},
    {"IDD_BDO", BDO_DLGPROC, 0xC009},
    {"IDD_C_HML", C_HML_DLGPROC, 0xC00B},
    {"IDD_M_HML", M_HML_DLGPROC, 0xC00A},
    {"IDD_RESULT", RESULT_DLGPROC, 0xC00E},
    {"IDD_SELECT", SELECT_DLGPROC, 0xC003},
};

short RunStep(HWND hwndMain, WORD step) {
    HINSTANCE hInstance;
    FARPROC lpProc;
    short result;

    if (step < 1 || step > STEP_COUNT || !StepTable[step].lpfnDlgProc) {
        /* A step this build does not have yet ends the run rather than
         * leaving the user with no window at all. */
        fprintf(stderr, "Kalto: step %u is not available in this version; the program ends.\n", (unsigned)step);
        return 0;
    }
    hInstance = (HINSTANCE)GetWindowWord(hwndMain, GWW_HINSTANCE);
    lpProc = MakeProcInstance((FARPROC)StepTable[step].lpfnDlgProc, hInstance);
    result = (short)DialogBox(hInstance, StepTable[step].lpszTemplate, hwndMain, (DLGPROC)lpProc);
    FreeProcInstance(lpProc);
    return result;
}
