/* The archive's operations on the data file, each through the private-profile
 * functions one key at a time; a change's writes reach the file together, in
 * one replacement of it. Nothing is kept between calls: every listing and
 * every search reads the index again. */
#include "archive/archive.h"

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "archive/data_file_keys.h"

/* An index number as decimal text, terminator included. */
#define NUMBER_TEXT_LEN 8
/* Room for a text that a rename carries to the new section: a longer text
 * comes over cut, which a file of this program never holds. */
#define CARRIED_TEXT_LEN 1024
/* The last index number a 16-bit Ultimo can hand out. */
#define LAST_INDEX 0xFFFF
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

/* GetPrivateProfileInt gives Ultimo as a 16-bit number: 100000 would read
 * as 34464. The text says how far the index really goes; index numbers past
 * the last 16-bit one can't be read or handed out, so the index is taken
 * to end there. lpbBeyond, when given, tells whether the file's Ultimo goes
 * further. */
BOOL LastIndexBeyond(LPCSTR lpszText) {
    DWORD value = 0;

    if (*lpszText == '+') lpszText++;
    for (; *lpszText >= '0' && *lpszText <= '9'; lpszText++) {
        value = value * 10 + (DWORD)(*lpszText - '0');
        if (value > LAST_INDEX) return TRUE;
    }
    return FALSE;
}

int GetLastIndexText(LPCSTR lpszPath, LPSTR lpszText, int cbText) {
    return GetPrivateProfileString(INDEX_SECTION, LAST_KEY, "", lpszText, cbText, lpszPath);
}

static WORD LastIndex(LPCSTR lpszPath, BOOL* lpbBeyond) {
    char szText[LAST_TEXT_LEN];
    BOOL bBeyond;

    GetLastIndexText(lpszPath, szText, sizeof(szText));
    bBeyond = LastIndexBeyond(szText);
    if (lpbBeyond) *lpbBeyond = bBeyond;
    if (bBeyond) return LAST_INDEX;
    return (WORD)GetPrivateProfileInt(INDEX_SECTION, LAST_KEY, 0, lpszPath);
}

BOOL ArchiveIndexBeyond(LPCSTR lpszPath) {
    BOOL bBeyond;

    LastIndex(lpszPath, &bBeyond);
    return bBeyond;
}

BOOL ArchiveIndexFull(LPCSTR lpszPath) { return LastIndex(lpszPath, NULL) == LAST_INDEX; }

/* The box names the file the write went to: the user's own copy where the
 * program's folder may not be written. */
void FormatWriteFailure(LPSTR lpszText, int cbText, LPCSTR lpszWhat, LPCSTR lpszPath) {
    char szReason[WRITE_REASON_LEN];
    char szInUse[DATA_IN_USE_LEN];

    GetProfileFileInUse(lpszPath, szInUse, sizeof(szInUse));
    if (GetLastProfileWriteError(szReason, sizeof(szReason)) > 0)
        snprintf(lpszText, (size_t)cbText, "%s Impossibile scrivere in %s: %s.", lpszWhat, szInUse, szReason);
    else
        snprintf(lpszText, (size_t)cbText, "%s Impossibile scrivere in %s.", lpszWhat, szInUse);
}

int ForEachIndexEntry(LPCSTR lpszPath, LPSTR lpszEntry, int cbEntry,
                      void (*lpfnEntry)(LPCSTR lpszEntry, int nLength, void* lpContext), void* lpContext) {
    char szKey[NUMBER_TEXT_LEN];
    WORD n;
    DWORD i; /* 32 bits, so that Ultimo 65535 ends the loop */
    int length, count = 0;

    n = LastIndex(lpszPath, NULL);
    for (i = 1; i <= n; i++) {
        snprintf(szKey, sizeof(szKey), "%u", (unsigned)i);
        length = GetPrivateProfileString(INDEX_SECTION, szKey, "", lpszEntry, cbEntry, lpszPath);
        if (length > 0) {
            lpfnEntry(lpszEntry, length, lpContext);
            count++;
        }
    }
    return count;
}

typedef struct tagNAMECALL {
    void (*lpfnName)(LPCSTR lpszName, void* lpContext);
    void* lpContext;
} NAMECALL;

static void CallWithName(LPCSTR lpszEntry, int nLength, void* lpContext) {
    const NAMECALL* lpCall = (const NAMECALL*)lpContext;

    (void)nLength;
    lpCall->lpfnName(lpszEntry, lpCall->lpContext);
}

int ForEachProtectorName(LPCSTR lpszPath, void (*lpfnName)(LPCSTR lpszName, void* lpContext), void* lpContext) {
    char szName[PROTECTOR_NAME_LEN + 1];
    NAMECALL call;

    call.lpfnName = lpfnName;
    call.lpContext = lpContext;
    return ForEachIndexEntry(lpszPath, szName, sizeof(szName), CallWithName, &call);
}

double ReadActionLevel(LPCSTR lpszPath) {
    return (double)(WORD)GetPrivateProfileInt(SETTINGS_SECTION, ACTION_LEVEL_KEY, DEFAULT_ACTION_LEVEL, lpszPath);
}

/* The integer part, as the options dialog offers whole levels. */
BOOL WriteActionLevel(double actionLevel, LPCSTR lpszPath) {
    char szLevel[NUMBER_TEXT_LEN];

    snprintf(szLevel, sizeof(szLevel), "%d", (int)actionLevel);
    return WritePrivateProfileString(SETTINGS_SECTION, ACTION_LEVEL_KEY, szLevel, lpszPath);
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

    n = LastIndex(lpszPath, NULL);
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
 * PROTECTOR_NAME_LEN characters, and an empty one is a hole. SETTINGS and
 * NOMEDPI would share the program's own sections. Everything else ("=",
 * a ";" or "[" in front, a quote at one end only) comes back as it was:
 * a header is known by its "[" and a key line by its key, so the name's own
 * characters are never taken for either. */
BOOL ProtectorNameStorable(LPCSTR lpszName) {
    size_t len, i;

    if (lpszName == NULL) return FALSE;
    len = strlen(lpszName);
    if (len == 0 || len > PROTECTOR_NAME_LEN) return FALSE;
    if (IsBlank(lpszName[0]) || IsBlank(lpszName[len - 1])) return FALSE;
    if (len >= 2 && lpszName[0] == '"' && lpszName[len - 1] == '"') return FALSE;
    for (i = 0; i < len; i++)
        if (lpszName[i] == ']' || lpszName[i] == '\r' || lpszName[i] == '\n') return FALSE;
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

/* ---- Changes that are all made or none ---------------------------------------- */

/* One key that a change writes: lpszText NULL removes the key, lpszKey NULL
 * the whole section. */
typedef struct tagKEYWRITE {
    LPCSTR lpszSection;
    LPCSTR lpszKey;
    LPCSTR lpszText;
} KEYWRITE;

/* Makes the n writes in order, up to the first that fails. */
static void WriteKeys(const KEYWRITE* lpWrites, int n, LPCSTR lpszPath) {
    int k;

    for (k = 0; k < n; k++)
        if (!WritePrivateProfileString(lpWrites[k].lpszSection, lpWrites[k].lpszKey, lpWrites[k].lpszText, lpszPath))
            return;
}

/* A change's writes are held in memory from HoldProfileWrites on, and the
 * flush replaces the file once with all of them: a kill, a crash or a full
 * disk leaves the archive as it was or as it is after the change, never a
 * protector with part of its values. FALSE, with the file as it was, when a
 * write or the flush failed. */
static BOOL FlushChange(LPCSTR lpszPath) { return WritePrivateProfileString(NULL, NULL, NULL, lpszPath); }

static void SetWrite(KEYWRITE* lpWrite, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText) {
    lpWrite->lpszSection = lpszSection;
    lpWrite->lpszKey = lpszKey;
    lpWrite->lpszText = lpszText;
}

/* ---- Appending ------------------------------------------------------------------ */

BOOL AppendProtector(const ProtectorRecord* lpRecord, LPCSTR lpszPath) {
    static KEYWRITE writes[APPEND_WRITES];
    char szNumber[NUMBER_TEXT_LEN];
    char szValues[PROTECTOR_VALUES][LEVEL_TEXT_LEN];
    WORD n;
    int k;

    if (!ProtectorNameStorable(lpRecord->name) || !ProtectorValuesStorable(lpRecord)) return FALSE;
    if (FindProtectorIndex(lpRecord->name, lpszPath) != 0) return FALSE;

    /* Index numbers are 16-bit: past 65535 the next would be 0, which no
     * listing reads, and Ultimo 0 would hide every protector; an Ultimo
     * beyond 65535 must not be written back smaller either. */
    if (ArchiveIndexFull(lpszPath)) return FALSE;
    n = LastIndex(lpszPath, NULL);
    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)n + 1);

    SetWrite(&writes[0], INDEX_SECTION, LAST_KEY, szNumber);
    SetWrite(&writes[1], INDEX_SECTION, szNumber, lpRecord->name);
    for (k = 0; k < PROTECTOR_VALUES; k++) {
        FormatLevel(szValues[k], GetProtectorValue(lpRecord, k));
        SetWrite(&writes[2 + k], lpRecord->name, ProtectorKeys[k], szValues[k]);
    }
    HoldProfileWrites(lpszPath);
    WriteKeys(writes, APPEND_WRITES, lpszPath);
    return FlushChange(lpszPath);
}

/* ---- Replacing and deleting ------------------------------------------------- */

/* The key's index among the eleven value keys, or -1 for a key of its own. */
static int ValueKeyIndex(LPCSTR lpszKey) {
    int k;

    for (k = 0; k < PROTECTOR_VALUES; k++)
        if (NamesEqual(lpszKey, ProtectorKeys[k])) return k;
    return -1;
}

/* A text as a key's line must hold it to be read back as it is: the readers
 * trim blanks around a value and strip one pair of double quotes around it,
 * so a text with a blank at either end, or wrapped in quotes, is wrapped.
 * lpszText has at most CARRIED_TEXT_LEN - 3 characters. */
static void CarriedText(LPSTR lpszLine, LPCSTR lpszText) {
    const size_t len = strlen(lpszText);
    const BOOL bWrap = len > 0 && (IsBlank(lpszText[0]) || IsBlank(lpszText[len - 1]) ||
                                   (len >= 2 && lpszText[0] == '"' && lpszText[len - 1] == '"'));

    size_t at = 0;

    if (bWrap) lpszLine[at++] = '"';
    memcpy(lpszLine + at, lpszText, len);
    at += len;
    if (bWrap) lpszLine[at++] = '"';
    lpszLine[at] = '\0';
}

/* The key names of a section, each ended by a NUL, in the order of the file;
 * *lpnLength is the length of the list. The list is read whole, however
 * long (a list cut short would leave keys behind). NULL when out of memory.
 * The caller frees it. */
static LPSTR ReadKeyNames(LPCSTR lpszSection, int* lpnLength, LPCSTR lpszPath) {
    int size = 1024;
    LPSTR lpszList;

    for (;;) {
        lpszList = (LPSTR)malloc((size_t)size);
        if (lpszList == NULL) return NULL;
        *lpnLength = GetPrivateProfileString(lpszSection, NULL, "", lpszList, size, lpszPath);
        if (*lpnLength < size - 2) return lpszList;
        free(lpszList);
        size *= 2;
    }
}

/* The same name: the values are written in their own lines, and every other
 * line of the section stays where it is. */
static BOOL ReplaceInPlace(LPCSTR lpszName, LPCSTR lpszValues[PROTECTOR_VALUES], LPCSTR lpszPath) {
    static KEYWRITE writes[PROTECTOR_VALUES];
    static char szTexts[PROTECTOR_VALUES][VALUE_TEXT_LEN + 1];
    int k;

    for (k = 0; k < PROTECTOR_VALUES; k++) {
        snprintf(szTexts[k], sizeof(szTexts[k]), "%s", lpszValues[k]);
        SetWrite(&writes[k], lpszName, ProtectorKeys[k], szTexts[k]);
    }
    HoldProfileWrites(lpszPath);
    WriteKeys(writes, PROTECTOR_VALUES, lpszPath);
    return FlushChange(lpszPath);
}

/* A new name: the old section goes, the index entry takes the new name, and
 * the new section gets the old one's keys in their order, the eleven values
 * with their new texts and every other key with its value (the values the
 * old section lacked after them), all read before anything is written. What
 * is not a key (a comment, a blank line) has no profile call that reads it,
 * and goes with the old section. A name that differs only in letter case
 * names the same section, whose header so takes the new spelling. */
static BOOL Rename(LPCSTR lpszOldName, LPCSTR lpszNewName, LPCSTR lpszNumber, LPCSTR lpszValues[PROTECTOR_VALUES],
                   LPCSTR lpszPath) {
    char szOwn[CARRIED_TEXT_LEN];
    KEYWRITE* lpWrites;
    char(*lpszTexts)[CARRIED_TEXT_LEN];
    BOOL bWritten[PROTECTOR_VALUES];
    LPSTR lpszKeys;
    int nLength, nKeys = 0, n = 0, t = 0, at, k;
    BOOL bDone = FALSE;

    lpszKeys = ReadKeyNames(lpszOldName, &nLength, lpszPath);
    if (lpszKeys == NULL) return FALSE;
    /* Counted by the list's length, not up to its first empty name: a key
     * line "=x" has an empty name, and is carried as well. */
    for (at = 0; at < nLength; at += (int)strlen(lpszKeys + at) + 1) nKeys++;
    lpWrites = (KEYWRITE*)malloc(sizeof(KEYWRITE) * (size_t)(nKeys + PROTECTOR_VALUES + 2));
    lpszTexts = (char(*)[CARRIED_TEXT_LEN])malloc(CARRIED_TEXT_LEN * (size_t)(nKeys + PROTECTOR_VALUES));
    if (lpWrites == NULL || lpszTexts == NULL) goto done;

    SetWrite(&lpWrites[n++], lpszOldName, NULL, NULL);
    SetWrite(&lpWrites[n++], INDEX_SECTION, lpszNumber, lpszNewName);
    for (k = 0; k < PROTECTOR_VALUES; k++) bWritten[k] = FALSE;
    for (at = 0; at < nLength; at += (int)strlen(lpszKeys + at) + 1) {
        LPCSTR lpszKey = lpszKeys + at;
        k = ValueKeyIndex(lpszKey);
        if (k >= 0) {
            snprintf(lpszTexts[t], VALUE_TEXT_LEN + 1, "%s", lpszValues[k]);
            bWritten[k] = TRUE;
        } else {
            /* Room for the quotes that CarriedText may put around it. */
            GetPrivateProfileString(lpszOldName, lpszKey, "", szOwn, sizeof(szOwn) - 2, lpszPath);
            CarriedText(lpszTexts[t], szOwn);
        }
        SetWrite(&lpWrites[n++], lpszNewName, k >= 0 ? ProtectorKeys[k] : lpszKey, lpszTexts[t++]);
    }
    for (k = 0; k < PROTECTOR_VALUES; k++)
        if (!bWritten[k]) {
            snprintf(lpszTexts[t], VALUE_TEXT_LEN + 1, "%s", lpszValues[k]);
            SetWrite(&lpWrites[n++], lpszNewName, ProtectorKeys[k], lpszTexts[t++]);
        }

    HoldProfileWrites(lpszPath);
    WriteKeys(lpWrites, n, lpszPath);
    bDone = FlushChange(lpszPath);
done:
    free(lpWrites);
    free(lpszTexts);
    free(lpszKeys);
    return bDone;
}

BOOL ReplaceProtector(LPCSTR lpszOldName, LPCSTR lpszNewName, LPCSTR lpszValues[PROTECTOR_VALUES], LPCSTR lpszPath) {
    char szNumber[NUMBER_TEXT_LEN];
    WORD i, j;

    /* The file changed since the list was filled: the dialog fills it anew. */
    i = FindProtectorIndex(lpszOldName, lpszPath);
    if (i == 0) return TRUE;
    /* The dialog refuses both with a box before it gets here. */
    if (!ProtectorNameStorable(lpszNewName)) return FALSE;
    /* A change that keeps the name needs no second pass over the index: the
     * lowest number holding it is i. */
    j = strcmp(lpszOldName, lpszNewName) == 0 ? i : FindProtectorIndex(lpszNewName, lpszPath);
    if (j != 0 && j != i) return FALSE;

    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)i);
    if (strcmp(lpszOldName, lpszNewName) == 0) return ReplaceInPlace(lpszOldName, lpszValues, lpszPath);
    return Rename(lpszOldName, lpszNewName, szNumber, lpszValues, lpszPath);
}

/* The section goes, then the index entry. */
BOOL DeleteProtector(LPCSTR lpszName, LPCSTR lpszPath) {
    KEYWRITE writes[2];
    char szNumber[NUMBER_TEXT_LEN];
    WORD i;

    i = FindProtectorIndex(lpszName, lpszPath);
    if (i == 0) return TRUE;
    snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)i);
    SetWrite(&writes[0], lpszName, NULL, NULL);
    SetWrite(&writes[1], INDEX_SECTION, szNumber, NULL);
    HoldProfileWrites(lpszPath);
    WriteKeys(writes, 2, lpszPath);
    return FlushChange(lpszPath);
}
