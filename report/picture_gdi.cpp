/* A picture drawn with GDI, item by item, at x, y of a device context: the
 * screen's side of the drawing list that the report writes as SVG. Every
 * pen and brush is made and released here, within the one paint. */
#include "report/picture_gdi.h"

static HPEN MakePen(const PICTITEM* item) {
    if (item->penStyle == PS_NULL) return GetStockObject(NULL_PEN);
    return CreatePen(item->penStyle, item->penWidth > 0 ? item->penWidth : 1, item->pen);
}

static HBRUSH MakeBrush(const PICTITEM* item) {
    if (item->fillStyle == PIC_FILL_NONE) return GetStockObject(NULL_BRUSH);
    if (item->fillStyle == PIC_FILL_SOLID) return CreateSolidBrush(item->fill);
    return CreateHatchBrush(item->fillStyle - 1, item->fill);
}

/* A rectangle's outline is drawn inside its corners, as the SVG draws it. */
static void DrawRect(HDC hdc, const PICTITEM* item, int x, int y) {
    HPEN hPen = MakePen(item), hOldPen;
    HBRUSH hBrush = MakeBrush(item), hOldBrush;
    int right = item->x2, bottom = item->y2;

    /* A rectangle without a pen fills one pixel less at the right and the
     * bottom: the filled area must stay the one the item names. */
    if (item->penStyle == PS_NULL) {
        right++;
        bottom++;
    }
    hOldPen = SelectObject(hdc, hPen);
    hOldBrush = SelectObject(hdc, hBrush);
    SetBkColor(hdc, item->hatchBack);
    SetBkMode(hdc, OPAQUE);
    Rectangle(hdc, x + item->x1, y + item->y1, x + right, y + bottom);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hBrush);
    DeleteObject(hPen);
}

/* LineTo leaves out its last point, which the item draws: one pixel more,
 * along the line's own direction. */
static void DrawLine(HDC hdc, const PICTITEM* item, int x, int y) {
    HPEN hPen = MakePen(item), hOldPen;
    int dx = item->x2 > item->x1 ? 1 : item->x2 < item->x1 ? -1 : 0;
    int dy = item->y2 > item->y1 ? 1 : item->y2 < item->y1 ? -1 : 0;

    if (!dx && !dy) dx = 1;
    hOldPen = SelectObject(hdc, hPen);
    SetBkMode(hdc, TRANSPARENT);
    MoveTo(hdc, x + item->x1, y + item->y1);
    LineTo(hdc, x + item->x2 + dx, y + item->y2 + dy);
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
}

static void DrawLabel(HDC hdc, const PICTITEM* item, int x, int y) {
    HFONT hOldFont = 0;
    UINT oldAlign;
    int n = 0;

    while (item->text[n]) n++;
    if (item->bold) hOldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    oldAlign = SetTextAlign(hdc, item->align);
    SetTextColor(hdc, item->pen);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, x + item->x1, y + item->y1, item->text, n);
    SetTextAlign(hdc, oldAlign);
    if (hOldFont) SelectObject(hdc, hOldFont);
}

void DrawPicture(HDC hdc, const PICTURE* pic, int x, int y) {
    int i;

    for (i = 0; i < pic->count; i++) {
        const PICTITEM* item = &pic->items[i];
        switch (item->kind) {
            case PI_RECT: DrawRect(hdc, item, x, y); break;
            case PI_LINE: DrawLine(hdc, item, x, y); break;
            case PI_TEXT: DrawLabel(hdc, item, x, y); break;
        }
    }
}

void GetPictureMetrics(HDC hdc, PICTMETRICS* metrics) {
    TEXTMETRIC tm;

    GetTextMetrics(hdc, &tm);
    metrics->charWidth = tm.tmAveCharWidth;
    metrics->lineHeight = tm.tmHeight + tm.tmExternalLeading;
}
