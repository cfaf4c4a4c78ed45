/* The dialog before a report's file name: the company, the work place or
 * job, the assessor and notes, all optional, filled in with those of the
 * last report. OK keeps them in the data file and goes on to the file
 * name; Annulla gives up the report. */
#include <stdio.h>
#include <string.h>

#include "app/dialog_data.h"
#include "app/kalto.h"
#include "archive/archive.h"
#include "report/report_details.h"
#include "report/report_ids.h"

#define DETAILS_CAPTION "Kalto - Salva il rapporto"

/* What the dialog keeps under its DWL_USER: the details in its fields, and
 * where OK puts them (NULL: nowhere). */
typedef struct tagDETAILSDATA {
    REPORTDETAILS* lpResult;
    REPORTDETAILS details;
} DETAILSDATA;

static DETAILSDATA* DetailsData(HWND hDlg) { return (DETAILSDATA*)DialogData(hDlg); }

BOOL AskReportDetails(HWND hOwner, REPORTDETAILS* details) {
    DETAILSDATA data;

    memset(&data, 0, sizeof(data));
    data.lpResult = details;
    return DialogBoxParam(hInst, "IDD_DATI_RAPPORTO", hOwner, DATIRAPPORTO_DLGPROC, FarPtr(&data)) == 1;
}

static void DataFilePath(HWND hDlg, LPSTR lpszPath) {
    memset(lpszPath, 0, DATA_PATH_LEN);
    BuildDataFilePath((HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE), lpszPath);
}

static void FillFields(HWND hDlg) {
    REPORTDETAILS* details = &DetailsData(hDlg)->details;
    char szPath[DATA_PATH_LEN];
    int i;

    DataFilePath(hDlg, szPath);
    LoadReportDetails(szPath, details);
    for (i = 0; i < DETAIL_FIELDS; i++) {
        SendDlgItemMessage(hDlg, DetailFields[i].idEdit, EM_LIMITTEXT, DetailFields[i].cbText - 1, 0L);
        SetDlgItemText(hDlg, DetailFields[i].idEdit, DetailText(details, &DetailFields[i]));
    }
}

/* The details hold for this report whatever the disk does; the box says
 * only that the next report won't find them, and why. */
static void KeepFields(HWND hDlg) {
    DETAILSDATA* data = DetailsData(hDlg);
    char szPath[DATA_PATH_LEN], szText[WRITE_FAILURE_LEN];
    int i;

    for (i = 0; i < DETAIL_FIELDS; i++)
        GetDlgItemText(hDlg, DetailFields[i].idEdit, DetailText(&data->details, &DetailFields[i]),
                       DetailFields[i].cbText);
    if (data->lpResult) *data->lpResult = data->details;
    DataFilePath(hDlg, szPath);
    if (StoreReportDetails(szPath, &data->details)) return;
    FormatWriteFailure(szText, sizeof(szText),
                       "I dati valgono per questo rapporto, ma non sono stati memorizzati per i prossimi.", szPath);
    MessageBox(hDlg, szText, DETAILS_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CALLBACK DATIRAPPORTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (!KeepDialogData(hDlg, lParam, sizeof(DETAILSDATA))) {
                EndDialog(hDlg, 0);
                return TRUE;
            }
            CenterWindow(hDlg);
            FillFields(hDlg);
            return TRUE; /* the focus on the first field */

        case WM_DESTROY: FreeDialogData(hDlg); return FALSE;

        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    KeepFields(hDlg);
                    EndDialog(hDlg, 1);
                    return TRUE;

                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;

                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, REPORT_DETAILS_HELP_CONTEXT); return TRUE;
            }
            break;
    }
    return FALSE;
}
