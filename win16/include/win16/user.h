// USER's part of the Win16 API: windows, messages, input, focus, painting,
// the caret, the clipboard, menus, hooks, dialogs, message boxes and help.
#pragma once

#include "win16/gdi.h"

// ---- window messages -----------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define SIZE_RESTORED 0
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
// A window's life is bracketed by the non-client pair: WM_NCCREATE comes before WM_CREATE, and
// WM_NCDESTROY after WM_DESTROY, so state kept for a window is released last of all in
// WM_NCDESTROY.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_TIMER 0x0113
#define WM_CTLCOLOR 0x0019
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
// The range WM_MOUSEFIRST to WM_MOUSELAST ends at 0x0209, so a filter or test on it does not take
// in WM_MOUSEWHEEL, 0x020A, which has to be named separately.
#define WM_MOUSELAST 0x0209
// The wheel came after Windows 3.1; its message keeps the later number.
// wParam is the turn (WHEEL_DELTA a notch, positive away from the user),
// lParam the mouse's screen position.
#define WM_MOUSEWHEEL 0x020A
// WPARAM is unsigned and 16 bits wide, so one notch towards the user, -120, arrives as 0xFF88,
// 65416. Cast it to a signed 16-bit type before comparing or dividing.
#define WHEEL_DELTA 120
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
// The messages of the control classes count from here and overlap: BM_GETCHECK, EM_GETSEL,
// CB_GETEDITSEL and DM_GETDEFID are all 0x0400. The class of the receiving window alone decides
// what such a number means.
#define WM_USER 0x0400

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SYSCOMMAND
#define SC_SIZE 0xF000
// Windows uses the low four bits of a WM_SYSCOMMAND's wParam itself, so compare wParam & 0xFFF0
// with these: a move begun on the caption arrives as 0xF012, and the mask makes it SC_MOVE.
#define SC_MOVE 0xF010
#define SC_CLOSE 0xF060
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100

// Menus
#define MF_STRING 0x0000
// MF_ENABLED, MF_UNCHECKED and MF_BYCOMMAND are 0 as well: they are the absence of MF_GRAYED or
// MF_DISABLED, MF_CHECKED and MF_BYPOSITION, and can't be tested with &.
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define TPM_LEFTALIGN 0x0000
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

// WM_NCHITTEST results
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
// The eight sizing edges and corners fill 10 to 17 without a gap, so one range test from HTLEFT to
// HTBOTTOMRIGHT finds them all.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// ---- window styles -------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
// This is the top bit of the 32-bit style, so GetWindowLong, which answers a signed LONG, gives a
// negative number for a popup window. Cast to DWORD before comparing whole styles.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000), so a window has a
// caption only when (style & WS_CAPTION) == WS_CAPTION; a plain border already makes the &
// non-zero.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00010000L
#define WS_TABSTOP 0x00020000L
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX reuse the bits of WS_TABSTOP and WS_GROUP. The bits are read
// as tab stop and group on a control, and as caption boxes on a window with a caption, so check
// WS_CHILD first.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L

// class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without CS_DBLCLKS the second press of a double click reaches the window as another
// WM_LBUTTONDOWN, not as WM_LBUTTONDBLCLK.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000

// dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// button styles and messages
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
// The button kinds are numbers and not bits: BS_AUTORADIOBUTTON, 9, contains the 1 of
// BS_DEFPUSHBUTTON. Mask before comparing: 0x29 & 0x0F is 9, an automatic radio button, and the
// remaining 0x20 is BS_LEFTTEXT.
#define BS_TYPEMASK 0x0FL

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// static styles
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

// edit styles, messages and notifications
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

// The selection comes back as MAKELONG(start, end), the end being the position after the last
// selected character: 0x00050002 is a selection of the three characters 2, 3 and 4.
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_LIMITTEXT (WM_USER + 21)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
// EN_UPDATE is sent before the changed text is drawn and EN_CHANGE after it, the reverse of their
// numeric order.
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501

// combo box styles, messages and notifications
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// The three kinds share two bits, and CBS_DROPDOWNLIST has both set. Compare style & 3 with the
// kind; testing CBS_DROPDOWN alone is also true for a drop-down list.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L

#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
// The numbering differs from the list box's: WM_USER + 3 adds a string here, but is
// LB_DELETESTRING to a list box. A message with the wrong prefix is still a valid one and does
// something else.
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETDROPPEDSTATE (WM_USER + 23)

#define CB_OKAY 0
// Keep results in a signed type of more than 16 bits: CB_ERR stored in a UINT becomes 65535 and no
// longer equals -1.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Notification codes travel in the high word of lParam, where -1 reads as 0xFFFF through HIWORD.
// Compare with (WORD)CBN_ERRSPACE, since the plain -1 never matches.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8

// list box styles, messages and notifications
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
// The value is 0x00A00003. It mixes list box bits with window bits and holds neither WS_CHILD nor
// WS_VISIBLE, which the creator has to add.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_SETTOPINDEX (WM_USER + 24)

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
// The focus codes are 4 and 5 here but 3 and 4 for a combo box, so one handler can't share them: 4
// means focus gained from a list box and focus lost from a combo box.
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// dialog manager
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DM_GETDEFID answers this in the high word when there is a default button, with its id in the low
// word: IDOK gives 0x534B0001. An answer of 0 means there is none.
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// message boxes
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
// Each hexadecimal digit is a field of its own. 0x0124 splits into 0x0004 (MB_YESNO), 0x0020
// (MB_ICONQUESTION) and 0x0100 (MB_DEFBUTTON2). Icons are compared after the mask, as
// MB_ICONEXCLAMATION, 0x0030, has the bits of both the hand and the question mark.
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// SetWindowPos
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

// GetWindow
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// GetWindowWord / GetWindowLong
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define DWL_MSGRESULT 0
#define DWL_USER 8

// GetSystemMetrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

// cursors
#define IDC_ARROW MAKEINTRESOURCE(32512)
// The number is carried in the pointer itself, so such a name must never be read as a string;
// IS_INTRESOURCE tells the two apart.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)

// clipboard formats
#define CF_TEXT 1

// virtual keys
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73

// WinHelp commands
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
// Equal to HELP_INDEX, so WinHelp handles both in one case and opens context 0, whatever dwData
// holds.
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004

// ---- functions: USER -------------------------------------------------------
BOOL RegisterClass(const WNDCLASS FAR* lpwc);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
// WM_NCCREATE and WM_CREATE are sent before this returns, so the window procedure already runs
// while the caller's variable for the handle is still unset.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                  HWND hwndParent, HMENU hmenu, HINSTANCE hinst, void FAR* lpvParam);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);
void UpdateWindow(HWND hwnd);
// A NULL lprc means the whole client area. Nothing is painted here: the areas add up until a
// WM_PAINT is due, and UpdateWindow brings that forward.
void InvalidateRect(HWND hwnd, const RECT FAR* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT FAR* lprc);
void MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags);
void GetWindowRect(HWND hwnd, RECT FAR* lprc);
void GetClientRect(HWND hwnd, RECT FAR* lprc);
void ClientToScreen(HWND hwnd, POINT FAR* lppt);
void ScreenToClient(HWND hwnd, POINT FAR* lppt);
int GetSystemMetrics(int nIndex);
DWORD GetSysColor(int nIndex);
HWND GetWindow(HWND hwnd, UINT fuRel);
HWND GetParent(HWND hwnd);
WORD GetWindowWord(HWND hwnd, int nOffset);
LONG GetWindowLong(HWND hwnd, int nOffset);
LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal);
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindow);
BOOL BringWindowToTop(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow(void);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);
void SetWindowText(HWND hwnd, LPCSTR lpsz);
int GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int GetWindowTextLength(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(FARPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
HICON LoadIcon(HINSTANCE hinst, LPCSTR pszicon);
HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR pszCursor);
BOOL MessageBeep(UINT uAlert);
int GetKeyState(int nVirtKey);
UINT GetDoubleClickTime(void);
// The low word is the base width and the high word the base height; a dialog unit is a quarter of
// the one and an eighth of the other. With 8 by 16, an item of 50 by 14 units is 100 by 28 pixels.
LONG GetDialogBaseUnits(void);

// uTimeout is in milliseconds and has 16 bits, so 65535 is the longest wait; 70000 would wrap to
// 4464.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);

// There is one caret for all windows: create it on WM_SETFOCUS and destroy it on WM_KILLFOCUS. It
// starts hidden, and each HideCaret needs its own ShowCaret.
BOOL CreateCaret(HWND hwnd, HBITMAP hbmp, int nWidth, int nHeight);
BOOL DestroyCaret(void);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT FAR* lppt);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
UINT GetCaretBlinkTime(void);
void SetCaretBlinkTime(UINT uMSeconds);

BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard(void);
BOOL EmptyClipboard(void);
// Call it between OpenClipboard with EmptyClipboard and CloseClipboard. On success the clipboard
// owns hData, and the caller must not free it.
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);

// Returns 0 for WM_QUIT, which ends the usual loop. Two filter values of 0 let every message
// through.
BOOL GetMessage(MSG FAR* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL PeekMessage(MSG FAR* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL TranslateMessage(const MSG FAR* lpmsg);
LONG DispatchMessage(const MSG FAR* lpmsg);
// The message is handled after this returns, so lParam must not carry a FarPtr, which holds only
// while its message is handled, nor the address of a local variable. SendMessage waits for the
// answer and can carry both.
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
DWORD GetMessageTime(void);
DWORD GetMessagePos(void);

// Belongs to WM_PAINT, with EndPaint after it. It validates the update area; a handler that skips
// it and does not validate otherwise gets WM_PAINT again and again.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT FAR* lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT FAR* lpps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// dialogs
int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
// Runs its own message loop and returns only once EndDialog is called, with that call's nResult.
// lParamInit reaches the dialog procedure as the lParam of WM_INITDIALOG.
int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
void EndDialog(HWND hwndDlg, int nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hwndDlg, MSG FAR* lpmsg);
HWND GetDlgItem(HWND hwndDlg, int idControl);
int GetDlgCtrlID(HWND hwnd);
void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, int idButton);
void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton);
void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);

// help
BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData);

// Message filters (WH_MSGFILTER): code MSGF_DIALOGBOX in a modal dialog's
// loop, lParam a far pointer to the MSG; a filter that returns non-zero has
// taken the message.
#define WH_MSGFILTER (-1)
#define MSGF_DIALOGBOX 0
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hInstance, HTASK hTask);
BOOL UnhookWindowsHookEx(HHOOK hhook);
// A filter passes on what it does not take, so that filters installed before it still see the
// message.
LRESULT CallNextHookEx(HHOOK hhook, int nCode, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilter(MSG FAR* lpmsg, int nCode);

HMENU CreatePopupMenu(void);
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT fuCheck);
int GetMenuItemCount(HMENU hmenu);
BOOL DestroyMenu(HMENU hmenu);
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
// x and y are screen coordinates, so convert a client position with ClientToScreen first. The
// chosen item arrives at hwnd as a WM_COMMAND.
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, int x, int y, int nReserved, HWND hwnd, const RECT FAR* lprc);

// WM_GETMINMAXINFO: lParam a far pointer to this, which the window may
// change before its frame is sized.
typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    // The smallest and largest sizes the user can drag the frame to. They are whole-window sizes,
    // frame and caption included, so a wanted client size must have those added.
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO;
