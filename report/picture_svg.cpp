/* A picture as SVG, item by item as GDI draws it: the same pixels, with the
 * strokes moved half a pixel so that a one-pixel line covers one pixel. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "report/report.h"

// Turns a PICTURE into one <svg> element appended to a REPORTTEXT. WritePictureSvg walks the items
// twice: first to define a pattern for each hatched rectangle, then to draw the items in list
// order, so that later ones cover earlier ones. Both passes build a pattern's id with PatternId
// from the same prefix and item index, which ties a fill to its pattern. Markup goes out through
// Append and Appendf, a label's own text through AppendHtmlText.
static void Append(REPORTTEXT* out, LPCSTR text) { AppendReportText(out, text, strlen(text)); }

// Declared apart from its body because GCC takes the attribute only on a declaration; it has the
// compiler check the arguments against the format.
static void Appendf(REPORTTEXT* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
static void Appendf(REPORTTEXT* out, const char* format, ...) {
    char szText[1024];
    va_list args;

    va_start(args, format);
    // A piece longer than 1023 bytes is cut here, so text of free length must not come this way.
    vsnprintf(szText, sizeof(szText), format, args);
    va_end(args);
    Append(out, szText);
}

// A COLORREF keeps red in its lowest byte, SVG wants red first: 0x00FF8000 becomes "#0080ff". The
// buffer needs 8 bytes, the terminator included.
static void Colour(LPSTR buffer, COLORREF c) {
    snprintf(buffer, 8, "#%02x%02x%02x", (unsigned)(c & 0xFF), (unsigned)((c >> 8) & 0xFF),
             (unsigned)((c >> 16) & 0xFF));
}

/* The dashes of GDI's pens, pixels. */
static LPCSTR DashArray(int penStyle) {
    switch (penStyle) {
        case PS_DASH: return " stroke-dasharray=\"6 2\"";
        case PS_DOT: return " stroke-dasharray=\"1 2\"";
        case PS_DASHDOT: return " stroke-dasharray=\"6 2 1 2\"";
        case PS_DASHDOTDOT: return " stroke-dasharray=\"6 2 1 2 1 2\"";
        // A solid pen ends here too: the empty text adds no attribute to the element.
        default: return "";
    }
}

/* The lines of a hatch in its 8-pixel cell. */
static LPCSTR HatchPath(int hatch) {
    switch (hatch) {
        case HS_HORIZONTAL: return "M0 4.5H8";
        case HS_VERTICAL: return "M4.5 0V8";
        // The two short strokes pass the corners (0,8) and (8,0), where the lines of the
        // neighbouring cells cut into this one; without them the diagonals would look notched at
        // each cell's edge.
        case HS_FDIAGONAL: return "M0 0L8 8M-1 7L1 9M7 -1L9 1";
        case HS_BDIAGONAL: return "M0 8L8 0M-1 1L1 -1M7 9L9 7";
        case HS_CROSS: return "M0 4.5H8M4.5 0V8";
        default: return "M0 0L8 8M0 8L8 0";
    }
}

static void PatternId(LPSTR buffer, size_t size, LPCSTR idPrefix, int index) {
    snprintf(buffer, size, "%s-h%d", idPrefix, index);
}

void WritePictureSvg(const PICTURE* pic, LPCSTR idPrefix, REPORTTEXT* out) {
    // szId must hold idPrefix, "-h" and the index: a prefix long enough to push the index out
    // would give several patterns one id.
    char szFill[8], szPen[8], szBack[8], szId[64];
    const PICTITEM* item;
    int i, fontSize;
    double half;

    Appendf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
            pic->cx, pic->cy, pic->cx, pic->cy);

    /* One pattern a hatched rectangle, with its colours. */
    Append(out, "<defs>");
    for (i = 0; i < pic->count; i++) {
        item = &pic->items[i];
        // Hatches lie above PIC_FILL_SOLID and hold the HS_ value plus one, hence the - 1 below.
        if (item->kind != PI_RECT || item->fillStyle <= PIC_FILL_SOLID) continue;
        Colour(szFill, item->fill);
        Colour(szBack, item->hatchBack);
        PatternId(szId, sizeof(szId), idPrefix, i);
        // The cell's own rectangle paints hatchBack under the lines, as GDI does in OPAQUE mode.
        // With userSpaceOnUse the cells count from the picture's origin, so the hatches of
        // adjoining rectangles line up.
        Appendf(out,
                "<pattern id=\"%s\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\"><rect width=\"8\" "
                "height=\"8\" fill=\"%s\"/><path d=\"%s\" stroke=\"%s\" stroke-width=\"1\"/></pattern>",
                szId, szBack, HatchPath(item->fillStyle - 1), szFill);
    }
    Append(out, "</defs>\n");

    /* The dialog font is about four fifths of its line. */
    fontSize = pic->lineHeight > 0 ? pic->lineHeight * 4 / 5 : 11;
    // Whole-number division: a lineHeight of 16 gives 12. The labels inherit font and size from
    // this group.
    Appendf(out, "<g font-family=\"Arial, Helvetica, sans-serif\" font-size=\"%d\">\n", fontSize);
    for (i = 0; i < pic->count; i++) {
        item = &pic->items[i];
        Colour(szPen, item->pen);
        switch (item->kind) {
            case PI_RECT: {
                BOOL outlined = item->penStyle != PS_NULL;
                Colour(szFill, item->fill);
                if (item->fillStyle > PIC_FILL_SOLID) PatternId(szId, sizeof(szId), idPrefix, i);
                /* GDI draws a one-pixel outline on the rectangle's edge pixels. */
                half = outlined ? 0.5 : 0.0;
                // With an outline from 10 to 20, x is 10.5 and the width 9: the stroke covers
                // pixels 10 to 19. Without one, x is 10 and the width 10, the same area.
                Appendf(out, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"", item->x1 + half, item->y1 + half,
                        item->x2 - item->x1 - 2 * half, item->y2 - item->y1 - 2 * half);
                if (item->fillStyle == PIC_FILL_NONE)
                    Append(out, " fill=\"none\"");
                else if (item->fillStyle == PIC_FILL_SOLID)
                    Appendf(out, " fill=\"%s\"", szFill);
                else
                    Appendf(out, " fill=\"url(#%s)\"", szId);
                if (outlined) Appendf(out, " stroke=\"%s\" stroke-width=\"1\"%s", szPen, DashArray(item->penStyle));
                Append(out, "/>\n");
                break;
            }
            case PI_LINE: {
                double x1 = item->x1, y1 = item->y1, x2 = item->x2, y2 = item->y2;
                int width = item->penWidth > 0 ? item->penWidth : 1;
                if (item->penStyle == PS_NULL) break;
                /* Both ends drawn: a straight line reaches past its last pixel. */
                half = (width % 2) ? 0.5 : 0.0;
                // An odd width is centred on the middle of a pixel, an even one on its edge. From
                // x 2 to 5 at y 3, width 1, the line runs from 2 to 6 at 3.5. Drawn leftwards, the
                // start is moved instead. A single point also comes here and becomes one pixel
                // long.
                if (item->y1 == item->y2) {
                    y1 = y2 = item->y1 + half;
                    if (x2 >= x1)
                        x2 += 1;
                    else
                        x1 += 1;
                } else if (item->x1 == item->x2) {
                    x1 = x2 = item->x1 + half;
                    if (y2 >= y1)
                        y2 += 1;
                    else
                        y1 += 1;
                } else {
                    // A slanting line only moves to the centres of its end pixels; it is not
                    // lengthened.
                    x1 += 0.5, y1 += 0.5, x2 += 0.5, y2 += 0.5;
                }
                Appendf(out, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" stroke-width=\"%d\"%s/>\n",
                        x1, y1, x2, y2, szPen, width, DashArray(item->penStyle));
                break;
            }
            case PI_TEXT: {
                LPCSTR anchor = "start", baseline = "text-before-edge";
                // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask and the whole
                // value is compared; testing single bits would take centred text for
                // right-aligned. TA_BASELINE and TA_BOTTOM below work alike.
                switch (item->align & TA_CENTER) {
                    case TA_CENTER: anchor = "middle"; break;
                    case TA_RIGHT: anchor = "end"; break;
                }
                switch (item->align & TA_BASELINE) {
                    case TA_BASELINE: baseline = "alphabetic"; break;
                    case TA_BOTTOM: baseline = "text-after-edge"; break;
                }
                Appendf(out, "<text x=\"%d\" y=\"%d\" fill=\"%s\" text-anchor=\"%s\" dominant-baseline=\"%s\"%s>",
                        item->x1, item->y1, szPen, anchor, baseline, item->bold ? " font-weight=\"bold\"" : "");
                AppendHtmlText(out, item->text);
                Append(out, "</text>\n");
                break;
            }
        }
    }
    Append(out, "</g>\n</svg>\n");
}
