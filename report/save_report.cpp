/* "Salva &rapporto...": the assessment's details asked, the file chosen in the Save As dialog, then the
 * report built and written whole. A file already there is replaced only
 * when the user says so (the dialog asks); a failure says why and opens the
 * dialog again on the same name. Once saved, the report may be opened in
 * the desktop's browser. */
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

/* Offers the saved report to the desktop's browser. */
static void OfferToOpen(HWND hOwner, LPCSTR lpszPath) {
    char szMessage[REPORT_MESSAGE_LEN];
    UINT uResult;

    snprintf(szMessage, sizeof(szMessage), "Il rapporto è stato salvato nel file %s.\r\nAprirlo nel browser?"_cp,
             lpszPath);
    if (MessageBox(hOwner, szMessage, REPORT_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    uResult = ShellExecute(hOwner, "open", lpszPath, NULL, NULL, SW_SHOWNORMAL);
    if (uResult > 32) return;
    snprintf(szMessage, sizeof(szMessage), "Impossibile aprire il rapporto nel browser: %s"_cp,
             uResult == ERROR_FILE_NOT_FOUND ? "il file non esiste più."_cp
                                             : "nessun programma del desktop apre le pagine HTML."_cp);
    MessageBox(hOwner, szMessage, REPORT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

/* TRUE when the report is in the file, or there is no point in choosing
 * another. */
static BOOL SaveReport(HWND hOwner, LPCSTR lpszPath, const REPORTDATA* data) {
    char szMessage[REPORT_MESSAGE_LEN];
    REPORTTEXT text;
    int error;

    InitReportText(&text);
    if (!BuildReport(data, &text)) {
        FreeReportText(&text);
        MessageBox(hOwner, "Memoria insufficiente per il rapporto.", REPORT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }
    error = WriteReportFile(lpszPath, text.text, text.length);
    FreeReportText(&text);
    if (error) {
        snprintf(szMessage, sizeof(szMessage), "Il rapporto non è stato salvato nel file %s: %s"_cp, lpszPath,
                 ReportErrorText(error));
        MessageBox(hOwner, szMessage, REPORT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    OfferToOpen(hOwner, lpszPath);
    return TRUE;
}

void OpenReportDialog(HWND hOwner, const SHOWNCOMPARISON* shown) {
    char szPath[REPORT_PATH_LEN];
    const time_t now = time(NULL);
    struct tm when; /* the moment the report is of: when "Salva rapporto" was chosen */
    REPORTDATA data;

    localtime_r(&now, &when);
    GetResultReport(&data, &when, shown);
    if (!AskReportDetails(hOwner, &data.details)) return;
    BuildReportPath(szPath, &when);
    while (ChooseSaveFile(hOwner, szPath, REPORT_CAPTION, "Rapporti HTML (*.html)\0*.html\0Tutti i file (*.*)\0*.*\0",
                          "html", REPORT_HELP_CONTEXT))
        if (SaveReport(hOwner, szPath, &data)) break;
}
