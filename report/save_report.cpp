/* The report's dialogs: the assessment's details, the file name, then the report built and written
 * whole. A file already there is replaced only when the user says so; a
 * failure says why and leaves the dialog open, the file name ready to
 * change. */
#include "report/save_report.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "app/kalto.h"
#include "report/report.h"
#include "report/report_details.h"
#include "report/report_file.h"
#include "report/report_ids.h"
#include "report/result_data.h"

#define REPORT_CAPTION "Kalto - Salva il rapporto"
#define REPORT_MESSAGE_LEN (REPORT_PATH_LEN + 256)

/* The moment the report is of: when its dialog opened. */
static struct tm reportTime;

void OpenReportDialog(HWND hOwner) {
    time_t now = time(NULL);

    localtime_r(&now, &reportTime);
    if (!AskReportDetails(hOwner)) return;
    DialogBox(hInst, "IDD_RAPPORTO", hOwner, RAPPORTO_DLGPROC);
}

/* Back to the file name, all of it selected. */
static void FocusFileName(HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, IDC_REPORT_FILE);

    SetFocus(hEdit);
    SendMessage(hEdit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

/* TRUE when the report is in the file. */
static BOOL SaveReport(HWND hDlg) {
    char szPath[REPORT_PATH_LEN], szMessage[REPORT_MESSAGE_LEN];
    REPORTDATA data;
    REPORTTEXT text;
    int error;

    GetDlgItemText(hDlg, IDC_REPORT_FILE, szPath, sizeof(szPath));
    if (!szPath[0]) {
        MessageBox(hDlg, "Scrivere il nome del file in cui salvare il rapporto.", REPORT_CAPTION,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (ReportFileExists(szPath)) {
        snprintf(szMessage, sizeof(szMessage), "Il file %s esiste già.\r\nSostituirlo con questo rapporto?"_cp, szPath);
        if (MessageBox(hDlg, szMessage, REPORT_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    }

    GetResultReport(&data, &reportTime);
    InitReportText(&text);
    if (!BuildReport(&data, &text)) {
        FreeReportText(&text);
        MessageBox(hDlg, "Memoria insufficiente per il rapporto.", REPORT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    error = WriteReportFile(szPath, text.text, text.length);
    FreeReportText(&text);
    if (error) {
        snprintf(szMessage, sizeof(szMessage), "Il rapporto non è stato salvato nel file %s: %s"_cp, szPath,
                 ReportErrorText(error));
        MessageBox(hDlg, szMessage, REPORT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    snprintf(szMessage, sizeof(szMessage), "Il rapporto è stato salvato nel file %s."_cp, szPath);
    MessageBox(hDlg, szMessage, REPORT_CAPTION, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

BOOL CALLBACK RAPPORTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char szPath[REPORT_PATH_LEN];

    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            BuildReportPath(szPath, &reportTime);
            SendDlgItemMessage(hDlg, IDC_REPORT_FILE, EM_LIMITTEXT, REPORT_PATH_LEN - 1, 0L);
            SetDlgItemText(hDlg, IDC_REPORT_FILE, szPath);
            FocusFileName(hDlg);
            return FALSE; /* the focus is set */

        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    if (SaveReport(hDlg))
                        EndDialog(hDlg, 1);
                    else
                        FocusFileName(hDlg);
                    return TRUE;

                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, REPORT_HELP_CONTEXT); return TRUE;
            }
            break;
    }
    return FALSE;
}
