/* The octave-band picture: per band the noise A-weighted and the level under
 * the protector as a pair of bars, over a scale in dB(A), with the level at
 * the ear and the action level as lines across. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "app/kalto.h"
#include "report/layout.h"

#define NOISE_FILL PIC_LIGHTGRAY
#define UNDER_FILL PIC_BLUE
#define EAR_PEN PIC_DARKBLUE
#define ACTION_PEN PIC_RED
#define GRID_PEN PIC_DARKGRAY

static const char* const BandLabels[OCTAVE_BANDS] = {"125", "250", "500", "1k", "2k", "4k", "8k"};

/* One of the two lines across and the text beside it. */
typedef struct tagLEVELLINE {
    double level;
    COLORREF pen;
    int penStyle, penWidth;
    char name[32];
    char value[LEVEL_TEXT_LEN + 8];
    int y;   /* of the line */
    int top; /* of its text */
} LEVELLINE;

static int TextWidth(LPCSTR text, const PICTMETRICS* m) { return (int)strlen(text) * m->charWidth; }

/* The two texts beside the lines, each centred on its line, pushed apart
 * when they would overlap and kept between top and bottom. */
static void PlaceLineTexts(LEVELLINE* lines, int textHeight, int top, int bottom) {
    LEVELLINE *upper = &lines[0], *lower = &lines[1];
    int overlap;

    if (lines[1].y < lines[0].y || (lines[1].y == lines[0].y && lines[1].level > lines[0].level)) {
        upper = &lines[1];
        lower = &lines[0];
    }
    upper->top = upper->y - textHeight / 2;
    lower->top = lower->y - textHeight / 2;
    overlap = upper->top + textHeight - lower->top;
    if (overlap > 0) {
        upper->top -= overlap / 2;
        lower->top += overlap - overlap / 2;
    }
    if (lower->top + textHeight > bottom) lower->top = bottom - textHeight;
    if (upper->top + textHeight > lower->top) upper->top = lower->top - textHeight;
    if (upper->top < top) upper->top = top;
    if (lower->top < upper->top + textHeight) lower->top = upper->top + textHeight;
}

/* The legend's entries side by side from x, a new row when the width ends;
 * gives the number of rows (with pic NULL only counts them). */
static int LayoutLegend(PICTURE* pic, const PICTMETRICS* m, int cx, int y, const COLORREF* fills,
                        const char* const* texts, int count, BOOL* ok) {
    int i, x = m->charWidth, rows = 1, swatch = m->lineHeight * 2 / 3, width;

    for (i = 0; i < count; i++) {
        width = swatch + m->charWidth / 2 + TextWidth(texts[i], m);
        if (x > m->charWidth && x + width > cx - m->charWidth) {
            x = m->charWidth;
            rows++;
        }
        if (pic) {
            int rowTop = y + (rows - 1) * m->lineHeight;
            int swatchTop = rowTop + (m->lineHeight - swatch) / 2;
            *ok = *ok && AddPictRect(pic, x, swatchTop, x + swatch, swatchTop + swatch, PIC_FILL_SOLID, fills[i],
                                     PS_SOLID, PIC_BLACK);
            *ok = *ok &&
                  AddPictText(pic, x + swatch + m->charWidth / 2, rowTop, TA_LEFT | TA_TOP, FALSE, PIC_BLACK, texts[i]);
        }
        x += width + 2 * m->charWidth;
    }
    return rows;
}

BOOL LayoutBandPicture(const BANDPICTURE* data, const PICTMETRICS* m, PICTURE* pic) {
    static const COLORREF legendFills[2] = {NOISE_FILL, UNDER_FILL};
    static const char* const legendTexts[2] = {"Rumore (ponderato A)", "Sotto il DPI"};
    double weighted[OCTAVE_BANDS], under[OCTAVE_BANDS], min, max;
    char szLevel[LEVEL_TEXT_LEN], szScale[16];
    LEVELLINE lines[2];
    PICTSCALE scale;
    int cw = m->charWidth, lh = m->lineHeight;
    int labelWidth, lineTextWidth, lineTextLines, plotLeft, plotRight, plotTop, plotBottom, bandTop, legendTop;
    int legendRows, k, i, v, x, y, gx, gw, pad, bar;
    BOOL ok = TRUE;

    FreePicture(pic);
    pic->lineHeight = lh;
    OctaveBandLevels(data->noise, data->attenuation, weighted, under);

    min = max = data->actionLevel;
    if (isfinite(data->earLevel)) {
        min = fmin(min, data->earLevel);
        max = fmax(max, data->earLevel);
    }
    for (k = 0; k < OCTAVE_BANDS; k++) {
        if (isfinite(weighted[k])) min = fmin(min, weighted[k]), max = fmax(max, weighted[k]);
        if (isfinite(under[k])) min = fmin(min, under[k]), max = fmax(max, under[k]);
    }

    /* The two lines' texts: on one line when that leaves the bars more
     * than half the width, else the name above the value. */
    memset(lines, 0, sizeof(lines));
    lines[0].level = data->earLevel;
    lines[0].pen = EAR_PEN;
    lines[0].penStyle = PS_SOLID;
    lines[0].penWidth = 2;
    strcpy(lines[0].name, "All'orecchio");
    lines[1].level = data->actionLevel;
    lines[1].pen = ACTION_PEN;
    lines[1].penStyle = PS_DASH;
    lines[1].penWidth = 1;
    strcpy(lines[1].name, "Livello d'azione");
    for (i = 0; i < 2; i++) {
        LevelText(szLevel, lines[i].level);
        snprintf(lines[i].value, sizeof(lines[i].value), "%s dBA", szLevel);
    }
    lineTextWidth = 0;
    for (i = 0; i < 2; i++) {
        int w = TextWidth(lines[i].name, m) + cw + TextWidth(lines[i].value, m);
        if (w > lineTextWidth) lineTextWidth = w;
    }
    lineTextLines = 1;
    if (lineTextWidth + 2 * cw > pic->cx / 2) {
        lineTextLines = 2;
        lineTextWidth = 0;
        for (i = 0; i < 2; i++) {
            if (TextWidth(lines[i].name, m) > lineTextWidth) lineTextWidth = TextWidth(lines[i].name, m);
            if (TextWidth(lines[i].value, m) > lineTextWidth) lineTextWidth = TextWidth(lines[i].value, m);
        }
    }

    /* Margins from the texts they hold: the scale's labels on the left,
     * the lines' texts on the right, the unit above, the bands and the
     * legend below. */
    legendRows = LayoutLegend(NULL, m, pic->cx, 0, legendFills, legendTexts, 2, &ok);
    plotTop = 2 * lh;
    plotBottom = pic->cy - (lh / 2 + 2 + lh + lh / 2 + legendRows * lh + lh / 4);
    if (plotBottom < plotTop + lh) plotBottom = plotTop + lh;
    bandTop = plotBottom + lh / 2 + 2;
    legendTop = bandTop + lh + lh / 2;
    ChooseScale(min, max, plotBottom - plotTop, lh + 2, &scale);
    snprintf(szScale, sizeof(szScale), "%d", scale.bottom);
    labelWidth = TextWidth(szScale, m);
    snprintf(szScale, sizeof(szScale), "%d", scale.top);
    if (TextWidth(szScale, m) > labelWidth) labelWidth = TextWidth(szScale, m);
    plotLeft = cw / 2 + labelWidth + cw;
    plotRight = pic->cx - cw / 2 - lineTextWidth - cw;
    if (plotRight < plotLeft + 2 * OCTAVE_BANDS) plotRight = plotLeft + 2 * OCTAVE_BANDS;

    ok = ok && AddPictRect(pic, 0, 0, pic->cx, pic->cy, PIC_FILL_SOLID, PIC_WHITE, PS_NULL, PIC_BLACK);

    /* The grid with its labels, the unit above them. */
    ok = ok && AddPictText(pic, cw / 2, lh / 2, TA_LEFT | TA_TOP, FALSE, PIC_BLACK, "dB(A)");
    for (v = scale.bottom; v <= scale.top; v += scale.step) {
        y = ScalePixel(&scale, v, plotBottom, plotTop);
        if (v > scale.bottom) ok = ok && AddPictLine(pic, plotLeft, y, plotRight - 1, y, PS_DOT, 1, GRID_PEN);
        ok = ok && AddPictLine(pic, plotLeft - cw / 2, y, plotLeft - 1, y, PS_SOLID, 1, PIC_BLACK);
        snprintf(szScale, sizeof(szScale), "%d", v);
        ok = ok && AddPictText(pic, plotLeft - cw, y - lh / 2, TA_RIGHT | TA_TOP, FALSE, PIC_BLACK, szScale);
    }

    /* The bars, a pair a band, and the band's name under them. */
    for (k = 0; k < OCTAVE_BANDS; k++) {
        gx = plotLeft + k * (plotRight - plotLeft) / OCTAVE_BANDS;
        gw = plotLeft + (k + 1) * (plotRight - plotLeft) / OCTAVE_BANDS - gx;
        pad = gw / 6 > 0 ? gw / 6 : 1;
        bar = (gw - 2 * pad) / 2 > 0 ? (gw - 2 * pad) / 2 : 1;
        x = gx + pad;
        y = ScalePixel(&scale, weighted[k], plotBottom, plotTop);
        if (y < plotBottom)
            ok = ok && AddPictRect(pic, x, y, x + bar, plotBottom, PIC_FILL_SOLID, NOISE_FILL, PS_SOLID, PIC_BLACK);
        y = ScalePixel(&scale, under[k], plotBottom, plotTop);
        if (y < plotBottom)
            ok = ok &&
                 AddPictRect(pic, x + bar, y, x + 2 * bar, plotBottom, PIC_FILL_SOLID, UNDER_FILL, PS_SOLID, PIC_BLACK);
        ok = ok && AddPictText(pic, gx + gw / 2, bandTop, TA_CENTER | TA_TOP, FALSE, PIC_BLACK, BandLabels[k]);
    }
    ok = ok && AddPictText(pic, plotRight + cw, bandTop, TA_LEFT | TA_TOP, FALSE, PIC_BLACK, "Hz");

    /* The axes over the bars' feet. */
    ok = ok && AddPictLine(pic, plotLeft - 1, plotTop, plotLeft - 1, plotBottom, PS_SOLID, 1, PIC_BLACK);
    ok = ok && AddPictLine(pic, plotLeft - 1, plotBottom, plotRight - 1, plotBottom, PS_SOLID, 1, PIC_BLACK);

    /* The lines across, their texts beside them on the right. */
    for (i = 0; i < 2; i++) lines[i].y = ScalePixel(&scale, lines[i].level, plotBottom, plotTop);
    PlaceLineTexts(lines, lineTextLines * lh, lh, bandTop - 1);
    for (i = 0; i < 2; i++) {
        char szText[sizeof(lines[i].name) + sizeof(lines[i].value) + 1];
        if (!isfinite(lines[i].level)) continue;
        ok = ok && AddPictLine(pic, plotLeft, lines[i].y, plotRight - 1, lines[i].y, lines[i].penStyle,
                               lines[i].penWidth, lines[i].pen);
        if (lineTextLines == 1) {
            snprintf(szText, sizeof(szText), "%s %s", lines[i].name, lines[i].value);
            ok = ok && AddPictText(pic, plotRight + cw, lines[i].top, TA_LEFT | TA_TOP, FALSE, lines[i].pen, szText);
        } else {
            ok = ok &&
                 AddPictText(pic, plotRight + cw, lines[i].top, TA_LEFT | TA_TOP, FALSE, lines[i].pen, lines[i].name);
            ok = ok && AddPictText(pic, plotRight + cw, lines[i].top + lh, TA_LEFT | TA_TOP, FALSE, lines[i].pen,
                                   lines[i].value);
        }
    }

    LayoutLegend(pic, m, pic->cx, legendTop, legendFills, legendTexts, 2, &ok);
    if (!ok) FreePicture(pic);
    return ok;
}
