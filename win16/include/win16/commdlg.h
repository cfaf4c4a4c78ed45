// COMMDLG's file dialogs: "Salva con nome" and "Apri", as Windows 3.1 draws
// them, over the folders of the system.
#pragma once

#include "win16/user.h"

typedef UINT(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFN {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR
    lpstrFilter;  // pairs of a description and its patterns ("*.a;*.b"), each ended by a NUL; a NUL more ends them
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1 for the first pair; 0 takes the first
    LPSTR lpstrFile;     // in: the proposed name (a path may come with it); out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // out, where given: the chosen name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;  // the caption; "Salva con nome" or "Apri" when NULL
    DWORD Flags;
    UINT nFileOffset;     // where the name begins in lpstrFile
    UINT nFileExtension;  // where its extension begins (after the dot)
    LPCSTR lpstrDefExt;   // added, after a dot, to a name typed without an extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;  // with OFN_ENABLEHOOK: sees each message first; non-zero when it handled one
    LPCSTR lpTemplateName;
} OPENFILENAME;
typedef OPENFILENAME FAR* LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

// The dialogs' controls, by the numbers COMMDLG gives them.
#define stc1 0x0440  // the current folder's path
#define stc2 0x0441  // "Salva file come:"
#define stc3 0x0442  // "Nome file:"
#define stc4 0x0443  // "Unità:"
#define stc5 0x0444  // "Cartelle:"
#define lst1 0x0460  // the files
#define lst2 0x0461  // the folders
#define cmb1 0x0470  // the types
#define cmb2 0x0471  // the places
#define edt1 0x0480  // the name
#define pshHelp 0x040E

#define FNERR_BUFFERTOOSMALL 0x3003

// TRUE with the chosen path in lpstrFile; FALSE when the user cancelled,
// or (CommDlgExtendedError non-zero) the path did not fit.
BOOL GetSaveFileName(OPENFILENAME FAR* lpofn);
BOOL GetOpenFileName(OPENFILENAME FAR* lpofn);
DWORD CommDlgExtendedError(void);
