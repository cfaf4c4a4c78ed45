/* Start-up and the main window: a single instance, the splash picture, the
 * default action level, and the chain of step dialogs. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/kalto.h"
#include "archive/archive.h"
#include "report/report_file.h"

#define MAIN_CLASS "varne_window_class"
#define SPLASH_MS 5000
#define READ_REASON_LEN 160

HINSTANCE hInst;
static HHOOK hHelpKeyHook;

/* F1 in a step or in the options dialog asks for help as "&?" does. No
 * dialog answers the key on its own, so a message filter turns it into the
 * button's command. */
static LRESULT CALLBACK HelpKeyFilter(int nCode, WPARAM wParam, LPARAM lParam) {
    MSG FAR* lpMsg = (MSG FAR*)FarPtrTarget(lParam);
    HWND hDlg, hHelp;

    if (nCode == MSGF_DIALOGBOX && lpMsg && lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1) {
        hDlg = lpMsg->hwnd;
        while (hDlg && (GetWindowLong(hDlg, GWL_STYLE) & WS_CHILD)) hDlg = GetParent(hDlg);
        hHelp = GetDlgItem(hDlg, IDC_HELP);
        if (hHelp && IsWindowVisible(hHelp) && IsWindowEnabled(hHelp)) {
            PostMessage(hDlg, WM_COMMAND, IDC_HELP, MAKELONG(hHelp, BN_CLICKED));
            return 1;
        }
    }
    return CallNextHookEx(hHelpKeyHook, nCode, wParam, lParam);
}

/* TRUE when lpszName is lpszLiteral followed by a text of lpszShape: '#'
 * stands for a digit, '?' for a letter or digit, any other character for
 * itself. */
static BOOL NameHasShape(LPCSTR lpszName, LPCSTR lpszLiteral, LPCSTR lpszShape) {
    const size_t len = strlen(lpszLiteral);
    char c;

    if (strncmp(lpszName, lpszLiteral, len) != 0) return FALSE;
    for (lpszName += len; *lpszShape; lpszName++, lpszShape++) {
        c = *lpszName;
        if (*lpszShape == '#') {
            if (c < '0' || c > '9') return FALSE;
        } else if (*lpszShape == '?') {
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return FALSE;
        } else if (c != *lpszShape) {
            return FALSE;
        }
    }
    return *lpszName == '\0';
}

/* Removes the folder's regular files whose names have the shape. Each entry
 * is looked at without following it and removed by its name in the folder:
 * a symbolic link of such a name stays, and so does what it points at. */
static void RemoveTemporaries(LPCSTR lpszFolder, LPCSTR lpszLiteral, LPCSTR lpszShape) {
    DIR* dir = opendir(lpszFolder);
    struct dirent* entry;
    struct stat st;

    if (!dir) return;
    while ((entry = readdir(dir)) != NULL)
        if (NameHasShape(entry->d_name, lpszLiteral, lpszShape) &&
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

/* A file is written whole into a temporary file beside it, then renamed over
 * it; a kill between the two leaves the temporary file: ".kalto.db.XXXXXX"
 * beside the data file (the profile functions' naming), the report's name
 * with ".XXXXXX" in the folder where reports are proposed. Only one copy of
 * the program runs, so none of them is still being written. */
static void RemoveLeftTemporaries(LPCSTR lpszDataPath) {
    char szFolder[REPORT_FOLDER_LEN];
    char szLiteral[DATA_IN_USE_LEN + 1];
    LPCSTR lpszSlash = strrchr(lpszDataPath, '/');

    if (lpszDataPath[0]) {
        snprintf(szLiteral, sizeof(szLiteral), ".%s", lpszSlash ? lpszSlash + 1 : lpszDataPath);
        if (!lpszSlash)
            strcpy(szFolder, ".");
        else
            snprintf(szFolder, sizeof(szFolder), "%.*s",
                     lpszSlash == lpszDataPath ? 1 : (int)(lpszSlash - lpszDataPath), lpszDataPath);
        RemoveTemporaries(szFolder, szLiteral, ".??????");
    }
    BuildReportFolder(szFolder);
    RemoveTemporaries(szFolder, REPORT_NAME_PREFIX, REPORT_TEMPORARY_SHAPE);
}

/* A data file that is there but can't be read would look like an empty
 * archive with the level 85: the user hears, once at start, which file and
 * why, and that nothing will be written into it. */
static void TellUnreadableDataFile(HWND hwnd, LPCSTR lpszPath) {
    char szReason[READ_REASON_LEN];
    char szInUse[DATA_IN_USE_LEN];
    char szText[DATA_IN_USE_LEN + READ_REASON_LEN + 256];

    if (GetProfileReadError(lpszPath, szReason, sizeof(szReason)) == 0) return;
    GetProfileFileInUse(lpszPath, szInUse, sizeof(szInUse));
    snprintf(szText, sizeof(szText),
             "Impossibile leggere il file dei dati %s: %s. L'archivio dei DPI appare vuoto, il livello d'azione "_cp
             "predefinito è 85 dB(A), e nel file non viene scritto nulla."_cp,
             szInUse, szReason);
    MessageBox(hwnd, szText, "Attenzione: file dei dati illeggibile.", MB_OK | MB_ICONEXCLAMATION);
}

static int RegisterMainClass(HINSTANCE hInstance) {
    WNDCLASS wc;

    wc.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "OTOPROT_ICON");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = MAIN_CLASS;
    return RegisterClass(&wc) ? 0 : -1;
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    HWND hwnd;
    MSG msg;
    DWORD t0;
    char szPath[DATA_PATH_LEN];
    char szInUse[DATA_IN_USE_LEN];

    (void)lpszCmdLine;
    if (hPrevInstance) {
        BringWindowToTop(FindWindow(MAIN_CLASS, NULL));
        return 0;
    }
    hInst = hInstance;
    if (RegisterMainClass(hInstance) != 0) return -1;
    hwnd = CreateWindow(MAIN_CLASS, "", WS_POPUP, 320, 240, 320, 240, 0, 0, hInstance, NULL);
    if (!hwnd) return -1;
    CenterWindow(hwnd);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    /* The splash stays for the whole wait: nothing is dispatched meanwhile.
     * Unsigned arithmetic makes a wrap of the counter harmless. */
    t0 = GetTickCount();
    while ((DWORD)(GetTickCount() - t0) <= SPLASH_MS)
        ;

    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);

    memset(szPath, 0, sizeof(szPath));
    BuildDataFilePath(hInstance, szPath);
    /* The writes' temporary files lie beside the file they replace: the
     * user's own copy, where the program's folder may not be written. */
    GetProfileFileInUse(szPath, szInUse, sizeof(szInUse));
    RemoveLeftTemporaries(szInUse);
    wizard.actionLevel = ReadActionLevel(szPath);
    TellUnreadableDataFile(hwnd, szPath);

    hHelpKeyHook = SetWindowsHookEx(WH_MSGFILTER, HelpKeyFilter, hInstance, 0);
    PostMessage(hwnd, WM_GOTOSTEP, STEP_HARSH_CONDITIONS, 0L);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (hHelpKeyHook) UnhookWindowsHookEx(hHelpKeyHook);
    UnregisterClass(MAIN_CLASS, hInstance);
    return (int)msg.wParam;
}

LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc, hdcMem;
    HBITMAP hbm, hbmOld;
    BITMAP bm;

    switch (message) {
        case WM_PAINT:
            hdc = BeginPaint(hwnd, &ps);
            GetClientRect(hwnd, &rc);
            hbm = LoadBitmap(hInst, "KALTO_BMP");
            if (hbm) {
                hdcMem = CreateCompatibleDC(hdc);
                hbmOld = SelectObject(hdcMem, hbm);
                GetObject(hbm, sizeof(BITMAP), &bm);
                SetStretchBltMode(hdc, WHITEONBLACK);
                StretchBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hdcMem, 0, 0, bm.bmWidth,
                           bm.bmHeight, SRCCOPY);
                SelectObject(hdcMem, hbmOld);
                DeleteDC(hdcMem);
                DeleteObject(hbm);
            }
            EndPaint(hwnd, &ps);
            return 0;

        case WM_GOTOSTEP:
            switch (RunStep(hwnd, wParam)) {
                case 0: PostQuitMessage(0); break;
                case -1:
                    /* With no dialog up there would be nothing on the screen
                     * and nothing to answer: say so and end. */
                    fprintf(stderr, "Kalto: the window of step %u could not be created; the program ends.\n",
                            (unsigned)wParam);
                    PostQuitMessage(-1);
                    break;
            }
            return 0;

        case WM_DESTROY:
            WinHelp(hwnd, HELP_FILE, HELP_QUIT, 0L);
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
