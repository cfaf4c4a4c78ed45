/* The archive's operations on the data file, each through the private-profile
 * functions one key at a time. Nothing is kept between calls: every listing
 * and every search reads the index again. */
#include "archive/archive.h"

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "archive/archive_ids.h"

#define INDEX_SECTION "NOMEDPI"
#define SETTINGS_SECTION "SETTINGS"
#define LAST_KEY "Ultimo"
/* An index number as decimal text, terminator included. */
#define NUMBER_TEXT_LEN 8
/* Room for a text that an undone append puts back: longer texts come back
 * cut, which a file of this program never holds. */
#define RESTORE_TEXT_LEN 1024
/* The writes of an append: Ultimo, the index entry, the eleven values. */
#define APPEND_WRITES (2 + PROTECTOR_VALUES)

LPCSTR const ProtectorKeys[PROTECTOR_VALUES] = {"0", "1", "2", "3", "4", "5", "6", "H", "M", "L", "S"};

char archivePath[DATA_PATH_LEN];

/* Letters A to Z match either case; every other byte, accented letters
 * included, must be equal. */
static BOOL NamesEqual(LPCSTR a, LPCSTR b) {
    char ca, cb;

    for (;; a++, b++) {
        ca = *a;
        cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = (char)(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = (char)(cb - 'a' + 'A');
        if (ca != cb) return FALSE;
        if (ca == '\0') return TRUE;
    }
}

/* What the profile functions trim around names and values. */
static BOOL IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int ForEachProtectorName(LPCSTR lpszPath, void (*lpfnName)(LPCSTR lpszName, void* lpContext), void* lpContext) {
    char szKey[NUMBER_TEXT_LEN];
    char szName[PROTECTOR_NAME_LEN + 1];
    WORD n;
    DWORD i; /* 32 bits, so that Ultimo 65535 ends the loop */
    int count = 0;

    n = (WORD)GetPrivateProfileInt(INDEX_SECTION, LAST_KEY, 0, lpszPath);
    for (i = 1; i <= n; i++) {
        snprintf(szKey, sizeof(szKey), "%u", (unsigned)i);
        if (GetPrivateProfileString(INDEX_SECTION, szKey, "", szName, sizeof(szName), lpszPath) > 0) {
            lpfnName(szName, lpContext);
            count++;
        }
    }
    return count;
}

static void AddToList(LPCSTR lpszName, void* lpContext) {
    SendDlgItemMessage(*(HWND*)lpContext, IDC_PROTECTOR_LIST, CB_ADDSTRING, 0, FarPtr(lpszName));
}

void FillProtectorList(HWND hDlg, LPCSTR lpszPath) {
    SendDlgItemMessage(hDlg, IDC_PROTECTOR_LIST, CB_RESETCONTENT, 0, 0);
    ForEachProtectorName(lpszPath, AddToList, &hDlg);
}

double ArchiveValueAsRead(LPCSTR lpszValueText) {
    char szLevel[LEVEL_TEXT_LEN];

    FormatLevel(szLevel, LevelFieldValue(lpszValueText));
    return LevelFieldValue(szLevel);
}

void ReadArchiveProtector(LPCSTR lpszName, ProtectorRecord* lpRecord, LPCSTR lpszPath) {
    char szValue[VALUE_TEXT_LEN + 1];
    int i;

    memset(lpRecord, 0, sizeof(*lpRecord));
    strncpy(lpRecord->name, lpszName, sizeof(lpRecord->name) - 1);
    for (i = 0; i < PROTECTOR_VALUES; i++) {
        GetPrivateProfileString(lpszName, ProtectorKeys[i], "", szValue, sizeof(szValue), lpszPath);
        SetProtectorValue(lpRecord, i, ArchiveValueAsRead(szValue));
    }
}

WORD FindProtectorIndex(LPCSTR lpszName, LPCSTR lpszPath) {
    char szKey[NUMBER_TEXT_LEN];
    char szEntry[PROTECTOR_NAME_LEN + 1];
    WORD n;
    DWORD i;

    n = (WORD)GetPrivateProfileInt(INDEX_SECTION, LAST_KEY, 0, lpszPath);
    for (i = 1; i <= n; i++) {
        snprintf(szKey, sizeof(szKey), "%u", (unsigned)i);
        GetPrivateProfileString(INDEX_SECTION, szKey, "", szEntry, sizeof(szEntry), lpszPath);
        if (NamesEqual(szEntry, lpszName)) return (WORD)i;
    }
    return 0;
}

/* A name is stored twice: as the section's header "[" name "]" and as the
 * value of its index entry. The readers trim blanks around both, take the
 * header up to its first "]", strip one pair of double quotes around a value,
 * and end a line at a line break; the index entry is read with room for
 * PROTECTOR_NAME_LEN characters. A name holding "=" or beginning with ";" or
 * "[" reads back here, but not from every INI reader a user may open the
 * file with (some split a line at its last "=", some take a value that
 * begins with "[" or ";" for a header or a comment), so those are refused
 * too. SETTINGS and NOMEDPI would share the program's own sections. */
BOOL ProtectorNameStorable(LPCSTR lpszName) {
    size_t len, i;

    if (lpszName == NULL) return FALSE;
    len = strlen(lpszName);
    if (len == 0 || len > PROTECTOR_NAME_LEN) return FALSE;
    if (IsBlank(lpszName[0]) || IsBlank(lpszName[len - 1])) return FALSE;
    if (lpszName[0] == ';' || lpszName[0] == '[') return FALSE;
    if (len >= 2 && lpszName[0] == '"' && lpszName[len - 1] == '"') return FALSE;
    for (i = 0; i < len; i++)
        if (lpszName[i] == ']' || lpszName[i] == '=' || lpszName[i] == '\r' || lpszName[i] == '\n') return FALSE;
    if (NamesEqual(lpszName, SETTINGS_SECTION) || NamesEqual(lpszName, INDEX_SECTION)) return FALSE;
    return TRUE;
}

/* "%4.1f" of 99999.95 and above, or of -9999.95 and below, takes 8
 * characters or more, and a value text holds 7. */
BOOL ProtectorValuesStorable(const ProtectorRecord* lpRecord) {
    char szText[LEVEL_TEXT_LEN];
    int k;

    for (k = 0; k < PROTECTOR_VALUES; k++) {
        const double value = GetProtectorValue(lpRecord, k);
        if (!isfinite(value)) return FALSE;
        FormatLevel(szText, value);
        if (strlen(szText) > VALUE_TEXT_LEN) return FALSE;
    }
    return TRUE;
}

BOOL ProtectorNameTaken(LPCSTR lpszName, LPCSTR lpszOldName, LPCSTR lpszPath) {
    const WORD i = FindProtectorIndex(lpszName, lpszPath);
    if (i == 0) return FALSE;
    return lpszOldName == NULL || i != FindProtectorIndex(lpszOldName, lpszPath);
}

/* ---- Appending, undone when a write fails ----------------------------------- */

/* A key as it was before an append or a change wrote it. */
typedef struct tagKEYBEFORE {
    LPCSTR lpszSection;
    LPCSTR lpszKey;
    BOOL bPresent;
    char szText[RESTORE_TEXT_LEN];
} KEYBEFORE;

/* A key is absent when the reader hands back either default it is given. */
static void RememberKey(KEYBEFORE* lpBefore, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszPath) {
    char szOther[2];

    lpBefore->lpszSection = lpszSection;
    lpBefore->lpszKey = lpszKey;
    GetPrivateProfileString(lpszSection, lpszKey, "a", lpBefore->szText, sizeof(lpBefore->szText), lpszPath);
    GetPrivateProfileString(lpszSection, lpszKey, "b", szOther, sizeof(szOther), lpszPath);
    lpBefore->bPresent = strcmp(lpBefore->szText, "a") != 0 || strcmp(szOther, "b") != 0;
}

static void RestoreKey(const KEYBEFORE* lpBefore, LPCSTR lpszPath) {
    WritePrivateProfileString(lpBefore->lpszSection, lpBefore->lpszKey, lpBefore->bPresent ? lpBefore->szText : NULL,
                              lpszPath);
}

static BOOL SectionHasKeys(LPCSTR lpszSection, LPCSTR lpszPath) {
    char szKeys[4];
    return GetPrivateProfileString(lpszSection, NULL, "", szKeys, sizeof(szKeys), lpszPath) > 0;
}

/* Takes back the first nDone writes of an append, the last first. A section
 * that had no keys before is removed whole, with the lines under its header:
 * a section that the append created leaves nothing behind. Every other key
 * gets its old text back, or goes when it was absent. So the file reads as it
 * did, and holds the same bytes unless its last line had no line ending (a
 * written line gives it one) or a restored key's line was spelled otherwise
 * ("Ultimo = 3" comes back as "Ultimo=3"). */
static void UndoAppend(const KEYBEFORE* lpBefore, int nDone, BOOL bIndexHadKeys, BOOL bSectionHadKeys,
                       LPCSTR lpszPath) {
    int k;

    if (nDone > 2) {
        if (bSectionHadKeys)
            for (k = nDone - 1; k >= 2; k--) RestoreKey(&lpBefore[k], lpszPath);
        else
            WritePrivateProfileString(lpBefore[2].lpszSection, NULL, NULL, lpszPath);
    }
    if (!bIndexHadKeys) {
        if (nDone > 0) WritePrivateProfileString(INDEX_SECTION, NULL, NULL, lpszPath);
        return;
    }
    for (k = (nDone < 2 ? nDone : 2) - 1; k >= 0; k--) RestoreKey(&lpBefore[k], lpszPath);
}

BOOL AppendProtector(const ProtectorRecord* lpRecord, LPCSTR lpszPath) {
    static KEYBEFORE before[APPEND_WRITES];
    char szNumber[NUMBER_TEXT_LEN];
    char szValues[PROTECTOR_VALUES][LEVEL_TEXT_LEN];
    LPCSTR lpszText[APPEND_WRITES];
    BOOL bIndexHadKeys, bSectionHadKeys;
    WORD n;
    int k;

    if (!ProtectorNameStorable(lpRecord->name) || !ProtectorValuesStorable(lpRecord)) return FALSE;
    if (FindProtectorIndex(lpRecord->name, lpszPath) != 0) return FALSE;

    /* Index numbers are 16-bit: past 65535 the next would be 0, which no
     * listing reads, and Ultimo 0 would hide every protector. */
    n = (WORD)GetPrivateProfileInt(INDEX_SECTION, LAST_KEY, 0, lpszPath);
    if (n == 0xFFFF) return FALSE;
    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)n + 1);
    for (k = 0; k < PROTECTOR_VALUES; k++) FormatLevel(szValues[k], GetProtectorValue(lpRecord, k));

    bIndexHadKeys = SectionHasKeys(INDEX_SECTION, lpszPath);
    bSectionHadKeys = SectionHasKeys(lpRecord->name, lpszPath);
    RememberKey(&before[0], INDEX_SECTION, LAST_KEY, lpszPath);
    lpszText[0] = szNumber;
    RememberKey(&before[1], INDEX_SECTION, szNumber, lpszPath);
    lpszText[1] = lpRecord->name;
    for (k = 0; k < PROTECTOR_VALUES; k++) {
        RememberKey(&before[2 + k], lpRecord->name, ProtectorKeys[k], lpszPath);
        lpszText[2 + k] = szValues[k];
    }

    for (k = 0; k < APPEND_WRITES; k++)
        if (!WritePrivateProfileString(before[k].lpszSection, before[k].lpszKey, lpszText[k], lpszPath)) {
            UndoAppend(before, k, bIndexHadKeys, bSectionHadKeys, lpszPath);
            return FALSE;
        }
    return TRUE;
}

/* ---- Replacing and deleting ------------------------------------------------- */

/* The protector's index entry and value keys as they are, before a change. */
static void RememberProtector(LPCSTR lpszName, LPCSTR lpszNumber, KEYBEFORE* lpIndex, KEYBEFORE* lpValues,
                              LPCSTR lpszPath) {
    int k;

    RememberKey(lpIndex, INDEX_SECTION, lpszNumber, lpszPath);
    for (k = 0; k < PROTECTOR_VALUES; k++) RememberKey(&lpValues[k], lpszName, ProtectorKeys[k], lpszPath);
}

/* Puts the protector back as it was remembered, after a change that failed
 * half way: what the change wrote under lpszWritten goes, the index entry
 * and the values come back (the section at the end of the file). */
static void RestoreProtector(LPCSTR lpszWritten, const KEYBEFORE* lpIndex, const KEYBEFORE* lpValues, LPCSTR lpszPath) {
    int k;

    if (lpszWritten) WritePrivateProfileString(lpszWritten, NULL, NULL, lpszPath);
    RestoreKey(lpIndex, lpszPath);
    for (k = 0; k < PROTECTOR_VALUES; k++)
        if (lpValues[k].bPresent) RestoreKey(&lpValues[k], lpszPath);
}

BOOL ReplaceProtector(LPCSTR lpszOldName, LPCSTR lpszNewName, LPCSTR lpszValues[PROTECTOR_VALUES], LPCSTR lpszPath) {
    static KEYBEFORE index, values[PROTECTOR_VALUES];
    char szNumber[NUMBER_TEXT_LEN];
    char szText[VALUE_TEXT_LEN + 1];
    WORD i, j;
    int k;

    /* The file changed since the list was filled: the dialog fills it anew. */
    i = FindProtectorIndex(lpszOldName, lpszPath);
    if (i == 0) return TRUE;
    /* The dialog refuses both with a box before it gets here. */
    if (!ProtectorNameStorable(lpszNewName)) return FALSE;
    j = FindProtectorIndex(lpszNewName, lpszPath);
    if (j != 0 && j != i) return FALSE;

    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)i);
    RememberProtector(lpszOldName, szNumber, &index, values, lpszPath);
    /* Each write replaces the file whole: the first that fails changed
     * nothing, and what the ones before it did is taken back, so that a
     * full disk never costs the protector its values. */
    if (!WritePrivateProfileString(lpszOldName, NULL, NULL, lpszPath)) return FALSE;
    if (!WritePrivateProfileString(INDEX_SECTION, szNumber, lpszNewName, lpszPath)) {
        RestoreProtector(NULL, &index, values, lpszPath);
        return FALSE;
    }
    for (k = 0; k < PROTECTOR_VALUES; k++) {
        strncpy(szText, lpszValues[k], VALUE_TEXT_LEN);
        szText[VALUE_TEXT_LEN] = '\0';
        if (!WritePrivateProfileString(lpszNewName, ProtectorKeys[k], szText, lpszPath)) {
            RestoreProtector(lpszNewName, &index, values, lpszPath);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL DeleteProtector(LPCSTR lpszName, LPCSTR lpszPath) {
    static KEYBEFORE index, values[PROTECTOR_VALUES];
    char szNumber[NUMBER_TEXT_LEN];
    WORD i;

    i = FindProtectorIndex(lpszName, lpszPath);
    if (i == 0) return TRUE;
    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)i);
    RememberProtector(lpszName, szNumber, &index, values, lpszPath);
    if (!WritePrivateProfileString(lpszName, NULL, NULL, lpszPath)) return FALSE;
    if (!WritePrivateProfileString(INDEX_SECTION, szNumber, NULL, lpszPath)) {
        RestoreProtector(NULL, &index, values, lpszPath);
        return FALSE;
    }
    return TRUE;
}
