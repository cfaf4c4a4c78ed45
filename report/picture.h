/* The pictures of a result as lists of drawing items in the picture's own
 * pixels, top left 0,0: the windows on screen draw a list with GDI and the
 * report writes the same list as SVG, so the two never disagree. A layout
 * is a pure function of the numbers and the size it is given. */
#pragma once

#include "calc/compare.h"

/* The 16 colours of the display. */
#define PIC_BLACK RGB(0, 0, 0)
#define PIC_DARKRED RGB(128, 0, 0)
#define PIC_DARKGREEN RGB(0, 128, 0)
#define PIC_DARKYELLOW RGB(128, 128, 0)
#define PIC_DARKBLUE RGB(0, 0, 128)
#define PIC_DARKMAGENTA RGB(128, 0, 128)
#define PIC_DARKCYAN RGB(0, 128, 128)
#define PIC_LIGHTGRAY RGB(192, 192, 192)
#define PIC_DARKGRAY RGB(128, 128, 128)
#define PIC_RED RGB(255, 0, 0)
#define PIC_GREEN RGB(0, 255, 0)
#define PIC_YELLOW RGB(255, 255, 0)
#define PIC_BLUE RGB(0, 0, 255)
#define PIC_MAGENTA RGB(255, 0, 255)
#define PIC_CYAN RGB(0, 255, 255)
#define PIC_WHITE RGB(255, 255, 255)

#define PI_RECT 0 /* x1,y1 to x2,y2, right and bottom edges excluded */
#define PI_LINE 1 /* from x1,y1 to x2,y2, both ends drawn */
#define PI_TEXT 2 /* text at x1,y1 by its alignment */

/* fillStyle of a rectangle: none, solid, or a hatch (HS_ value + 1). */
#define PIC_FILL_NONE (-1)
#define PIC_FILL_SOLID 0
#define PIC_FILL_HATCH(hs) ((hs) + 1)

#define PIC_TEXT_LEN 96

typedef struct tagPICTITEM {
    int kind;
    int x1, y1, x2, y2;
    int penStyle;                /* PS_SOLID, PS_DASH, PS_DOT or PS_NULL: a line's or an outline's */
    int penWidth;                /* pixels */
    COLORREF pen;                /* a line's, an outline's or a text's colour */
    int fillStyle;               /* rectangles: PIC_FILL_ */
    COLORREF fill;               /* the fill's or the hatch's colour */
    COLORREF hatchBack;          /* behind a hatch */
    UINT align;                  /* texts: TA_LEFT, TA_CENTER or TA_RIGHT with TA_TOP, TA_BASELINE or TA_BOTTOM */
    BOOL bold;                   /* texts: the System font, else the dialog font */
    char text[PIC_TEXT_LEN + 1]; /* Windows-1252 */
} PICTITEM;

typedef struct tagPICTURE {
    int cx, cy;     /* the picture's size, pixels */
    int lineHeight; /* of the metrics it was laid out with, for the SVG's font */
    int count;
    int capacity;
    PICTITEM* items; /* malloc'ed, grown as needed */
} PICTURE;

/* What a layout knows of the fonts the picture is drawn in: the width of an
 * average character and the height of a line, pixels. */
typedef struct tagPICTMETRICS {
    int charWidth;
    int lineHeight;
} PICTMETRICS;

/* The octave-band result: the noise of each band and the protector's
 * attenuation, the level at the ear and the action level. */
typedef struct tagBANDPICTURE {
    double noise[OCTAVE_BANDS];
    double attenuation[OCTAVE_BANDS];
    double earLevel;
    double actionLevel;
} BANDPICTURE;

/* The comparison: its rows in the order shown, each naming its protector
 * by row->index through name(). */
typedef struct tagCOMPAREPICTURE {
    const COMPARISONROW* rows;
    int count;
    LPCSTR (*name)(int index, void* context); /* Windows-1252 */
    void* context;
    double actionLevel;
    /* Rows the scale covers too (NULL: those shown alone), so that the
     * pictures of one comparison cut in parts share a scale. */
    const COMPARISONROW* scaleRows;
    int scaleCount;
} COMPAREPICTURE;

/* An empty picture of cx by cy pixels. */
void InitPicture(PICTURE* pic, int cx, int cy);
/* Frees the items; the picture is empty again, its size kept. */
void FreePicture(PICTURE* pic);

/* Adding items, each FALSE when memory ran out (the picture is then as it
 * was). A text longer than PIC_TEXT_LEN is cut. */
BOOL AddPictRect(PICTURE* pic, int x1, int y1, int x2, int y2, int fillStyle, COLORREF fill, int penStyle,
                 COLORREF pen);
/* A rectangle hatched (PIC_FILL_HATCH) in lines over back. */
BOOL AddPictHatchedRect(PICTURE* pic, int x1, int y1, int x2, int y2, int fillStyle, COLORREF lines, COLORREF back,
                        int penStyle, COLORREF pen);
BOOL AddPictLine(PICTURE* pic, int x1, int y1, int x2, int y2, int penStyle, int penWidth, COLORREF pen);
BOOL AddPictText(PICTURE* pic, int x, int y, UINT align, BOOL bold, COLORREF color, LPCSTR text);

/* The box a text item takes as the layouts reckon it: every character
 * charWidth wide (a bold one a quarter more), one lineHeight tall. */
void PictTextBox(const PICTITEM* item, const PICTMETRICS* metrics, RECT* box);

/* The layouts fill a picture of the size InitPicture gave it (set cx and cy
 * anew and lay out again when a window is resized): the items it held go
 * first. Each starts with a white rectangle over the whole picture. */

/* The octave-band picture: the labels fit in margins measured with the
 * metrics, and the scale covers the levels in whole tens of dB(A). FALSE
 * when memory ran out (the picture is then empty). */
BOOL LayoutBandPicture(const BANDPICTURE* data, const PICTMETRICS* metrics, PICTURE* pic);

/* The comparison picture: one bar a row, as many rows as the height holds;
 * when some are left out the last line says how many. FALSE when memory ran
 * out (the picture is then empty). */
BOOL LayoutComparePicture(const COMPAREPICTURE* data, const PICTMETRICS* metrics, PICTURE* pic);
/* The height in which LayoutComparePicture shows all of data's rows at
 * width cx. */
int ComparePictureHeight(const COMPAREPICTURE* data, const PICTMETRICS* metrics, int cx);
