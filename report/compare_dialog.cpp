/* The comparison of the whole archive against the noise of the last method
 * step: one line a protector, its level at the ear and its rating, ordered
 * by SortComparison; "&Copia" puts the table on the clipboard. A protector
 * the step would not rate has no level and its own word instead, after the
 * rated ones: "non valutabile", "totale troppo basso", then "dati non
 * validi" (a value whose text the step's field refuses) before "dati
 * insufficienti" (a value of 0), as the step checks the characters first. */
#include "report/compare_dialog.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "app/clipboard_text.h"
#include "app/dialog_data.h"
#include "app/kalto.h"
#include "archive/archive.h"
#include "calc/compare.h"
#include "report/compare_ids.h"
#include "report/compare_table.h"
#include "report/graph_dialog.h"
#include "report/report_file.h"
#include "report/report_ids.h"

#define LINE_LEN (PROTECTOR_NAME_LEN + LEVEL_TEXT_LEN + 64)
/* Where the level and the rating stand in a line, dialog units from the
 * list's left edge; the headings above the list stand there too. */
#define LEVEL_TAB 130
#define RATING_TAB 175
/* Pixels kept free between a name and the level after it. */
#define NAME_GAP 6

/* What the dialog keeps under its DWL_USER: the comparison it shows, and
 * where the comparison goes when the dialog closes (NULL: nowhere, it is
 * freed). */
typedef struct tagCOMPAREDATA {
    SHOWNCOMPARISON* lpKeeper;
    SHOWNCOMPARISON comparison;
} COMPAREDATA;

static COMPAREDATA* CompareData(HWND hDlg) { return (COMPAREDATA*)DialogData(hDlg); }

const SHOWNCOMPARISON* DialogComparison(HWND hDlg) {
    COMPAREDATA* data = CompareData(hDlg);

    return data ? &data->comparison : NULL;
}

static void CountName(LPCSTR lpszName, void* lpContext) {
    (void)lpszName;
    (*(int*)lpContext)++;
}

static BOOL ArchiveEmpty(void) {
    char szPath[DATA_PATH_LEN];
    int n = 0;

    BuildDataFilePath(hInst, szPath);
    ForEachProtectorName(szPath, CountName, &n);
    return n == 0;
}

void AddCompareCommand(HWND hDlg) {
    HMENU hMenu = GetSystemMenu(hDlg, FALSE);

    AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    AppendMenu(hMenu, MF_STRING | (ArchiveEmpty() ? MF_GRAYED : 0), IDM_COMPARE, "C&onfronta con l'archivio...");
}

void UpdateCompareCommand(HWND hDlg) {
    EnableMenuItem(GetSystemMenu(hDlg, FALSE), IDM_COMPARE, ArchiveEmpty() ? MF_GRAYED : MF_ENABLED);
}

void OpenComparison(HWND hDlg, SHOWNCOMPARISON* shown) {
    COMPAREDATA data;

    /* The menu item is greyed then, but a program's own WM_SYSCOMMAND could still come. */
    if (wizard.method < METHOD_SNR_CORRECTED || wizard.method > METHOD_OCTAVE_BAND) return;
    /* A comparison that fails leaves none behind, not the one before. */
    if (shown) ForgetComparison(shown);
    memset(&data, 0, sizeof(data));
    data.lpKeeper = shown;
    DialogBoxParam(hInst, "IDD_CONFRONTO", hDlg, CONFRONTO_DLGPROC, FarPtr(&data));
}

/* At WM_DESTROY: the comparison to its keeper, or freed. */
static void HandOverComparison(HWND hDlg) {
    COMPAREDATA* data = CompareData(hDlg);

    if (!data) return;
    if (data->lpKeeper) {
        ForgetComparison(data->lpKeeper);
        *data->lpKeeper = data->comparison;
    } else {
        ForgetComparison(&data->comparison);
    }
    FreeDialogData(hDlg);
}

/* ---- the archive read once ----------------------------------------------------- */

static void ReadName(LPCSTR lpszName, void* lpContext) {
    SHOWNCOMPARISON* c = (SHOWNCOMPARISON*)lpContext;
    ProtectorRecord* grown;

    if (c->count == c->capacity) {
        c->capacity = c->capacity ? 2 * c->capacity : 64;
        grown = (ProtectorRecord*)realloc(c->records, (size_t)c->capacity * sizeof(ProtectorRecord));
        if (!grown) {
            c->capacity = c->count;
            return;
        }
        c->records = grown;
    }
    ReadArchiveProtector(lpszName, &c->records[c->count], c->path);
    c->count++;
}

void ForgetComparison(SHOWNCOMPARISON* comparison) {
    free(comparison->records);
    free(comparison->rows);
    memset(comparison, 0, sizeof(*comparison));
}

/* FALSE when memory ran out. */
static BOOL Evaluate(SHOWNCOMPARISON* c) {
    int i;

    ForgetComparison(c);
    BuildDataFilePath(hInst, c->path);
    ForEachProtectorName(c->path, ReadName, c);
    c->rows = (COMPARISONROW*)malloc((size_t)(c->count ? c->count : 1) * sizeof(COMPARISONROW));
    if (!c->rows) {
        ForgetComparison(c);
        return FALSE;
    }
    for (i = 0; i < c->count; i++)
        EvaluateProtector(wizard.method, &wizardNoise, &c->records[i], wizard.actionLevel, i, &c->rows[i]);
    SortComparison(c->rows, c->count, wizard.actionLevel);
    return TRUE;
}

/* ---- the texts ------------------------------------------------------------------- */

/* A name with its tabs and line breaks as blanks, so that a line keeps its columns. */
static void CopyName(LPSTR lpszOut, LPCSTR lpszName) {
    for (; *lpszName; lpszName++)
        *lpszOut++ = (*lpszName == '\t' || *lpszName == '\r' || *lpszName == '\n') ? ' ' : *lpszName;
    *lpszOut = '\0';
}

/* The level of a row as the result step shows it, or nothing when it has none. */
static void RowLevel(LPSTR lpszOut, const COMPARISONROW* row) {
    if (row->status == CMP_RATED)
        FormatLevel(lpszOut, row->earLevel);
    else
        lpszOut[0] = '\0';
}

/* The name cut to lie within cxMax pixels, "…" where it is cut, so that a long
 * name leaves the level's column where the heading is. */
static void FitName(HDC hdc, LPSTR lpszName, int cxMax) {
    LPCSTR lpszEllipsis = "…"_cp;
    size_t len = strlen(lpszName);
    int cxEllipsis;

    if ((int)LOWORD(GetTextExtent(hdc, lpszName, (int)len)) <= cxMax) return;
    cxEllipsis = (int)LOWORD(GetTextExtent(hdc, lpszEllipsis, 1));
    while (len > 0) {
        lpszName[--len] = '\0';
        if ((int)LOWORD(GetTextExtent(hdc, lpszName, (int)len)) + cxEllipsis <= cxMax) break;
    }
    strcat(lpszName, lpszEllipsis);
}

static void FillList(HWND hDlg) {
    const SHOWNCOMPARISON* comparison = DialogComparison(hDlg);
    static int tabs[2] = {LEVEL_TAB, RATING_TAB};
    char szLine[LINE_LEN], szName[PROTECTOR_NAME_LEN + 2], szLevel[LEVEL_TEXT_LEN];
    const COMPARISONROW* row;
    HWND hList = GetDlgItem(hDlg, IDC_COMPARE_LIST);
    HDC hdc = GetDC(hList);
    HFONT hFont = (HFONT)SendMessage(hList, WM_GETFONT, 0, 0L);
    HGDIOBJ hOldFont = hFont ? SelectObject(hdc, hFont) : 0;
    /* The list's tab stops are dialog units of the system's base units; a
     * few pixels stay between the name and the level. */
    const int cxName = LEVEL_TAB * (int)LOWORD(GetDialogBaseUnits()) / 4 - NAME_GAP;
    int i;

    SendMessage(hList, LB_RESETCONTENT, 0, 0L);
    SendMessage(hList, LB_SETTABSTOPS, 2, FarPtr(tabs));
    for (i = 0; i < comparison->count; i++) {
        row = &comparison->rows[i];
        CopyName(szName, comparison->records[row->index].name);
        FitName(hdc, szName, cxName);
        RowLevel(szLevel, row);
        snprintf(szLine, sizeof(szLine), "%s\t%s\t%s", szName, szLevel, row->rating);
        SendMessage(hList, LB_ADDSTRING, 0, FarPtr(szLine));
    }
    SendMessage(hList, LB_SETCURSEL, 0, 0L);
    if (hOldFont) SelectObject(hdc, hOldFont);
    ReleaseDC(hList, hdc);
}

/* What "&Copia" puts on the clipboard: the table of the comparison with
 * tabs between its cells and its levels with the decimal separator of the
 * user's locale, for a spreadsheet to take as numbers. */
typedef struct tagTABLECOPY {
    const SHOWNCOMPARISON* comparison;
    char szDecimal[8];
} TABLECOPY;

static size_t BuildCopy(LPSTR lpszOut, size_t cbOut, const void* lpContext) {
    const TABLECOPY* copy = (const TABLECOPY*)lpContext;

    return BuildComparisonTable(copy->comparison, lpszOut, cbOut, '\t', copy->szDecimal, "\r\n");
}

static void CopyTable(HWND hDlg) {
    TABLECOPY copy;

    copy.comparison = DialogComparison(hDlg);
    GetProfileString("intl", "sDecimal", ".", copy.szDecimal, sizeof(copy.szDecimal));
    CopyTextToClipboard(hDlg, BuildCopy, &copy);
}

static LPCSTR RowName(int index, void* lpContext) { return ((const SHOWNCOMPARISON*)lpContext)->records[index].name; }

static void ShowGraph(HWND hDlg) {
    const SHOWNCOMPARISON* comparison = DialogComparison(hDlg);
    COMPAREPICTURE data;

    data.rows = comparison->rows;
    data.count = comparison->count;
    data.name = RowName;
    data.context = (void*)comparison;
    data.actionLevel = wizard.actionLevel;
    data.scaleRows = NULL;
    data.scaleCount = 0;
    OpenCompareGraph(hDlg, &data);
}

#define COMPARE_CAPTION "Kalto - Salva il confronto"

/* "&Salva...": the table as a CSV file for an Italian spreadsheet, chosen
 * in the Save As dialog, proposed as kalto-confronto-YYYYMMDD-HHMM.csv
 * where the reports go. A failure says why and lets the user choose again. */
static void SaveTable(HWND hDlg) {
    char szPath[REPORT_PATH_LEN], szMessage[REPORT_PATH_LEN + 256];
    time_t now = time(NULL);
    struct tm when;
    int error;

    localtime_r(&now, &when);
    BuildDocumentPath(szPath, "kalto-confronto-", ".csv", &when);
    while (ChooseSaveFile(hDlg, szPath, COMPARE_CAPTION, "File CSV (*.csv)\0*.csv\0Tutti i file (*.*)\0*.*\0", "csv",
                          COMPARE_HELP_CONTEXT)) {
        error = SaveComparisonCsv(szPath, DialogComparison(hDlg));
        if (!error) {
            snprintf(szMessage, sizeof(szMessage), "Il confronto è stato salvato nel file %s."_cp, szPath);
            MessageBox(hDlg, szMessage, COMPARE_CAPTION, MB_OK | MB_ICONINFORMATION);
            return;
        }
        snprintf(szMessage, sizeof(szMessage), "Il confronto non è stato salvato nel file %s: %s"_cp, szPath,
                 ReportErrorText(error));
        MessageBox(hDlg, szMessage, COMPARE_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    }
}

BOOL CALLBACK CONFRONTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char szSummary[COMPARE_SUMMARY_LEN];

    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            if (!KeepDialogData(hDlg, lParam, sizeof(COMPAREDATA)) || !Evaluate(&CompareData(hDlg)->comparison)) {
                MessageBox(hDlg, "Memoria insufficiente per il confronto.", "Kalto", MB_OK | MB_ICONEXCLAMATION);
                EndDialog(hDlg, 0);
                return TRUE;
            }
            BuildComparisonSummary(szSummary, wizard.method, &wizardNoise, wizard.actionLevel);
            SetDlgItemText(hDlg, IDC_COMPARE_SUMMARY, szSummary);
            FillList(hDlg);
            return TRUE;

        case WM_DESTROY: HandOverComparison(hDlg); return FALSE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_COMPARE_COPY: CopyTable(hDlg); return TRUE;
                case IDC_COMPARE_GRAPH: ShowGraph(hDlg); return TRUE;
                case IDC_COMPARE_SAVE: SaveTable(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, COMPARE_HELP_CONTEXT); return TRUE;
            }
            break;
    }
    return FALSE;
}
