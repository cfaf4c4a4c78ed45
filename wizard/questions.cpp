/* Steps 1 and 2: a question answered "Si" or "No". The two steps differ only
 * in the field they answer and where "Indietro" goes. */
#include "app/kalto.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_steps.h"

typedef struct tagQUESTION {
    short* pAnswer; /* the WizardState field */
    WORD wStep;
    WORD wNext;
    WORD wBack; /* 0: "Indietro" is hidden and does nothing */
} QUESTION;

static const QUESTION Question1 = {
    .pAnswer = &wizard.harshConditions, .wStep = STEP_HARSH_CONDITIONS, .wNext = STEP_SHORT_NOISES, .wBack = 0};
static const QUESTION Question2 = {.pAnswer = &wizard.repeatedShortNoise,
                                   .wStep = STEP_SHORT_NOISES,
                                   .wNext = STEP_PROTECTOR_TYPES,
                                   .wBack = STEP_HARSH_CONDITIONS};

/* "Si" first, then "No": with neither checked the answer keeps its value. */
static void ReadAnswer(HWND hDlg, short* pAnswer) {
    if (IsDlgButtonChecked(hDlg, IDC_SI)) *pAnswer = 1;
    if (IsDlgButtonChecked(hDlg, IDC_NO)) *pAnswer = 0;
}

// "Avanti" is enabled for the answers 0 and 1; while the question is unanswered, at -1, it stays
// disabled.
static void SetAvanti(HWND hDlg, short answer) { EnableWindow(GetDlgItem(hDlg, IDC_AVANTI), answer >= 0); }

// Both steps run through here, and q supplies the field and the neighbouring steps. The answer
// lives in wizard, not in the dialog, so coming back to a step finds its button checked again.
static BOOL QuestionDlgProc(const QUESTION* q, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            if (!q->wBack) ShowWindow(GetDlgItem(hDlg, IDC_INDIETRO), SW_HIDE);
            // An answer of -1 checks neither button.
            if (*q->pAnswer == 1) CheckDlgButton(hDlg, IDC_SI, 1);
            if (*q->pAnswer == 0) CheckDlgButton(hDlg, IDC_NO, 1);
            SetAvanti(hDlg, *q->pAnswer);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    ReadAnswer(hDlg, q->pAnswer);
                    GoToStep(hDlg, q->wNext);
                    return TRUE;

                case IDC_INDIETRO:
                    if (!q->wBack) return TRUE;
                    // Read before the step changes, so that an answer given here isn't lost by
                    // going back.
                    ReadAnswer(hDlg, q->pAnswer);
                    GoToStep(hDlg, q->wBack);
                    return TRUE;

                case IDC_SI:
                case IDC_NO:
                    // A click stores the answer first, because SetAvanti works from the field.
                    // Other notifications leave the answer alone and just set the button's state
                    // again.
                    if (HIWORD(lParam) == BN_CLICKED) ReadAnswer(hDlg, q->pAnswer);
                    SetAvanti(hDlg, *q->pAnswer);
                    return TRUE;
            }
            break;
    }
    // Messages not dealt with above, and commands with other ids, go on to the handling that the
    // steps share.
    return StepDefault(hDlg, message, wParam, q->wStep);
}

BOOL CALLBACK SCELTA_1_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return QuestionDlgProc(&Question1, hDlg, message, wParam, lParam);
}

BOOL CALLBACK SCELTA_2_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return QuestionDlgProc(&Question2, hDlg, message, wParam, lParam);
}
