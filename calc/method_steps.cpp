/* Steps 6 to 10: each method step is its table and its arithmetic; the
 * handling they share is MethodStepProc. */
#include "calc/method_steps.h"
#include "calc/calc.h"
#include "calc/method_ids.h"
#include "calc/method_step.h"

/* ---- step 6, SNR: LCeq - SNR ---------------------------------------------- */

static BOOL SnrCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = SnrEarLevel(values[0], values[1]);
    // Any two non-zero values give a level here, so Compute always goes on from this arithmetic to
    // the result step.
    return TRUE;
}

// The order of .fields fixes the order of values[]: SnrCalc takes LCeq from values[0] and SNR from
// values[1], so a change here must be matched there and in .zeroOrder. Each id in .archive and
// .noise must also stand in .fields, because KeepInputs finds its value through that list and
// silently skips an id it lacks.
static const METHODSTEP snrStep = {
    .step = STEP_SNR,
    .fieldCount = 2,
    .fields = {IDC_LCEQ_FIELD, IDC_SNR_FIELD},
    .zeroOrder = {1, 0},
    .archiveCount = 1,
    .archive = {{.id = IDC_SNR_FIELD, .value = PV_SNR}},
    .noiseCount = 1,
    .noise = {{.id = IDC_LCEQ_FIELD, .value = NV_LCEQ}},
    .setUp = NULL,
    .calculate = SnrCalc,
};

BOOL CALLBACK SNR_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages the shared procedure does not handle go on to StepDefault with the table's step
    // number.
    return MethodStepProc(&snrStep, hDlg, message, wParam, lParam);
}

/* ---- step 7, corrected SNR: LAeq - (SNR - 7) -------------------------------- */

static BOOL SnrCorrectedCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = SnrCorrectedEarLevel(values[0], values[1]);
    // With LAeq 95 and SNR 27 the level is 95 - (27 - 7) = 75.
    return TRUE;
}

// Here values[0] is LAeq, not LCeq as in step 6, and it is kept as NV_LAEQ for the comparison.
static const METHODSTEP snrCorrectedStep = {
    .step = STEP_SNR_CORRECTED,
    .fieldCount = 2,
    .fields = {IDC_LAEQ_FIELD, IDC_SNR_FIELD},
    .zeroOrder = {1, 0},
    .archiveCount = 1,
    .archive = {{.id = IDC_SNR_FIELD, .value = PV_SNR}},
    .noiseCount = 1,
    .noise = {{.id = IDC_LAEQ_FIELD, .value = NV_LAEQ}},
    .setUp = NULL,
    .calculate = SnrCorrectedCalc,
};

BOOL CALLBACK SNRCORRETTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&snrCorrectedStep, hDlg, message, wParam, lParam);
}

/* ---- step 8, octave bands: the seven noise fields, then the seven
 * attenuations; the zero test goes band by band, the attenuation first ---- */

static BOOL OctaveBandCalc(HWND hDlg, const double* values, double* earLevel) {
    // The noise is values[0] to values[6] and the attenuation values[7] to values[13], which holds
    // only while .fields lists all the noise bands before the attenuations. *earLevel is written
    // for OCTAVE_LEVEL alone.
    switch (OctaveBandEarLevel(values, values + PROTECTOR_BANDS, earLevel)) {
        case OCTAVE_LEVEL: return TRUE;
        case OCTAVE_TOO_LOW:
            /* Every band so far below hearing that the energy sum is 0. */
            MessageBox(hDlg, "Il livello totale è troppo basso per il calcolo: controllare i valori inseriti."_cp,
                       "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION);
            // FALSE makes Compute return before KeepInputs, so wizardNoise, wizardProtectorRead
            // and wizard.earLevel keep what they held.
            return FALSE;
        // A total that is not a number also ends here, since OctaveBandTotalKind finds it neither
        // finite nor below 0.
        default:
            /* Far beyond any sound level: the energy sum would not be a number. */
            MessageBox(hDlg, "Il livello di una banda è troppo alto per il calcolo: controllare i valori inseriti."_cp,
                       "Errore nell'inserimento dei dati!", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
    }
}

// The fourteen fields fill METHOD_MAX_FIELDS exactly. In .zeroOrder each pair is one band: 7 and 0
// are the attenuation and the noise at 125 Hz, 13 and 6 those at 8 kHz. The control ids must stay
// consecutive, and the noise ids end just before IDC_ATTEN_BAND0.
static const METHODSTEP octaveBandStep = {
    .step = STEP_OCTAVE_BAND,
    .fieldCount = 2 * PROTECTOR_BANDS,
    .fields = {IDC_NOISE_BAND0, IDC_NOISE_BAND0 + 1, IDC_NOISE_BAND0 + 2, IDC_NOISE_BAND0 + 3, IDC_NOISE_BAND0 + 4,
               IDC_NOISE_BAND0 + 5, IDC_NOISE_BAND0 + 6, IDC_ATTEN_BAND0, IDC_ATTEN_BAND0 + 1, IDC_ATTEN_BAND0 + 2,
               IDC_ATTEN_BAND0 + 3, IDC_ATTEN_BAND0 + 4, IDC_ATTEN_BAND0 + 5, IDC_ATTEN_BAND0 + 6},
    .zeroOrder = {7, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6},
    .archiveCount = PROTECTOR_BANDS,
    .archive = {{.id = IDC_ATTEN_BAND0, .value = PV_BAND0},
                {.id = IDC_ATTEN_BAND0 + 1, .value = (PROTECTORVALUE)(PV_BAND0 + 1)},
                {.id = IDC_ATTEN_BAND0 + 2, .value = (PROTECTORVALUE)(PV_BAND0 + 2)},
                {.id = IDC_ATTEN_BAND0 + 3, .value = (PROTECTORVALUE)(PV_BAND0 + 3)},
                {.id = IDC_ATTEN_BAND0 + 4, .value = (PROTECTORVALUE)(PV_BAND0 + 4)},
                {.id = IDC_ATTEN_BAND0 + 5, .value = (PROTECTORVALUE)(PV_BAND0 + 5)},
                {.id = IDC_ATTEN_BAND0 + 6, .value = (PROTECTORVALUE)(PV_BAND0 + 6)}},
    .noiseCount = PROTECTOR_BANDS,
    .noise = {{.id = IDC_NOISE_BAND0, .value = NV_BAND0},
              {.id = IDC_NOISE_BAND0 + 1, .value = (NOISEVALUE)(NV_BAND0 + 1)},
              {.id = IDC_NOISE_BAND0 + 2, .value = (NOISEVALUE)(NV_BAND0 + 2)},
              {.id = IDC_NOISE_BAND0 + 3, .value = (NOISEVALUE)(NV_BAND0 + 3)},
              {.id = IDC_NOISE_BAND0 + 4, .value = (NOISEVALUE)(NV_BAND0 + 4)},
              {.id = IDC_NOISE_BAND0 + 5, .value = (NOISEVALUE)(NV_BAND0 + 5)},
              {.id = IDC_NOISE_BAND0 + 6, .value = (NOISEVALUE)(NV_BAND0 + 6)}},
    .setUp = NULL,
    .calculate = OctaveBandCalc,
};

BOOL CALLBACK BDO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&octaveBandStep, hDlg, message, wParam, lParam);
}

/* ---- step 9, HML check: the class stated by the user, a fixed 85 dB(A) ---- */

static void HmlCheckSetUp(HWND hDlg) { CheckDlgButton(hDlg, IDC_CLASS_HM, 1); }

static BOOL HmlCheckCalc(HWND hDlg, const double* values, double* earLevel) {
    // The class is read from its box because values[] holds numeric fields only. Class L always
    // gives a level. For class HM with LAeq 100, M 10 and H 30, M leaves 90, above the limit of
    // 85, but H leaves 70, below it, so there is no level and the message follows.
    if (HmlCheckEarLevel(values[0], values[1], values[2], values[3], IsDlgButtonChecked(hDlg, IDC_CLASS_L), earLevel))
        return TRUE;
    MessageBox(hDlg, "Ottenere maggiori informazioni sul rumore ed usare uno degli altri metodi proposti",
               "Attenzione: non è possibile valutare la protezione offerta!"_cp, MB_OK);
    // The dialog stays open, so the user can change the class or the values and try again.
    return FALSE;
}

// H, M and L must all be non-zero whichever class is ticked, though class L uses L alone and class
// HM never uses it. The class has no entry in .noise, as KeepInputs reads its box directly.
static const METHODSTEP hmlCheckStep = {
    .step = STEP_HML_CHECK,
    .fieldCount = 4,
    .fields = {IDC_LAEQ_FIELD, IDC_H_FIELD, IDC_M_FIELD, IDC_L_FIELD},
    .zeroOrder = {1, 2, 3, 0},
    .archiveCount = 3,
    .archive = {{.id = IDC_H_FIELD, .value = PV_H},
                {.id = IDC_M_FIELD, .value = PV_M},
                {.id = IDC_L_FIELD, .value = PV_L}},
    .noiseCount = 1,
    .noise = {{.id = IDC_LAEQ_FIELD, .value = NV_LAEQ}},
    .setUp = HmlCheckSetUp,
    .calculate = HmlCheckCalc,
};

BOOL CALLBACK C_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&hmlCheckStep, hDlg, message, wParam, lParam);
}

/* ---- step 10, HML method: PNR from H, M, L and LCeq - LAeq ------------------ */

static BOOL HmlCalc(HWND hDlg, const double* values, double* earLevel) {
    (void)hDlg;
    *earLevel = HmlEarLevel(values[0], values[1], values[2], values[3], values[4]);
    // With LAeq 95, LCeq 101, H 30, M 24 and L 16 the difference is 6, so PNR is 24 - (8 / 8) * 4
    // = 20 and the level 75.
    return TRUE;
}

// LAeq must come before LCeq: swapped, they would still compile but reverse the sign of the
// difference that chooses between H and L.
static const METHODSTEP hmlStep = {
    .step = STEP_HML,
    .fieldCount = 5,
    .fields = {IDC_LAEQ_FIELD, IDC_LCEQ_FIELD, IDC_H_FIELD, IDC_M_FIELD, IDC_L_FIELD},
    .zeroOrder = {2, 3, 4, 0, 1},
    .archiveCount = 3,
    .archive = {{.id = IDC_H_FIELD, .value = PV_H},
                {.id = IDC_M_FIELD, .value = PV_M},
                {.id = IDC_L_FIELD, .value = PV_L}},
    .noiseCount = 2,
    .noise = {{.id = IDC_LAEQ_FIELD, .value = NV_LAEQ}, {.id = IDC_LCEQ_FIELD, .value = NV_LCEQ}},
    .setUp = NULL,
    .calculate = HmlCalc,
};

BOOL CALLBACK M_HML_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return MethodStepProc(&hmlStep, hDlg, message, wParam, lParam);
}
