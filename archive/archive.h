/* The protector archive in the data file: the index of names, one section
 * per protector with its eleven value texts, the default action level, and
 * the operations on them. Only the profile functions of KERNEL are called
 * here (no window, no dialog), so kalto-calc reads the file through the
 * same code as the program. */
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
    "spazio, essere racchiuso tra virgolette, contenere \"]\" o un a capo, né essere SETTINGS o NOMEDPI."_cp
#define ARCHIVE_NAME_TAKEN_TEXT "Nell'archivio c'è già un DPI con questo nome: sceglierne un altro."_cp
#define ARCHIVE_BAD_VALUE_TEXT                                                                            \
    "Un valore è troppo grande per l'archivio: scritto con un decimale, ogni valore deve stare in 7 "_cp \
    "caratteri (da -9999.9 a 99999.9)."_cp

/* An append when the index has handed out its last number, 65535 (or the
 * file's Ultimo says more than that). */
#define ARCHIVE_INDEX_FULL_TEXT                                                                              \
    "L'indice dell'archivio è arrivato al numero 65535, l'ultimo che l'archivio può dare: non si può "_cp \
    "aggiungere un nuovo DPI. Si possono ancora modificare ed eliminare quelli che ci sono."_cp
/* Said once a run, when the archive is first listed, if the file's Ultimo
 * goes past 65535 (%s: its text). */
#define ARCHIVE_INDEX_CAPTION "Attenzione: archivio troppo grande."
#define ARCHIVE_INDEX_BEYOND_TEXT                                                                            \
    "L'indice dell'archivio arriva al numero %s, oltre i 65535 DPI che l'archivio può contenere: sono "_cp  \
    "elencati solo i DPI da 1 a 65535, e non se ne possono aggiungere altri. Il file dei dati non viene "_cp \
    "cambiato: i DPI oltre il 65535 restano nel file."_cp
#define ARCHIVE_INDEX_BEYOND_LEN 320
/* The boxes that tell a failed write: what was not saved, the file and the
 * reason, as FormatWriteFailure puts them together. */
#define WRITE_FAILURE_LEN (DATA_IN_USE_LEN + 320)
#define WRITE_REASON_LEN 80

/* The keys of a protector's section, "0" to "6", "H", "M", "L", "S". */
extern LPCSTR const ProtectorKeys[PROTECTOR_VALUES];

/* The data file's path while the archive dialog is open. */
extern char archivePath[DATA_PATH_LEN];

/* Calls lpfnEntry for each entry of the index, in the order of its numbers,
 * with the entry as read into lpszEntry (cbEntry bytes with the terminator)
 * and its length; a hole or an empty entry is passed over. Returns how many
 * there were. The archive reads PROTECTOR_NAME_LEN characters of an entry:
 * a larger buffer tells an entry that it cuts. */
int ForEachIndexEntry(LPCSTR lpszPath, LPSTR lpszEntry, int cbEntry,
                      void (*lpfnEntry)(LPCSTR lpszEntry, int nLength, void* lpContext), void* lpContext);
/* Calls lpfnName for each name of the index (the entry as the archive reads
 * it), in the order of its numbers; returns how many there were. */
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

/* The default action level as the start-up reads it: DEFAULT_ACTION_LEVEL
 * without one, its 16 bits taken as unsigned. */
double ReadActionLevel(LPCSTR lpszPath);
/* Stores the action level's integer part as the default of later starts;
 * FALSE when the file could not be written. */
BOOL WriteActionLevel(double actionLevel, LPCSTR lpszPath);

/* Ultimo as text: room for more digits than a 16-bit number has. */
#define LAST_TEXT_LEN 32
/* The index's Ultimo as the file holds it (blanks trimmed), "" without one;
 * returns its length. */
int GetLastIndexText(LPCSTR lpszPath, LPSTR lpszText, int cbText);
/* TRUE when the text of an Ultimo (as the profile functions read it, blanks
 * trimmed) is a number past 65535, which GetPrivateProfileInt would give
 * back wrapped to 16 bits (100000 as 34464). */
BOOL LastIndexBeyond(LPCSTR lpszText);
/* TRUE when the file's Ultimo goes past 65535: only the entries 1 to 65535
 * are read, and no Ultimo is written. */
BOOL ArchiveIndexBeyond(LPCSTR lpszPath);
/* TRUE when the index can hand out no more numbers: Ultimo is 65535 or more. */
BOOL ArchiveIndexFull(LPCSTR lpszPath);
/* The text of a box that tells a failed write of the data file: lpszWhat
 * (what was not saved, a sentence), then the file's path and the reason the
 * layer gives for the last failed profile write. */
void FormatWriteFailure(LPSTR lpszText, int cbText, LPCSTR lpszWhat, LPCSTR lpszPath);

/* The lowest index number that holds the name (letters A to Z compared
 * without case), or 0. */
WORD FindProtectorIndex(LPCSTR lpszName, LPCSTR lpszPath);
/* Stores the record under a new index number. FALSE, with the file as it
 * was, when a write failed, when the name or a value can't be stored, when
 * the name is already in the index, or when the index has handed out its
 * last number (65535). */
BOOL AppendProtector(const ProtectorRecord* lpRecord, LPCSTR lpszPath);
/* Gives the protector of the old name the new name and the eleven value
 * texts (first VALUE_TEXT_LEN characters of each), keeping its index number
 * and every other key of its section.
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
