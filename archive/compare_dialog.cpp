/* The comparison of the whole archive against the noise of the last method
 * step: one line a protector, its level at the ear and its rating, ordered
 * by SortComparison; "&Copia" puts the table on the clipboard. A protector
 * the step would not rate has no level and its own word instead, after the
 * rated ones: "non valutabile", "totale troppo basso", then "dati non
 * validi" (a value whose text the step's field refuses) before "dati
 * insufficienti" (a value of 0), as the step checks the characters first. */
#include "archive/compare_dialog.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app/kalto.h"
#include "archive/archive.h"
#include "archive/compare_ids.h"
#include "calc/compare.h"
#include "report/graph_dialog.h"
#include "report/report_ids.h"

#define LINE_LEN (PROTECTOR_NAME_LEN + LEVEL_TEXT_LEN + 64)
#define SUMMARY_LEN (10 * LEVEL_TEXT_LEN + 128)
/* Where the level and the rating stand in a line, dialog units from the
 * list's left edge; the headings above the list stand there too. */
#define LEVEL_TAB 130
#define RATING_TAB 175

/* The archive as read when the dialog last opened, and its rows in order:
 * kept after the dialog closes, for the result step's report. */
typedef struct tagCOMPARISON {
    int count;
    int capacity;
    ProtectorRecord* records;
    COMPARISONROW* rows;
    char path[DATA_PATH_LEN];
} COMPARISON;

static COMPARISON comparison;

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

void OpenComparison(HWND hDlg) {
    /* The menu item is greyed then, but a program's own WM_SYSCOMMAND could still come. */
    if (wizard.method < METHOD_SNR_CORRECTED || wizard.method > METHOD_OCTAVE_BAND) return;
    DialogBox(hInst, "IDD_CONFRONTO", hDlg, CONFRONTO_DLGPROC);
}

/* ---- the archive read once ----------------------------------------------------- */

static void ReadName(LPCSTR lpszName, void* lpContext) {
    COMPARISON* c = (COMPARISON*)lpContext;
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

void ForgetComparison(void) {
    free(comparison.records);
    free(comparison.rows);
    memset(&comparison, 0, sizeof(comparison));
}

void GetShownComparison(int* lpCount, const COMPARISONROW** lplpRows, const ProtectorRecord** lplpRecords) {
    *lpCount = comparison.rows ? comparison.count : 0;
    *lplpRows = comparison.rows;
    *lplpRecords = comparison.records;
}

/* FALSE when memory ran out. */
static BOOL Evaluate(void) {
    int i;

    ForgetComparison();
    BuildDataFilePath(hInst, comparison.path);
    ForEachProtectorName(comparison.path, ReadName, &comparison);
    comparison.rows = (COMPARISONROW*)malloc((size_t)(comparison.count ? comparison.count : 1) * sizeof(COMPARISONROW));
    if (!comparison.rows) {
        ForgetComparison();
        return FALSE;
    }
    for (i = 0; i < comparison.count; i++)
        EvaluateProtector(wizard.method, &wizardNoise, &comparison.records[i], wizard.actionLevel, i,
                          &comparison.rows[i]);
    SortComparison(comparison.rows, comparison.count, wizard.actionLevel);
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

/* What the lines are measured against: the method, its noise, the action level. */
static void BuildSummary(LPSTR lpszOut) {
    char szA[LEVEL_TEXT_LEN], szC[LEVEL_TEXT_LEN], szLact[LEVEL_TEXT_LEN];
    char szNoise[8 * LEVEL_TEXT_LEN + 64];

    FormatLevel(szA, wizardNoise.laeq);
    FormatLevel(szC, wizardNoise.lceq);
    snprintf(szLact, sizeof(szLact), "%.0f", wizard.actionLevel);
    switch (wizard.method) {
        case METHOD_SNR: snprintf(szNoise, sizeof(szNoise), "LCeq %s dBC", szC); break;
        case METHOD_SNR_CORRECTED: snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA", szA); break;
        case METHOD_HML_CHECK:
            snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA, classe %s", szA, wizardNoise.hmlClassL ? "L" : "HM");
            break;
        case METHOD_HML: snprintf(szNoise, sizeof(szNoise), "LAeq %s dBA, LCeq %s dBC", szA, szC); break;
        default: {
            /* The seven bands, 125 Hz to 8 kHz. */
            char szBand[LEVEL_TEXT_LEN];
            size_t used = (size_t)snprintf(szNoise, sizeof(szNoise), "bande");
            int k;
            for (k = 0; k < PROTECTOR_BANDS && used < sizeof(szNoise); k++) {
                FormatLevel(szBand, wizardNoise.bands[k]);
                used += (size_t)snprintf(szNoise + used, sizeof(szNoise) - used, "%s%s", k ? "/" : " ", szBand);
            }
            strncat(szNoise, " dB", sizeof(szNoise) - strlen(szNoise) - 1);
            break;
        }
    }
    snprintf(lpszOut, SUMMARY_LEN, "Metodo %s, %s; livello d'azione %s dBA.", MethodName(wizard.method), szNoise,
             szLact);
}

static void FillList(HWND hDlg) {
    static int tabs[2] = {LEVEL_TAB, RATING_TAB};
    char szLine[LINE_LEN], szName[PROTECTOR_NAME_LEN + 1], szLevel[LEVEL_TEXT_LEN];
    const COMPARISONROW* row;
    int i;

    SendDlgItemMessage(hDlg, IDC_COMPARE_LIST, LB_RESETCONTENT, 0, 0L);
    SendDlgItemMessage(hDlg, IDC_COMPARE_LIST, LB_SETTABSTOPS, 2, FarPtr(tabs));
    for (i = 0; i < comparison.count; i++) {
        row = &comparison.rows[i];
        CopyName(szName, comparison.records[row->index].name);
        RowLevel(szLevel, row);
        snprintf(szLine, sizeof(szLine), "%s\t%s\t%s", szName, szLevel, row->rating);
        SendDlgItemMessage(hDlg, IDC_COMPARE_LIST, LB_ADDSTRING, 0, FarPtr(szLine));
    }
    SendDlgItemMessage(hDlg, IDC_COMPARE_LIST, LB_SETCURSEL, 0, 0L);
}

/* The table as tab-separated text with a header line, its levels with the
 * decimal separator of the user's locale, for a spreadsheet to take as
 * numbers. */
static void CopyTable(HWND hDlg) {
    char szDecimal[8], szName[PROTECTOR_NAME_LEN + 1], szLevel[LEVEL_TEXT_LEN];
    LPCSTR lpszLevel;
    HGLOBAL hText;
    LPSTR lpText, lpPoint;
    size_t size, used;
    int i;

    GetProfileString("intl", "sDecimal", ".", szDecimal, sizeof(szDecimal));
    size = 128 + (size_t)comparison.count * LINE_LEN;
    hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (DWORD)size);
    if (!hText) return;
    lpText = (LPSTR)GlobalLock(hText);
    used = (size_t)snprintf(lpText, size, "DPI\tLivello all'orecchio (dBA)\tGiudizio\r\n");
    for (i = 0; i < comparison.count; i++) {
        const COMPARISONROW* row = &comparison.rows[i];
        CopyName(szName, comparison.records[row->index].name);
        RowLevel(szLevel, row);
        for (lpszLevel = szLevel; *lpszLevel == ' '; lpszLevel++)
            ;
        used += (size_t)snprintf(lpText + used, size - used, "%s\t", szName);
        /* The level, its point as the locale writes it. */
        for (lpPoint = (LPSTR)lpszLevel; *lpPoint; lpPoint++) {
            if (*lpPoint == '.')
                used += (size_t)snprintf(lpText + used, size - used, "%s", szDecimal);
            else
                lpText[used++] = *lpPoint;
        }
        used += (size_t)snprintf(lpText + used, size - used, "\t%s\r\n", row->rating);
    }
    GlobalUnlock(hText);
    if (OpenClipboard(hDlg)) {
        EmptyClipboard();
        SetClipboardData(CF_TEXT, hText);
        CloseClipboard();
    } else {
        GlobalFree(hText);
    }
}

static LPCSTR RowName(int index, void* lpContext) {
    (void)lpContext;
    return comparison.records[index].name;
}

static void ShowGraph(HWND hDlg) {
    COMPAREPICTURE data;

    data.rows = comparison.rows;
    data.count = comparison.count;
    data.name = RowName;
    data.context = NULL;
    data.actionLevel = wizard.actionLevel;
    data.scaleRows = NULL;
    data.scaleCount = 0;
    OpenCompareGraph(hDlg, &data);
}

BOOL CALLBACK CONFRONTO_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char szSummary[SUMMARY_LEN];

    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CenterWindow(hDlg);
            if (!Evaluate()) {
                MessageBox(hDlg, "Memoria insufficiente per il confronto.", "Kalto", MB_OK | MB_ICONEXCLAMATION);
                EndDialog(hDlg, 0);
                return TRUE;
            }
            BuildSummary(szSummary);
            SetDlgItemText(hDlg, IDC_COMPARE_SUMMARY, szSummary);
            FillList(hDlg);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_COMPARE_COPY: CopyTable(hDlg); return TRUE;
                case IDC_COMPARE_GRAPH: ShowGraph(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case IDC_HELP: WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, COMPARE_HELP_CONTEXT); return TRUE;
            }
            break;
    }
    return FALSE;
}
