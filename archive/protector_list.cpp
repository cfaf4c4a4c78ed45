/* The archive dialog's list of the protectors: the names of the index, and
 * the boxes that tell once a run what the list can't show. */
#include "archive/protector_list.h"

#include <stdio.h>

#include "archive/archive.h"
#include "archive/archive_ids.h"

/* The list takes at most 32767 names (its indices are signed 16-bit
 * numbers); the rest stay in the file, and the user hears so once a run. */
#define LIST_FULL_TEXT                                                                                              \
    "L'archivio contiene %d DPI, più dei %d che la lista può mostrare: sono elencati i primi %d dell'indice. "_cp \
    "Gli altri restano nel file, ma non si possono scegliere dalla lista."_cp
#define LIST_FULL_LEN 256

typedef struct tagLISTFILL {
    HWND hDlg;
    int nListed;
    BOOL bFull; /* the list refused a name */
} LISTFILL;

static void AddToList(LPCSTR lpszName, void* lpContext) {
    LISTFILL* lpFill = (LISTFILL*)lpContext;
    LRESULT result = SendDlgItemMessage(lpFill->hDlg, IDC_PROTECTOR_LIST, CB_ADDSTRING, 0, FarPtr(lpszName));

    if (result == CB_ERR || result == CB_ERRSPACE)
        lpFill->bFull = TRUE;
    else
        lpFill->nListed++;
}

static void TellListFull(const LISTFILL* lpFill, int nNames) {
    static BOOL bTold = FALSE;
    char szText[LIST_FULL_LEN];

    if (bTold || !lpFill->bFull) return;
    bTold = TRUE;
    snprintf(szText, sizeof(szText), LIST_FULL_TEXT, nNames, lpFill->nListed, lpFill->nListed);
    MessageBox(lpFill->hDlg, szText, ARCHIVE_INDEX_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

/* The user hears once a run that the list stops at 65535, so that the
 * protectors past it are not lost without a word: they stay in the file. */
static void TellIndexBeyond(HWND hDlg, LPCSTR lpszPath) {
    static BOOL bTold = FALSE;
    char szLast[LAST_TEXT_LEN];
    char szText[ARCHIVE_INDEX_BEYOND_LEN];

    if (bTold || !ArchiveIndexBeyond(lpszPath)) return;
    bTold = TRUE;
    GetLastIndexText(lpszPath, szLast, sizeof(szLast));
    snprintf(szText, sizeof(szText), ARCHIVE_INDEX_BEYOND_TEXT, szLast);
    MessageBox(hDlg, szText, ARCHIVE_INDEX_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

void FillProtectorList(HWND hDlg, LPCSTR lpszPath) {
    LISTFILL fill;
    int nNames;

    fill.hDlg = hDlg;
    fill.nListed = 0;
    fill.bFull = FALSE;
    SendDlgItemMessage(hDlg, IDC_PROTECTOR_LIST, CB_RESETCONTENT, 0, 0);
    nNames = ForEachProtectorName(lpszPath, AddToList, &fill);
    TellIndexBeyond(hDlg, lpszPath);
    TellListFull(&fill, nNames);
}
