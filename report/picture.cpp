/* A picture's list of items, grown with malloc. */
#include "report/picture.h"

#include <stdlib.h>
#include <string.h>

// Overwrites items without freeing them, so a picture in use must go through FreePicture first.
void InitPicture(PICTURE* pic, int cx, int cy) {
    memset(pic, 0, sizeof(*pic));
    pic->cx = cx;
    pic->cy = cy;
}

// Can be called twice, or on a picture that never got an item, as free takes NULL. With capacity
// back at 0 the picture can be filled again.
void FreePicture(PICTURE* pic) {
    free(pic->items);
    pic->items = NULL;
    pic->count = 0;
    pic->capacity = 0;
}

/* A new item at its corners or ends, zeroed but for those and its kind, or
 * NULL when memory ran out. */
static PICTITEM* NewItem(PICTURE* pic, int kind, int x1, int y1, int x2, int y2) {
    PICTITEM* grown;
    PICTITEM* item;
    int capacity;

    // The capacity goes 64, 128, 256 and so on. realloc may move the list, so a pointer to an item
    // holds only until the next one is added. Its result is kept apart in grown, so that a failure
    // leaves the old list intact.
    if (pic->count == pic->capacity) {
        capacity = pic->capacity ? 2 * pic->capacity : 64;
        grown = (PICTITEM*)realloc(pic->items, (size_t)capacity * sizeof(PICTITEM));
        if (!grown) return NULL;
        pic->items = grown;
        pic->capacity = capacity;
    }
    item = &pic->items[pic->count++];
    memset(item, 0, sizeof(*item));
    item->kind = kind;
    item->x1 = x1;
    item->y1 = y1;
    item->x2 = x2;
    item->y2 = y2;
    // Zero would not mean nothing here: it is PS_SOLID for a pen and PIC_FILL_SOLID for a fill.
    item->penStyle = PS_NULL;
    item->fillStyle = PIC_FILL_NONE;
    item->hatchBack = PIC_WHITE;
    return item;
}

BOOL AddPictRect(PICTURE* pic, int x1, int y1, int x2, int y2, int fillStyle, COLORREF fill, int penStyle,
                 COLORREF pen) {
    PICTITEM* item = NewItem(pic, PI_RECT, x1, y1, x2, y2);

    if (!item) return FALSE;
    item->fillStyle = fillStyle;
    item->fill = fill;
    item->penStyle = penStyle;
    item->penWidth = 1;
    item->pen = pen;
    return TRUE;
}

BOOL AddPictHatchedRect(PICTURE* pic, int x1, int y1, int x2, int y2, int fillStyle, COLORREF lines, COLORREF back,
                        int penStyle, COLORREF pen) {
    if (!AddPictRect(pic, x1, y1, x2, y2, fillStyle, lines, penStyle, pen)) return FALSE;
    // The rectangle just added is the last item; nothing may be added between the two steps.
    pic->items[pic->count - 1].hatchBack = back;
    return TRUE;
}

BOOL AddPictLine(PICTURE* pic, int x1, int y1, int x2, int y2, int penStyle, int penWidth, COLORREF pen) {
    PICTITEM* item = NewItem(pic, PI_LINE, x1, y1, x2, y2);

    if (!item) return FALSE;
    item->penStyle = penStyle;
    item->penWidth = penWidth;
    item->pen = pen;
    return TRUE;
}

BOOL AddPictText(PICTURE* pic, int x, int y, UINT align, BOOL bold, COLORREF color, LPCSTR text) {
    PICTITEM* item = NewItem(pic, PI_TEXT, x, y, x, y);
    size_t length = strlen(text);

    if (!item) return FALSE;
    item->align = align;
    item->bold = bold;
    item->pen = color;
    // text has one character more than PIC_TEXT_LEN, so a cut text still has its terminator.
    if (length > PIC_TEXT_LEN) length = PIC_TEXT_LEN;
    memcpy(item->text, text, length);
    item->text[length] = '\0';
    return TRUE;
}

void PictTextBox(const PICTITEM* item, const PICTMETRICS* metrics, RECT* box) {
    int width = (int)strlen(item->text) * metrics->charWidth;

    if (item->bold) width += width / 4;
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each serves as
    // the mask for its group. Ten bold characters 8 wide make 80 + 20 = 100; centred on x 200 they
    // span 150 to 250.
    switch (item->align & TA_CENTER) {
        case TA_CENTER: box->left = item->x1 - width / 2; break;
        case TA_RIGHT: box->left = item->x1 - width; break;
        default: box->left = item->x1; break;
    }
    box->right = box->left + width;
    /* The baseline stands about four fifths of a line down. */
    switch (item->align & TA_BASELINE) {
        case TA_BASELINE: box->top = item->y1 - metrics->lineHeight * 4 / 5; break;
        case TA_BOTTOM: box->top = item->y1 - metrics->lineHeight; break;
        default: box->top = item->y1; break;
    }
    box->bottom = box->top + metrics->lineHeight;
}
