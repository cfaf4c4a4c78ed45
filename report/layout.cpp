/* The scale of the pictures and the texts of their levels. */
#include "report/layout.h"

#include <math.h>
#include <string.h>

#include "app/kalto.h"

void ChooseScale(double min, double max, int length, int minGap, PICTSCALE* scale) {
    static const int steps[] = {10, 20, 50, 100, 200, 500, 1000};
    unsigned i;

    if (!isfinite(min) || !isfinite(max) || min > max) min = max = 0.0;
    /* A level right on the bottom would have no bar: the bottom is a ten
     * below it then. */
    scale->bottom = (int)(10.0 * floor(min / 10.0));
    if (min - scale->bottom < 0.05) scale->bottom -= 10;
    scale->top = (int)(10.0 * ceil(max / 10.0));
    if (scale->top <= scale->bottom) scale->top = scale->bottom + 10;
    scale->step = steps[0];
    for (i = 0; i < sizeof(steps) / sizeof(steps[0]); i++) {
        scale->step = steps[i];
        if ((long)steps[i] * length >= (long)minGap * (scale->top - scale->bottom)) break;
    }
}

int ScalePixel(const PICTSCALE* scale, double v, int from, int to) {
    return from + (int)floor((v - scale->bottom) * (to - from) / (scale->top - scale->bottom) + 0.5);
}

void LevelText(LPSTR buffer, double level) {
    char szText[LEVEL_TEXT_LEN];
    LPCSTR p = szText;

    FormatLevel(szText, level);
    while (*p == ' ') p++;
    memmove(buffer, p, strlen(p) + 1);
}
