// KERNEL's part of the Win16 API: the module, the clock, the profile files,
// strings, global memory, far pointers, files and the shell's few calls.
#pragma once

#include "win16/types.h"

// Win16 passes far pointers in lParam, 32 bits of selector and offset. Our
// pointers are wider, so the layer hands out a 32-bit far pointer that stands
// for a real one while the message that carries it is handled:
// SendMessage(hwnd, CB_ADDSTRING, 0, FarPtr(name)) as Win16 wrote
// SendMessage(hwnd, CB_ADDSTRING, 0, (LPARAM)(LPSTR)name).
LONG FarPtr(const void FAR* p);
void FAR* FarPtrTarget(LONG farPointer);

// global memory
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// ---- functions: KERNEL -----------------------------------------------------
int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int nSize);
DWORD GetTickCount(void);
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);
UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename);
int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename);
// A write replaces the file whole: it writes a temporary file ".NAME.XXXXXX"
// beside it (NAME the file's own name, XXXXXX six letters and digits), flushes
// it and renames it over the file.
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename);
// An addition of this layer, not a Windows function: why the last
// WritePrivateProfileString that returned 0 failed, as a short Italian text
// ("permesso negato", "la cartella non esiste"), copied as GetPrivateProfileString
// copies; returns the count copied, 0 (and "") when no write has failed for a
// reason of the disk. Successful writes since leave the reason as it was.
int GetLastProfileWriteError(LPSTR lpszReason, int cbReason);
// An addition of this layer, not a Windows function: from here until
// WritePrivateProfileString(NULL, NULL, NULL, lpszFilename) flushes them, the
// writes to that file are held in memory, as Windows 3.1 cached the last
// profile file; the readers of this process see them. The flush replaces the
// file once with all of them (so a kill or a crash leaves the file as it was
// before the batch or as it is after it) and returns non-zero; it returns 0,
// with the file as it was and the held writes dropped, when the file could not
// be written or a write of the batch failed (GetLastProfileWriteError tells
// why; the writes after a failed one fail too). A call that names another file
// flushes the batch first. Without this call every write reaches the disk
// before it returns.
void HoldProfileWrites(LPCSTR lpszFilename);

// An addition of this layer, not a Windows function: why the profile file
// can't be read, looked at now ("permesso negato", "al posto del file c'è una
// cartella", a file in UTF-16), copied as GetLastProfileWriteError copies;
// returns the count copied, 0 (and "") when the file reads or does not exist.
// The readers give such a file's defaults, as for a missing one.
int GetProfileReadError(LPCSTR lpszFilename, LPSTR lpszReason, int cbReason);
// An addition of this layer, not a Windows function, for programs that name
// their profile file to the user: the file that the reads and writes of
// lpszFilename go to now, copied as GetPrivateProfileString copies; returns
// the count copied. That is lpszFilename itself, unless the user may not
// write its folder (a program installed where only the administrator
// writes): then the user's own copy, $XDG_DATA_HOME/kalto/NAME (by default
// ~/.local/share/kalto/NAME), which the first write that changes something
// takes whole from lpszFilename, and which every read and write uses from
// then on; until then, lpszFilename when it exists, as the readers see it.
// lpszFilename itself is never written.
int GetProfileFileInUse(LPCSTR lpszFilename, LPSTR lpszPath, int cbPath);
int lstrcmpi(LPCSTR lpsz1, LPCSTR lpsz2);
int lstrcmp(LPCSTR lpsz1, LPCSTR lpsz2);
HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
void FAR* GlobalLock(HGLOBAL hglb);
BOOL GlobalUnlock(HGLOBAL hglb);
HGLOBAL GlobalFree(HGLOBAL hglb);
DWORD GlobalSize(HGLOBAL hglb);

// WIN.INI: here [intl] sDecimal and sThousand, from the desktop's locale.
int GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     int cbReturnBuffer);
UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);

// ---- functions: KERNEL files -----------------------------------------------
// Names are the layer's (Windows-1252); the layer spells them as the system
// does. A failure returns HFILE_ERROR and leaves the system's reason in errno,
// as the C runtime does; a name the system's spelling can't carry is EILSEQ.
typedef int HFILE;
#define HFILE_ERROR (-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_DELETE 0x0200
#define OF_CREATE 0x1000
#define OF_EXIST 0x4000
#define OFS_MAXPATHNAME 128
typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;  // the errno of a failure
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT;
HFILE OpenFile(LPCSTR lpszFileName, OFSTRUCT FAR* lpOpenBuff, UINT fuMode);
HFILE _lcreat(LPCSTR lpszFilename, int fnAttribute);
HFILE _lopen(LPCSTR lpszFilename, int fnOpenMode);
UINT _lread(HFILE hf, void FAR* hpvBuffer, UINT cbBuffer);
// _lwrite returns the count written, HFILE_ERROR (as a UINT) on a failure.
UINT _lwrite(HFILE hf, const void FAR* hpvBuffer, UINT cbBuffer);
// A file written through hf reaches the disk before _lclose returns.
HFILE _lclose(HFILE hf);
// Win32's name for the one rename Win16 left to DOS: with
// MOVEFILE_REPLACE_EXISTING the new name takes the place of a file there in
// one step, so a reader sees the old file or the new one.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
// The attributes of a file, 0xFFFFFFFF when there is none by that name.
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
DWORD GetFileAttributes(LPCSTR lpFileName);

// ---- functions: SHELL -------------------------------------------------------
// The user's own folders (the desktop's XDG folders; the home folder's when
// it names none). FALSE when there is none.
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_PERSONAL 0x0005
#define CSIDL_PROFILE 0x0028
BOOL SHGetSpecialFolderPath(HWND hwndOwner, LPSTR lpszPath, int nFolder, BOOL fCreate);
// "open" hands the file to the desktop's program for it (xdg-open). Above
// 32 when it was handed over; SE_ERR_NOASSOC when no program took it,
// ERROR_FILE_NOT_FOUND when there is no such file, 0 when out of resources.
#define ERROR_FILE_NOT_FOUND 2
#define SE_ERR_NOASSOC 31
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       int nShowCmd);
