/* What the five method steps share: the start (centring and the protector's
 * values from the archive), the check of every field on leaving it and on
 * "Avanti", the reading, the zero test, and the hand-over to the result. */
#include "calc/method_step.h"

#include <string.h>

#include "calc/calc.h"
#include "calc/method_ids.h"

static void FillFromArchive(const METHODSTEP* lpStep, HWND hDlg) {
    char szValue[LEVEL_TEXT_LEN];
    int i;

    for (i = 0; i < lpStep->archiveCount; i++) {
        FormatLevel(szValue, GetProtectorValue(&wizard.selectedProtector, lpStep->archive[i].value));
        SetDlgItemText(hDlg, lpStep->archive[i].id, szValue);
    }
}

/* The place of field id in the step's order of reading, or -1. */
static int FieldIndex(const METHODSTEP* lpStep, int id) {
    int i;

    for (i = 0; i < lpStep->fieldCount; i++)
        if (lpStep->fields[i] == id) return i;
    return -1;
}

/* The noise the step read goes to wizardNoise, for the comparison of the
 * archive, with the class of noise where the step has its box; the
 * protector's values it read go to wizardProtectorRead, for the report. */
static void KeepInputs(const METHODSTEP* lpStep, HWND hDlg, const double* values) {
    int i, j;

    memset(&wizardNoise, 0, sizeof(wizardNoise));
    for (i = 0; i < lpStep->noiseCount; i++) {
        j = FieldIndex(lpStep, lpStep->noise[i].id);
        if (j < 0) continue;
        switch (lpStep->noise[i].value) {
            case NV_LAEQ: wizardNoise.laeq = values[j]; break;
            case NV_LCEQ: wizardNoise.lceq = values[j]; break;
            default: wizardNoise.bands[lpStep->noise[i].value - NV_BAND0] = values[j]; break;
        }
    }
    wizardNoise.hmlClassL = IsDlgButtonChecked(hDlg, IDC_CLASS_L) != 0;

    memset(&wizardProtectorRead, 0, sizeof(wizardProtectorRead));
    for (i = 0; i < lpStep->archiveCount; i++) {
        j = FieldIndex(lpStep, lpStep->archive[i].id);
        if (j >= 0) SetProtectorValue(&wizardProtectorRead, lpStep->archive[i].value, values[j]);
    }
    if (wizard.useArchive) strcpy(wizardProtectorRead.name, wizard.selectedProtector.name);
}

/* "Avanti": every field must pass the check, in the step's order; the first
 * that fails ends it. Then every value is read, and a value of exactly 0
 * counts as missing. Only then the step's arithmetic. */
static void Compute(const METHODSTEP* lpStep, HWND hDlg) {
    double values[METHOD_MAX_FIELDS];
    double earLevel;
    int i;

    for (i = 0; i < lpStep->fieldCount; i++) {
        if (!CheckNumericField(GetDlgItem(hDlg, lpStep->fields[i]))) {
            MessageBox(hDlg, "Attenzione: non tutte le caselle di testo contengono un valore numerico.",
                       "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    for (i = 0; i < lpStep->fieldCount; i++) values[i] = ReadLevelField(hDlg, lpStep->fields[i]);
    for (i = 0; i < lpStep->fieldCount; i++) {
        if (values[lpStep->zeroOrder[i]] == 0.0) {
            MessageBox(hDlg, "Inserire valori numerici!", "Errore", MB_OK);
            return;
        }
    }
    if (!lpStep->calculate(hDlg, values, &earLevel)) return;
    KeepInputs(lpStep, hDlg, values);
    wizard.earLevel = earLevel;
    GoToStep(hDlg, STEP_RESULT);
}

BOOL MethodStepProc(const METHODSTEP* lpStep, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            if (lpStep->setUp) lpStep->setUp(hDlg);
            if (wizard.useArchive) FillFromArchive(lpStep, hDlg);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI: Compute(lpStep, hDlg); return TRUE;

                case IDC_INDIETRO: GoToStep(hDlg, STEP_METHOD_CHOICE); return TRUE;
            }
            /* A field that loses the focus is checked at once. */
            if (FieldIndex(lpStep, wParam) >= 0)
                return HIWORD(lParam) == EN_KILLFOCUS ? (BOOL)CheckNumericField((HWND)LOWORD(lParam)) : FALSE;
            break;
    }
    return StepDefault(hDlg, message, wParam, lpStep->step);
}
