// GDI's part of the Win16 API: device contexts, objects, bitmaps, blits,
// lines, shapes and text. (LoadBitmap, FillRect and DrawText, which Windows
// keeps in USER, draw here with GDI's own means.)
#pragma once

#include "win16/kernel.h"

// ---- constants -------------------------------------------------------------
// raster operations and stretch modes
#define SRCCOPY 0x00CC0020L
// SRCPAINT ORs the source into the destination, SRCAND ANDs it and SRCINVERT XORs it. SRCAND with
// a mask and then SRCPAINT with a picture draws a cut-out shape: where the mask is 0xFF and the
// picture 0x00 a destination byte 0x5A stays 0x5A; where the mask is 0x00 the picture's byte
// replaces it.
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

// system colours: the indices of GetSysColor (USER's, whose table GDI is
// given) and of GetSysColorBrush
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
// The indices run from 0 to 20 without a gap, so a table indexed by them needs 21 entries.
#define COLOR_BTNHIGHLIGHT 20

// GetStockObject
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// The numbers 9 to 12 have no name here, so the stock objects can't be walked as one unbroken
// range.
#define SYSTEM_FONT 13

// CreatePen
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5

// CreateHatchBrush
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// SetTextAlign
#define TA_NOUPDATECP 0x0000
#define TA_UPDATECP 0x0001
#define TA_LEFT 0x0000
#define TA_RIGHT 0x0002
// TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so a single-bit test
// confuses them. Mask and compare instead: 0x001E & TA_CENTER is 0x0006, centred, and 0x001E &
// TA_BASELINE is 0x0018, on the baseline.
#define TA_CENTER 0x0006
#define TA_TOP 0x0000
#define TA_BOTTOM 0x0008
#define TA_BASELINE 0x0018

// SetMapMode
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// DrawText
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
// With DT_CALCRECT the text is measured and not drawn: the rectangle passed in is changed to fit
// it, which is why DrawText takes lprc without const.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// ---- functions ------------------------------------------------------------
HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// The answer is the object that was selected before. Keep it and select it back before deleting
// the new object or the device context, since a selected object must not be deleted.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
HGDIOBJ GetStockObject(int fnObject);
BOOL DeleteObject(HGDIOBJ hgdiobj);
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void FAR* lpvObject);
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
            DWORD dwRop);
BOOL StretchBlt(HDC hdcDest, int nXOriginDest, int nYOriginDest, int nWidthDest, int nHeightDest, HDC hdcSrc,
                int nXOriginSrc, int nYOriginSrc, int nWidthSrc, int nHeightSrc, DWORD dwRop);
int SetStretchBltMode(HDC hdc, int fnStretchMode);
int GetStretchBltMode(HDC hdc);
HBRUSH CreateSolidBrush(COLORREF clrref);
HBRUSH GetSysColorBrush(int nIndex);
int FillRect(HDC hdc, const RECT FAR* lprc, HBRUSH hbr);
COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF SetBkColor(HDC hdc, COLORREF clrref);
int SetBkMode(HDC hdc, int fnBkMode);
#define TRANSPARENT 1
#define OPAQUE 2
int DrawText(HDC hdc, LPCSTR lpsz, int cb, RECT FAR* lprc, UINT fuFormat);

// Pens, brushes and lines. MoveTo answers the old position as
// MAKELONG(x, y); GetTextExtent the size of a text as MAKELONG(cx, cy).
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF clrref);
HBRUSH CreateHatchBrush(int fnStyle, COLORREF clrref);
// Each half of the answer has 16 bits: (10, 20) comes back as 0x0014000A, and an x of -1 as a low
// word of 0xFFFF, which needs a cast to a signed 16-bit type.
DWORD MoveTo(HDC hdc, int nXPos, int nYPos);
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
BOOL Polyline(HDC hdc, const POINT FAR* lppt, int cPoints);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
UINT SetTextAlign(HDC hdc, UINT fuAlign);
UINT GetTextAlign(HDC hdc);
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);

// tmHeight is tmAscent plus tmDescent, such as 13 + 3 = 16, and already includes
// tmInternalLeading; tmExternalLeading is extra space to add between lines.
typedef struct tagTEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
} TEXTMETRIC;
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm);

// Mapping modes: logical units to device pixels.
int SetMapMode(HDC hdc, int fnMapMode);
int GetMapMode(HDC hdc);
// A logical x becomes (x - window origin) * viewport extent / window extent + viewport origin.
// With origins 10 and 5 and extents 100 and 200, x = 50 gives 40 * 200 / 100 + 5 = 85. The extents
// can be set only in MM_ISOTROPIC and MM_ANISOTROPIC; the other modes fix them.
DWORD SetWindowOrg(HDC hdc, int nXOrigin, int nYOrigin);
DWORD SetWindowExt(HDC hdc, int nXExtent, int nYExtent);
DWORD SetViewportOrg(HDC hdc, int nXOrigin, int nYOrigin);
DWORD SetViewportExt(HDC hdc, int nXExtent, int nYExtent);
BOOL DPtoLP(HDC hdc, POINT FAR* lppt, int cPoints);
BOOL LPtoDP(HDC hdc, POINT FAR* lppt, int cPoints);
