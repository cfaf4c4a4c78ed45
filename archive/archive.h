/* The protector archive in the data file: the index of names under NOMEDPI,
 * one section per protector with its eleven value texts, and the operations
 * that the archive dialog calls on it. */
#pragma once

#include "app/kalto.h"
#include "app/wizard_state.h"
#include "win16/windows.h"

/* A value text holds at most this many characters. */
#define VALUE_TEXT_LEN 7

/* The boxes of the archive dialog that refuse a protector before anything is
 * written. Their caption is ARCHIVE_FAILED_CAPTION, that of the box which
 * reports a failed append. */
#define ARCHIVE_FAILED_CAPTION "Attenzione: impossibile aggiungere - modificare i dati."
#define ARCHIVE_BAD_NAME_TEXT                                                                                      \
    "Il nome del DPI non può essere vuoto né più lungo di 64 caratteri, non può iniziare o finire con uno "_cp \
    "spazio, iniziare con \";\" o \"[\", essere racchiuso tra virgolette, contenere \"]\", \"=\" o un a capo, "_cp \
    "né essere SETTINGS o NOMEDPI."_cp
#define ARCHIVE_NAME_TAKEN_TEXT "Nell'archivio c'è già un DPI con questo nome: sceglierne un altro."_cp
#define ARCHIVE_BAD_VALUE_TEXT                                                                            \
    "Un valore è troppo grande per l'archivio: scritto con un decimale, ogni valore deve stare in 7 "_cp \
    "caratteri (da -9999.9 a 99999.9)."_cp

/* The keys of a protector's section, "0" to "6", "H", "M", "L", "S". */
extern LPCSTR const ProtectorKeys[PROTECTOR_VALUES];

/* The data file's path while the archive dialog is open. */
extern char archivePath[DATA_PATH_LEN];

/* Calls lpfnName for each name of the index, in the order of its numbers;
 * returns how many there were. */
int ForEachProtectorName(LPCSTR lpszPath, void (*lpfnName)(LPCSTR lpszName, void* lpContext), void* lpContext);
/* The protector's values as a method step reads them after it was taken
 * from the archive: each value text through ArchiveValueAsRead; a missing
 * text is 0. */
void ReadArchiveProtector(LPCSTR lpszName, ProtectorRecord* lpRecord, LPCSTR lpszPath);
/* A value text of the data file as a method step reads it once the
 * protector was taken: the archive's form reads the text (its first 7
 * characters), the step shows that number in "%4.1f" and reads its field
 * back, so 12.34 in the file is 12.3 in the step. */
double ArchiveValueAsRead(LPCSTR lpszValueText);

/* Fills the list (IDC_PROTECTOR_LIST) of hDlg with the names of the index. */
void FillProtectorList(HWND hDlg, LPCSTR lpszPath);
/* The lowest index number that holds the name (letters A to Z compared
 * without case), or 0. */
WORD FindProtectorIndex(LPCSTR lpszName, LPCSTR lpszPath);
/* Stores the record under a new index number. FALSE, with the file as it
 * was, when a write failed, when the name or a value can't be stored, when
 * the name is already in the index, or when the index has handed out its
 * last number (65535). */
BOOL AppendProtector(const ProtectorRecord* lpRecord, LPCSTR lpszPath);
/* Gives the protector of the old name the new name and the eleven value
 * texts (first VALUE_TEXT_LEN characters of each), keeping its index number.
 * Changes nothing when the old name is no longer in the index (TRUE: there
 * is nothing to change), when the new name can't be stored or another index
 * number holds it (FALSE). FALSE too when the file could not be written: the
 * protector then keeps its name and values. */
BOOL ReplaceProtector(LPCSTR lpszOldName, LPCSTR lpszNewName, LPCSTR lpszValues[PROTECTOR_VALUES], LPCSTR lpszPath);
/* Removes the protector's section and its index entry; changes nothing when
 * the name is no longer in the index (TRUE). FALSE when the file could not
 * be written: the protector is then still there. */
BOOL DeleteProtector(LPCSTR lpszName, LPCSTR lpszPath);

/* TRUE when the name reads back from the file exactly as typed, both as a
 * section name and as an index entry. */
BOOL ProtectorNameStorable(LPCSTR lpszName);
/* TRUE when every value's "%4.1f" text fits a value text. */
BOOL ProtectorValuesStorable(const ProtectorRecord* lpRecord);
/* TRUE when the index holds the name under a number other than that of the
 * old name: for an append (no old name, NULL) under any number. */
BOOL ProtectorNameTaken(LPCSTR lpszName, LPCSTR lpszOldName, LPCSTR lpszPath);
