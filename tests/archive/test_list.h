// A dialog stand-in for the archive operations: a parent window with a child
// of id IDC_PROTECTOR_LIST whose class, "TestList", has the procedure given,
// which sees the list messages that a combo box would.
#pragma once

#include "archive/archive_ids.h"
#include "win16/startup/system.h"
#include "win16/windows.h"

inline LRESULT CALLBACK TestListParentProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

inline HWND makeTestListDialog(WNDPROC_T listProc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = listProc;
    wc.lpszClassName = "TestList";
    RegisterClass(&wc);
    WNDCLASS pc{};
    pc.lpfnWndProc = TestListParentProc;
    pc.lpszClassName = "TestListParent";
    RegisterClass(&pc);
    HWND parent =
        CreateWindow("TestListParent", "", WS_POPUP, 0, 0, 100, 100, 0, 0, win16::kernel().instance(), nullptr);
    CreateWindow("TestList", "", WS_CHILD, 0, 0, 50, 50, parent, (HMENU)IDC_PROTECTOR_LIST, win16::kernel().instance(),
                 nullptr);
    return parent;
}
