/* Step 12: the protector archive. The list holds the names of the data
 * file's protectors; choosing one fills the form; the form can be stored as
 * a new protector, replace the chosen one, or be taken for the method
 * steps. The list and the form are the dialog's whole state. */
#include <stdlib.h>
#include <string.h>

#include "archive/archive.h"
#include "archive/archive_ids.h"
#include "archive/protector_list.h"
#include "archive/select_dialog.h"
#include "archive/select_ids.h"

#define FORM_TEXT_LEN 64 /* a value field's text is read with room for 63 */

/* The value fields in the order of the protector section's keys. On screen
 * the 8 kHz field stands left of the 4 kHz one; the order here is the keys'. */
static const int valueFields[PROTECTOR_VALUES] = {
    IDC_FORM_BAND0,     IDC_FORM_BAND0 + 1, IDC_FORM_BAND0 + 2, IDC_FORM_BAND0 + 3,
    IDC_FORM_BAND0 + 4, IDC_FORM_BAND0 + 5, IDC_FORM_BAND0 + 6, IDC_FORM_H,
    IDC_FORM_M,         IDC_FORM_L,         IDC_FORM_SNR,
};

/* What a failed write did not save; FormatWriteFailure adds the file and
 * the reason. A change reaches the file whole or not at all, so the archive
 * is as it was. */
static LPCSTR const lpszAddFailed = "Il DPI non è stato aggiunto all'archivio, che è rimasto com'era."_cp;
static LPCSTR const lpszModifyFailed = "Il DPI non è stato modificato: nell'archivio è rimasto com'era."_cp;
static LPCSTR const lpszDeleteFailed = "Il DPI non è stato eliminato: è ancora nell'archivio."_cp;

/* The one box that tells the user a write failed and what it did not save. */
static void TellWriteFailure(HWND hDlg, LPCSTR lpszWhat) {
    char szText[WRITE_FAILURE_LEN];

    FormatWriteFailure(szText, sizeof(szText), lpszWhat, archivePath);
    MessageBox(hDlg, szText, ARCHIVE_FAILED_CAPTION, MB_OK);
}

static BOOL IsValueField(int id) {
    int i;

    for (i = 0; i < PROTECTOR_VALUES; i++)
        if (valueFields[i] == id) return TRUE;
    return FALSE;
}

/* The form into a cleared record. Complete when every value is present (not
 * 0: a negative one counts) and the name is not empty. */
BOOL ReadProtectorForm(HWND hDlg, ProtectorRecord* lpRecord) {
    char szText[FORM_TEXT_LEN];
    BOOL bComplete;
    int i;

    for (i = 0; i < PROTECTOR_VALUES; i++)
        if (GetDlgItemText(hDlg, valueFields[i], szText, sizeof(szText)) > 0)
            SetProtectorValue(lpRecord, i, atof(szText));
    GetDlgItemText(hDlg, IDC_FORM_NAME, lpRecord->name, sizeof(lpRecord->name));
    bComplete = lpRecord->name[0] != '\0';
    for (i = 0; i < PROTECTOR_VALUES; i++)
        if (GetProtectorValue(lpRecord, i) == 0.0) bComplete = FALSE;
    return bComplete;
}

static BOOL ReadCompleteForm(HWND hDlg, ProtectorRecord* lpRecord) {
    memset(lpRecord, 0, sizeof(*lpRecord));
    if (ReadProtectorForm(hDlg, lpRecord)) return TRUE;
    MessageBox(hDlg, "Inserire i valori che mancano!", "Attenzione: inserimento dati non completo.", MB_OK);
    return FALSE;
}

/* The selected entry's name into a buffer of PROTECTOR_NAME_LEN + 1; FALSE,
 * with the buffer empty, when nothing is selected or the list can't give
 * the entry whole. */
static BOOL SelectedName(HWND hDlg, LPSTR lpszName) {
    LRESULT sel = SendDlgItemMessage(hDlg, IDC_PROTECTOR_LIST, CB_GETCURSEL, 0, 0L);
    LRESULT len;

    lpszName[0] = '\0';
    /* An index that a WPARAM can't carry back is no entry either. */
    if (sel < 0 || sel > 0x7FFF) return FALSE;
    len = SendDlgItemMessage(hDlg, IDC_PROTECTOR_LIST, CB_GETLBTEXTLEN, (WPARAM)sel, 0L);
    if (len == CB_ERR || len > PROTECTOR_NAME_LEN) return FALSE;
    if (SendDlgItemMessage(hDlg, IDC_PROTECTOR_LIST, CB_GETLBTEXT, (WPARAM)sel, FarPtr(lpszName)) == CB_ERR) {
        lpszName[0] = '\0';
        return FALSE;
    }
    return TRUE;
}

/* The form shows the chosen protector: its name, and its value texts as the
 * data file holds them (a missing section or key empties the field). */
static void ShowProtector(HWND hDlg) {
    char szName[PROTECTOR_NAME_LEN + 1];
    char szValue[VALUE_TEXT_LEN + 1];
    int i;

    if (!SelectedName(hDlg, szName)) return;
    SetDlgItemText(hDlg, IDC_FORM_NAME, szName);
    for (i = 0; i < PROTECTOR_VALUES; i++) {
        GetPrivateProfileString(szName, ProtectorKeys[i], "", szValue, sizeof(szValue), archivePath);
        SetDlgItemText(hDlg, valueFields[i], szValue);
    }
}

/* Every name and value stored must read back exactly as it was given, and
 * one name stands for one protector: what the file can't hold is refused
 * before anything is written. lpszOldName is the protector being changed
 * (NULL for a new one): its own name is no clash. */
static BOOL Storable(HWND hDlg, const ProtectorRecord* lpRecord, LPCSTR lpszOldName) {
    if (!ProtectorNameStorable(lpRecord->name)) {
        MessageBox(hDlg, ARCHIVE_BAD_NAME_TEXT, ARCHIVE_FAILED_CAPTION, MB_OK);
        return FALSE;
    }
    if (ProtectorNameTaken(lpRecord->name, lpszOldName, archivePath)) {
        MessageBox(hDlg, ARCHIVE_NAME_TAKEN_TEXT, ARCHIVE_FAILED_CAPTION, MB_OK);
        return FALSE;
    }
    if (!ProtectorValuesStorable(lpRecord)) {
        MessageBox(hDlg, ARCHIVE_BAD_VALUE_TEXT, ARCHIVE_FAILED_CAPTION, MB_OK);
        return FALSE;
    }
    /* A new protector needs a new index number. */
    if (lpszOldName == NULL && ArchiveIndexFull(archivePath)) {
        MessageBox(hDlg, ARCHIVE_INDEX_FULL_TEXT, ARCHIVE_FAILED_CAPTION, MB_OK);
        return FALSE;
    }
    return TRUE;
}

static void Add(HWND hDlg) {
    ProtectorRecord record;

    if (!ReadCompleteForm(hDlg, &record) || !Storable(hDlg, &record, NULL)) return;
    if (AppendProtector(&record, archivePath))
        FillProtectorList(hDlg, archivePath);
    else
        TellWriteFailure(hDlg, lpszAddFailed);
}

/* Asks before a change to the selected protector; TRUE for Yes only. */
static BOOL Confirm(HWND hDlg, LPCSTR lpszText, LPSTR lpszName) {
    if (!SelectedName(hDlg, lpszName)) return FALSE;
    return MessageBox(hDlg, lpszText, lpszName, MB_YESNOCANCEL) == IDYES;
}

static void Modify(HWND hDlg) {
    char szOldName[PROTECTOR_NAME_LEN + 1];
    char szTexts[PROTECTOR_VALUES][VALUE_TEXT_LEN + 1];
    LPCSTR lpszTexts[PROTECTOR_VALUES];
    ProtectorRecord record;
    WORD index;
    int i;

    if (!Confirm(hDlg, "Volete modificare il DPI selezionato con i valori correnti?", szOldName)) return;
    if (!ReadCompleteForm(hDlg, &record)) return;
    index = FindProtectorIndex(szOldName, archivePath);
    /* The file changed meanwhile and the protector is gone: nothing to change. */
    if (index != 0) {
        if (!Storable(hDlg, &record, szOldName)) return;
        for (i = 0; i < PROTECTOR_VALUES; i++) {
            GetDlgItemText(hDlg, valueFields[i], szTexts[i], VALUE_TEXT_LEN + 1);
            lpszTexts[i] = szTexts[i];
        }
        if (!ReplaceProtector(szOldName, record.name, lpszTexts, archivePath)) TellWriteFailure(hDlg, lpszModifyFailed);
    }
    FillProtectorList(hDlg, archivePath);
}

static void Delete(HWND hDlg) {
    char szName[PROTECTOR_NAME_LEN + 1];

    if (!Confirm(hDlg, "Volete eliminare il DPI dalla lista?", szName)) return;
    if (FindProtectorIndex(szName, archivePath) != 0 && !DeleteProtector(szName, archivePath))
        TellWriteFailure(hDlg, lpszDeleteFailed);
    FillProtectorList(hDlg, archivePath);
}

static void TakeForm(HWND hDlg) {
    ProtectorRecord record;

    if (!ReadCompleteForm(hDlg, &record)) return;
    wizard.selectedProtector = record;
    GoToStep(hDlg, STEP_NOISE_DATA);
}

BOOL CALLBACK SELECT_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SendDlgItemMessage(hDlg, IDC_FORM_NAME, EM_LIMITTEXT, PROTECTOR_NAME_LEN, 0L);
            CenterWindow(hDlg);
            BuildDataFilePath((HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE), archivePath);
            FillProtectorList(hDlg, archivePath);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_PROTECTOR_LIST:
                    if (HIWORD(lParam) == CBN_SELCHANGE) ShowProtector(hDlg);
                    return TRUE;

                case IDC_AGGIUNGI: Add(hDlg); return TRUE;

                case IDC_MODIFICA: Modify(hDlg); return TRUE;

                case IDC_ELIMINA: Delete(hDlg); return TRUE;

                case IDC_AVANTI: TakeForm(hDlg); return TRUE;

                case IDC_INDIETRO: GoToStep(hDlg, STEP_PROTECTOR_TYPES); return TRUE;
            }
            /* A value field is checked as it is left; the name field is not. */
            if (IsValueField(wParam))
                return HIWORD(lParam) == EN_KILLFOCUS ? (BOOL)CheckNumericField((HWND)LOWORD(lParam)) : FALSE;
            break;
    }
    return StepDefault(hDlg, message, wParam, STEP_ARCHIVE);
}
