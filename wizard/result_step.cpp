/* Step 11: the level at the worker's ear in its sentence, rated against the
 * action level; the end of the wizard. */
#include "wizard/result_step.h"
#include "app/dialog_data.h"
#include "app/kalto.h"
#include "calc/calc.h"
#include "calc/method_ids.h"
#include "report/compare_dialog.h"
#include "report/compare_ids.h"
#include "report/graph_dialog.h"
#include "report/report_ids.h"
#include "report/result_copy.h"
#include "report/save_report.h"

static void ShowAbout(HWND hDlg) {
    MessageBox(hDlg,
               "Kalto " KALTO_VERSION
               "\r\n\r\n"
               "Guida nella scelta dell'otoprotettore e valuta la protezione che offre contro il "
               "rumore dell'ambiente di lavoro.\r\n\r\n"
               "Il codice sorgente accompagna il programma: il file README.md dice come ottenerlo, "
               "come costruirlo e come segnalare un problema.",
               "Kalto - Dispositivi di Protezione Individuale dell'Udito", MB_OK);
}

/* After the comparison, the system menu offers the bands' picture (after
 * the octave-band method only), the report and the copy, the new item last
 * so that those before it keep their places. */
static void AddResultCommands(HWND hDlg) {
    HMENU hMenu = GetSystemMenu(hDlg, FALSE);

    AddCompareCommand(hDlg);
    if (wizard.method == METHOD_OCTAVE_BAND) AppendMenu(hMenu, MF_STRING, IDM_BAND_GRAPH, "&Grafico per bande...");
    AppendMenu(hMenu, MF_STRING, IDM_SAVE_REPORT, "Salva &rapporto...");
    AppendMenu(hMenu, MF_STRING, IDM_COPY_RESULT, "Cop&ia il risultato");
}

/* The handles the Ctrl+C filter needs: a message filter has no window of
 * its own to keep them under. */
static HWND hResultDlg;
static HHOOK hCopyKeyHook;

/* Ctrl+C copies the result whichever button has the focus: no control of
 * the step takes the key, so a message filter turns it into the menu's
 * command while the step is open. */
static LRESULT CALLBACK CopyKeyFilter(int nCode, WPARAM wParam, LPARAM lParam) {
    MSG FAR* lpMsg = (MSG FAR*)FarPtrTarget(lParam);

    if (nCode == MSGF_DIALOGBOX && lpMsg && lpMsg->message == WM_KEYDOWN && lpMsg->wParam == 'C' &&
        GetKeyState(VK_CONTROL) < 0 && (lpMsg->hwnd == hResultDlg || GetParent(lpMsg->hwnd) == hResultDlg)) {
        PostMessage(hResultDlg, WM_SYSCOMMAND, IDM_COPY_RESULT, 0L);
        return 1;
    }
    return CallNextHookEx(hCopyKeyHook, nCode, wParam, lParam);
}

/* The comparison last shown from this step, under its DWL_USER; NULL when
 * memory ran out for it, and then none is kept. */
static SHOWNCOMPARISON* ShownComparison(HWND hDlg) { return (SHOWNCOMPARISON*)DialogData(hDlg); }

BOOL CALLBACK RESULT_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char szResult[RESULT_TEXT_LEN];

    switch (message) {
        case WM_INITDIALOG:
            KeepDialogData(hDlg, 0L, sizeof(SHOWNCOMPARISON));
            CenterWindow(hDlg);
            AddResultCommands(hDlg);
            hResultDlg = hDlg;
            hCopyKeyHook = SetWindowsHookEx(WH_MSGFILTER, CopyKeyFilter, hInst, 0);
            return TRUE;

        case WM_INITMENUPOPUP:
            /* The system menu: the archive may have been emptied meanwhile. */
            if (HIWORD(lParam)) UpdateCompareCommand(hDlg);
            return FALSE;

        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case IDM_COMPARE: OpenComparison(hDlg, ShownComparison(hDlg)); return TRUE;
                case IDM_BAND_GRAPH: OpenBandGraph(hDlg); return TRUE;
                case IDM_SAVE_REPORT: OpenReportDialog(hDlg, ShownComparison(hDlg)); return TRUE;
                case IDM_COPY_RESULT: CopyResult(hDlg); return TRUE;
            }
            return FALSE;

        case WM_DESTROY:
            /* The comparison belongs to this result: the report of the next
             * one must not show it. */
            if (ShownComparison(hDlg)) ForgetComparison(ShownComparison(hDlg));
            FreeDialogData(hDlg);
            if (hCopyKeyHook) UnhookWindowsHookEx(hCopyKeyHook);
            hCopyKeyHook = 0;
            hResultDlg = 0;
            return FALSE;

        case WM_SHOWWINDOW:
            /* Built as the dialog is shown, from the level just computed. */
            if (!wParam) return FALSE;
            BuildResultText(szResult, wizard.earLevel, wizard.actionLevel);
            SetDlgItemText(hDlg, IDC_RESULT_TEXT, szResult);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_AVANTI:
                    ShowAbout(hDlg);
                    EndDialog(hDlg, 0);
                    return TRUE;

                case IDC_INDIETRO:
                    /* Back to the method step that produced the result. */
                    if (MethodStep(wizard.method)) GoToStep(hDlg, MethodStep(wizard.method));
                    return TRUE;
            }
            break;
    }
    return StepDefault(hDlg, message, wParam, STEP_RESULT);
}
