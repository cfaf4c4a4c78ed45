/* Steps 6 to 10: each method step is its table and its arithmetic; the
 * handling they share is MethodStepProc. */
#include "calc/calc.h"
#include "calc/method_ids.h"
#include "calc/method_step.h"

/* ---- step 6, SNR: LCeq - SNR ---------------------------------------------- */

static BOOL SnrCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = SnrEarLevel(values[0], values[1]);
    return TRUE;
}

static const METHODSTEP snrStep = {
    6,
    2,
    {IDC_LCEQ_FIELD, IDC_SNR_FIELD},
    {1, 0},
    1,
    {{IDC_SNR_FIELD, PV_SNR}},
    1,
    {{IDC_LCEQ_FIELD, NV_LCEQ}},
    NULL,
    SnrCalc,
};

BOOL CALLBACK SNR_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&snrStep, hDlg, message, wParam, lParam);
}

/* ---- step 7, corrected SNR: LAeq - (SNR - 7) -------------------------------- */

static BOOL SnrCorrectedCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = SnrCorrectedEarLevel(values[0], values[1]);
    return TRUE;
}

static const METHODSTEP snrCorrectedStep = {
    7,
    2,
    {IDC_LAEQ_FIELD, IDC_SNR_FIELD},
    {1, 0},
    1,
    {{IDC_SNR_FIELD, PV_SNR}},
    1,
    {{IDC_LAEQ_FIELD, NV_LAEQ}},
    NULL,
    SnrCorrectedCalc,
};

BOOL CALLBACK SNRCORRETTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&snrCorrectedStep, hDlg, message, wParam, lParam);
}

/* ---- step 8, octave bands: the seven noise fields, then the seven
 * attenuations; the zero test goes band by band, the attenuation first ---- */

static BOOL OctaveBandCalc(HWND hDlg, const double* values, double* earLevel) {
    switch (OctaveBandEarLevel(values, values + PROTECTOR_BANDS, earLevel)) {
        case OCTAVE_LEVEL: return TRUE;
        case OCTAVE_TOO_LOW:
            /* Every band so far below hearing that the energy sum is 0. */
            MessageBox(hDlg, "Il livello totale è troppo basso per il calcolo: controllare i valori inseriti."_cp,
                       "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        default:
            /* Far beyond any sound level: the energy sum would not be a number. */
            MessageBox(hDlg, "Il livello di una banda è troppo alto per il calcolo: controllare i valori inseriti."_cp,
                       "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
    }
}

static const METHODSTEP octaveBandStep = {
    8,
    2 * PROTECTOR_BANDS,
    {IDC_NOISE_BAND0, IDC_NOISE_BAND0 + 1, IDC_NOISE_BAND0 + 2, IDC_NOISE_BAND0 + 3, IDC_NOISE_BAND0 + 4,
     IDC_NOISE_BAND0 + 5, IDC_NOISE_BAND0 + 6, IDC_ATTEN_BAND0, IDC_ATTEN_BAND0 + 1, IDC_ATTEN_BAND0 + 2,
     IDC_ATTEN_BAND0 + 3, IDC_ATTEN_BAND0 + 4, IDC_ATTEN_BAND0 + 5, IDC_ATTEN_BAND0 + 6},
    {7, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6},
    PROTECTOR_BANDS,
    {{IDC_ATTEN_BAND0, PV_BAND0},
     {IDC_ATTEN_BAND0 + 1, (PROTECTORVALUE)(PV_BAND0 + 1)},
     {IDC_ATTEN_BAND0 + 2, (PROTECTORVALUE)(PV_BAND0 + 2)},
     {IDC_ATTEN_BAND0 + 3, (PROTECTORVALUE)(PV_BAND0 + 3)},
     {IDC_ATTEN_BAND0 + 4, (PROTECTORVALUE)(PV_BAND0 + 4)},
     {IDC_ATTEN_BAND0 + 5, (PROTECTORVALUE)(PV_BAND0 + 5)},
     {IDC_ATTEN_BAND0 + 6, (PROTECTORVALUE)(PV_BAND0 + 6)}},
    PROTECTOR_BANDS,
    {{IDC_NOISE_BAND0, NV_BAND0},
     {IDC_NOISE_BAND0 + 1, (NOISEVALUE)(NV_BAND0 + 1)},
     {IDC_NOISE_BAND0 + 2, (NOISEVALUE)(NV_BAND0 + 2)},
     {IDC_NOISE_BAND0 + 3, (NOISEVALUE)(NV_BAND0 + 3)},
     {IDC_NOISE_BAND0 + 4, (NOISEVALUE)(NV_BAND0 + 4)},
     {IDC_NOISE_BAND0 + 5, (NOISEVALUE)(NV_BAND0 + 5)},
     {IDC_NOISE_BAND0 + 6, (NOISEVALUE)(NV_BAND0 + 6)}},
    NULL,
    OctaveBandCalc,
};

BOOL CALLBACK BDO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&octaveBandStep, hDlg, message, wParam, lParam);
}

/* ---- step 9, HML check: the class stated by the user, a fixed 85 dB(A) ---- */

static void HmlCheckSetUp(HWND hDlg) { CheckDlgButton(hDlg, IDC_CLASS_HM, 1); }

static BOOL HmlCheckCalc(HWND hDlg, const double* values, double* earLevel) {
    if (HmlCheckEarLevel(values[0], values[1], values[2], values[3], IsDlgButtonChecked(hDlg, IDC_CLASS_L), earLevel))
        return TRUE;
    MessageBox(hDlg, "Ottenere maggiori informazioni sul rumore ed usare uno degli altri metodi proposti",
               "Attenzione: non è possibile valutare la protezione offerta!"_cp, MB_OK);
    return FALSE;
}

static const METHODSTEP hmlCheckStep = {
    9,
    4,
    {IDC_LAEQ_FIELD, IDC_H_FIELD, IDC_M_FIELD, IDC_L_FIELD},
    {1, 2, 3, 0},
    3,
    {{IDC_H_FIELD, PV_H}, {IDC_M_FIELD, PV_M}, {IDC_L_FIELD, PV_L}},
    1,
    {{IDC_LAEQ_FIELD, NV_LAEQ}},
    HmlCheckSetUp,
    HmlCheckCalc,
};

BOOL CALLBACK C_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&hmlCheckStep, hDlg, message, wParam, lParam);
}

/* ---- step 10, HML method: PNR from H, M, L and LCeq - LAeq ------------------ */

static BOOL HmlCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = HmlEarLevel(values[0], values[1], values[2], values[3], values[4]);
    return TRUE;
}

static const METHODSTEP hmlStep = {
    10,
    5,
    {IDC_LAEQ_FIELD, IDC_LCEQ_FIELD, IDC_H_FIELD, IDC_M_FIELD, IDC_L_FIELD},
    {2, 3, 4, 0, 1},
    3,
    {{IDC_H_FIELD, PV_H}, {IDC_M_FIELD, PV_M}, {IDC_L_FIELD, PV_L}},
    2,
    {{IDC_LAEQ_FIELD, NV_LAEQ}, {IDC_LCEQ_FIELD, NV_LCEQ}},
    NULL,
    HmlCalc,
};

BOOL CALLBACK M_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&hmlStep, hDlg, message, wParam, lParam);
}
