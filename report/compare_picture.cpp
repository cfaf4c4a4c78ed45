/* The comparison picture: a bar a protector at its level at the ear, over
 * the ranges of the rating shaded across the scale. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"
#include "report/layout.h"

#define BAR_FILL PIC_DARKBLUE
#define GRID_PEN PIC_DARKGRAY
/* Room right of the plot for the level after the longest bar and the unit. */
#define RIGHT_CHARS 8
#define NAME_CHARS_MAX 28

/* The ranges' shades, in RatingRange's order: insufficient, acceptable,
 * good, acceptable, too high. Each but the good one is hatched in a darker
 * tone of its colour, a hatch of its own, so that the ranges and their
 * legend stay apart on a page printed in grey. */
typedef struct tagRANGESHADE {
    COLORREF colour;
    int fillStyle;
    COLORREF hatch;
} RANGESHADE;

static const RANGESHADE RangeShades[RATING_RANGES] = {
    {PIC_RED, PIC_FILL_HATCH(HS_DIAGCROSS), PIC_DARKRED},
    {PIC_YELLOW, PIC_FILL_HATCH(HS_BDIAGONAL), PIC_DARKYELLOW},
    {PIC_GREEN, PIC_FILL_SOLID, PIC_GREEN},
    {PIC_YELLOW, PIC_FILL_HATCH(HS_BDIAGONAL), PIC_DARKYELLOW},
    {PIC_CYAN, PIC_FILL_HATCH(HS_HORIZONTAL), PIC_DARKCYAN},
};

static BOOL AddShade(PICTURE* pic, int x1, int y1, int x2, int y2, const RANGESHADE* shade, int penStyle) {
    if (shade->fillStyle == PIC_FILL_SOLID)
        return AddPictRect(pic, x1, y1, x2, y2, PIC_FILL_SOLID, shade->colour, penStyle, PIC_BLACK);
    return AddPictHatchedRect(pic, x1, y1, x2, y2, shade->fillStyle, shade->hatch, shade->colour, penStyle, PIC_BLACK);
}

/* The legend's entries: each word once, without its full stop. */
typedef struct tagRANGELEGEND {
    int count;
    const RANGESHADE* shade[RATING_RANGES];
    char text[RATING_RANGES][40];
} RANGELEGEND;

static void BuildLegend(double actionLevel, RANGELEGEND* legend) {
    double low, high;
    char szWord[40];
    size_t length;
    int i, j;
    BOOL seen;

    legend->count = 0;
    for (i = 0; i < RATING_RANGES; i++) {
        snprintf(szWord, sizeof(szWord), "%s", RatingRange(i, actionLevel, &low, &high));
        length = strlen(szWord);
        if (length && szWord[length - 1] == '.') szWord[length - 1] = '\0';
        seen = FALSE;
        for (j = 0; j < legend->count; j++) seen = seen || strcmp(legend->text[j], szWord) == 0;
        if (seen) continue;
        strcpy(legend->text[legend->count], szWord);
        legend->shade[legend->count] = &RangeShades[i];
        legend->count++;
    }
}

/* Lays the legend out from the top (pic NULL: only counts its rows). */
static int LayoutLegend(PICTURE* pic, const PICTMETRICS* m, int cx, int y, const RANGELEGEND* legend, BOOL* ok) {
    int i, x = m->charWidth / 2, rows = 1, swatch = m->lineHeight * 2 / 3, width;

    for (i = 0; i < legend->count; i++) {
        width = swatch + m->charWidth / 2 + (int)strlen(legend->text[i]) * m->charWidth;
        if (x > m->charWidth / 2 && x + width > cx - m->charWidth / 2) {
            x = m->charWidth / 2;
            rows++;
        }
        if (pic) {
            int rowTop = y + (rows - 1) * m->lineHeight;
            int swatchTop = rowTop + (m->lineHeight - swatch) / 2;
            *ok = *ok && AddShade(pic, x, swatchTop, x + swatch, swatchTop + swatch, legend->shade[i], PS_SOLID);
            *ok = *ok && AddPictText(pic, x + swatch + m->charWidth / 2, rowTop, TA_LEFT | TA_TOP, FALSE, PIC_BLACK,
                                     legend->text[i]);
        }
        x += width + 2 * m->charWidth;
    }
    return rows;
}

/* The vertical plan shared by the layout and ComparePictureHeight. */
typedef struct tagCOMPAREPLAN {
    int rowsTop;
    int rowHeight;
    int bottomMargin;
} COMPAREPLAN;

static void PlanRows(const COMPAREPICTURE* data, const PICTMETRICS* m, int cx, RANGELEGEND* legend, COMPAREPLAN* plan) {
    BOOL ok = TRUE;
    int legendRows;

    BuildLegend(data->actionLevel, legend);
    legendRows = LayoutLegend(NULL, m, cx, 0, legend, &ok);
    plan->rowsTop = m->lineHeight / 2 + legendRows * m->lineHeight + m->lineHeight / 2;
    plan->rowHeight = m->lineHeight + m->lineHeight / 4;
    plan->bottomMargin = 2 + m->lineHeight + m->lineHeight / 2;
}

int ComparePictureHeight(const COMPAREPICTURE* data, const PICTMETRICS* m, int cx) {
    RANGELEGEND legend;
    COMPAREPLAN plan;

    PlanRows(data, m, cx, &legend, &plan);
    return plan.rowsTop + (data->count > 0 ? data->count : 1) * plan.rowHeight + plan.bottomMargin;
}

/* A name cut to at most chars characters, "..." at its end when cut;
 * control characters become blanks. */
static void CutName(LPSTR out, LPCSTR name, int chars) {
    int length = (int)strlen(name), i;

    if (length > chars) {
        length = chars > 3 ? chars - 3 : 0;
        for (i = 0; i < length; i++) out[i] = (unsigned char)name[i] < 0x20 ? ' ' : name[i];
        strcpy(out + length, "...");
        return;
    }
    for (i = 0; i < length; i++) out[i] = (unsigned char)name[i] < 0x20 ? ' ' : name[i];
    out[length] = '\0';
}

/* The levels of the rated rows among count, within min and max. */
static void WidenToRows(const COMPARISONROW* rows, int count, double* min, double* max) {
    int i;

    for (i = 0; i < count; i++)
        if (rows[i].status == CMP_RATED && isfinite(rows[i].earLevel)) {
            *min = fmin(*min, rows[i].earLevel);
            *max = fmax(*max, rows[i].earLevel);
        }
}

BOOL LayoutComparePicture(const COMPAREPICTURE* data, const PICTMETRICS* m, PICTURE* pic) {
    char szName[PIC_TEXT_LEN + 1], szText[LEVEL_TEXT_LEN + 40];
    RANGELEGEND legend;
    COMPAREPLAN plan;
    PICTSCALE scale;
    double min, max, low, high;
    int cw = m->charWidth, lh = m->lineHeight;
    int fit, shown, lines, nameChars, plotLeft, plotRight, plotBottom, i, v, x, y, x1, x2, barTop, barBottom;
    BOOL ok = TRUE;

    FreePicture(pic);
    pic->lineHeight = lh;
    PlanRows(data, m, pic->cx, &legend, &plan);

    /* The rows that fit; when some are left out the last line tells. */
    fit = (pic->cy - plan.rowsTop - plan.bottomMargin) / plan.rowHeight;
    if (fit < 1) fit = 1;
    shown = data->count <= fit ? data->count : fit - 1;
    lines = data->count <= fit ? (data->count > 0 ? data->count : 1) : fit;
    /* A few rows in a tall window: thicker bars, up to three lines each,
     * rather than a strip at the top of an empty picture. */
    if (data->count <= fit) {
        int spare = (pic->cy - plan.rowsTop - plan.bottomMargin) / lines;
        if (spare > 3 * lh) spare = 3 * lh;
        if (spare > plan.rowHeight) plan.rowHeight = spare;
    }

    /* The names' column as wide as the longest name shown, within reason. */
    nameChars = 4;
    for (i = 0; i < shown; i++) {
        int length = (int)strlen(data->name(data->rows[i].index, data->context));
        if (length > nameChars) nameChars = length;
    }
    if (nameChars > NAME_CHARS_MAX) nameChars = NAME_CHARS_MAX;
    if (nameChars > pic->cx * 35 / 100 / cw) nameChars = pic->cx * 35 / 100 / cw;
    if (nameChars < 4) nameChars = 4;
    plotLeft = cw / 2 + nameChars * cw + cw;
    plotRight = pic->cx - RIGHT_CHARS * cw;
    if (plotRight < plotLeft + 10) plotRight = plotLeft + 10;
    plotBottom = plan.rowsTop + lines * plan.rowHeight;

    /* The scale shows every range around the action level, the open ones as
     * wide as their neighbours, and every bar. */
    min = data->actionLevel - Ratings[RATINGS - 2].dBelow - (Ratings[RATINGS - 2].dBelow - Ratings[RATINGS - 3].dBelow);
    max = data->actionLevel + Ratings[1].dBelow;
    WidenToRows(data->rows, shown, &min, &max);
    if (data->scaleRows) WidenToRows(data->scaleRows, data->scaleCount, &min, &max);
    ChooseScale(min, max, plotRight - plotLeft, 4 * cw, &scale);

    ok = ok && AddPictRect(pic, 0, 0, pic->cx, pic->cy, PIC_FILL_SOLID, PIC_WHITE, PS_NULL, PIC_BLACK);
    LayoutLegend(pic, m, pic->cx, lh / 2, &legend, &ok);

    /* The ranges as bands across the rows. */
    for (i = 0; i < RATING_RANGES; i++) {
        RatingRange(i, data->actionLevel, &low, &high);
        x1 = ScalePixel(&scale, fmax(low, scale.bottom), plotLeft, plotRight);
        x2 = ScalePixel(&scale, fmin(high, scale.top), plotLeft, plotRight);
        if (x2 > x1) ok = ok && AddShade(pic, x1, plan.rowsTop, x2, plotBottom, &RangeShades[i], PS_NULL);
    }

    /* The grid and the scale under it. */
    for (v = scale.bottom; v <= scale.top; v += scale.step) {
        x = ScalePixel(&scale, v, plotLeft, plotRight);
        ok = ok && AddPictLine(pic, x, plan.rowsTop, x, plotBottom - 1, PS_DOT, 1, GRID_PEN);
        ok = ok && AddPictLine(pic, x, plotBottom, x, plotBottom + lh / 4, PS_SOLID, 1, PIC_BLACK);
        snprintf(szText, sizeof(szText), "%d", v);
        ok = ok && AddPictText(pic, x, plotBottom + lh / 4 + 1, TA_CENTER | TA_TOP, FALSE, PIC_BLACK, szText);
    }
    ok =
        ok && AddPictText(pic, pic->cx - cw / 2, plotBottom + lh / 4 + 1, TA_RIGHT | TA_TOP, FALSE, PIC_BLACK, "dB(A)");
    ok = ok && AddPictLine(pic, plotLeft, plotBottom, plotRight, plotBottom, PS_SOLID, 1, PIC_BLACK);
    x = ScalePixel(&scale, data->actionLevel, plotLeft, plotRight);
    ok = ok && AddPictLine(pic, x, plan.rowsTop, x, plotBottom - 1, PS_SOLID, 1, PIC_BLACK);

    /* The rows. */
    for (i = 0; i < shown; i++) {
        const COMPARISONROW* row = &data->rows[i];
        y = plan.rowsTop + i * plan.rowHeight;
        CutName(szName, data->name(row->index, data->context), nameChars);
        ok = ok && AddPictText(pic, cw / 2, y + (plan.rowHeight - lh) / 2, TA_LEFT | TA_TOP, FALSE, PIC_BLACK, szName);
        if (row->status != CMP_RATED || !isfinite(row->earLevel)) {
            ok = ok && AddPictText(pic, plotLeft + cw / 2, y + (plan.rowHeight - lh) / 2, TA_LEFT | TA_TOP, FALSE,
                                   PIC_BLACK, row->rating);
            continue;
        }
        x = ScalePixel(&scale, row->earLevel, plotLeft, plotRight);
        barTop = y + plan.rowHeight / 6;
        barBottom = y + plan.rowHeight - plan.rowHeight / 6;
        if (x > plotLeft)
            ok = ok && AddPictRect(pic, plotLeft, barTop, x, barBottom, PIC_FILL_SOLID, BAR_FILL, PS_SOLID, PIC_BLACK);
        LevelText(szText, row->earLevel);
        ok = ok &&
             AddPictText(pic, x + cw / 2, y + (plan.rowHeight - lh) / 2, TA_LEFT | TA_TOP, FALSE, PIC_BLACK, szText);
    }
    if (data->count == 0) {
        ok = ok && AddPictText(pic, cw / 2, plan.rowsTop + (plan.rowHeight - lh) / 2, TA_LEFT | TA_TOP, FALSE,
                               PIC_BLACK, "Nessun DPI da confrontare");
    } else if (shown < data->count) {
        snprintf(szText, sizeof(szText), "... e altri %d DPI", data->count - shown);
        ok = ok && AddPictText(pic, cw / 2, plan.rowsTop + shown * plan.rowHeight + (plan.rowHeight - lh) / 2,
                               TA_LEFT | TA_TOP, FALSE, PIC_BLACK, szText);
    }
    if (!ok) FreePicture(pic);
    return ok;
}
