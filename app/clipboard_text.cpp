/*
 * Runs the builder twice, to measure and then to write, so a text that grew in between would be
 * cut.
 */
#include "app/clipboard_text.h"

void CopyTextToClipboard(HWND hwnd, TEXTBUILDER lpfnBuild, const void* lpContext) {
    const size_t size = lpfnBuild(NULL, 0, lpContext) + 1;
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (DWORD)size);

    if (!hText) return;
    lpfnBuild((LPSTR)GlobalLock(hText), size, lpContext);
    GlobalUnlock(hText);
    if (OpenClipboard(hwnd)) {
        EmptyClipboard();
        SetClipboardData(CF_TEXT, hText);
        CloseClipboard();
    } else {
        // The clipboard never took the block, so it is still ours to free.
        GlobalFree(hText);
    }
}
