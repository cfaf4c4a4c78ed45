/* A picture in the page: the inline SVG a browser shows and prints, the
 * same SVG once more as an image for word processors, which leave inline
 * SVG out, and its caption. */
#include <stdio.h>
#include <string.h>

#include "report/report.h"

static void Append(REPORTTEXT* out, LPCSTR text) { AppendReportText(out, text, strlen(text)); }

/* Bytes of the page as base64, for a data URI. */
static void AppendBase64(REPORTTEXT* out, size_t start, size_t end) {
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    char quad[4];
    size_t i;
    int k, n;

    for (i = start; i < end && out->ok; i += 3) {
        unsigned long bits = 0;
        n = end - i < 3 ? (int)(end - i) : 3;
        /* The page's buffer may move as it grows: read before appending. */
        for (k = 0; k < 3; k++) bits = (bits << 8) | (k < n ? (unsigned char)out->text[i + k] : 0u);
        for (k = 0; k < 4; k++) quad[k] = k <= n ? Digits[(bits >> (18 - 6 * k)) & 0x3F] : '=';
        AppendReportText(out, quad, 4);
    }
}

void AppendFigure(REPORTTEXT* out, const PICTURE* pic, LPCSTR idPrefix, LPCSTR caption) {
    char szSize[64];
    size_t start, end;

    Append(out, "<figure>\n");
    start = out->length;
    WritePictureSvg(pic, idPrefix, out);
    end = out->length;
    snprintf(szSize, sizeof(szSize), "\" width=\"%d\" height=\"%d\" alt=\"\">\n", pic->cx, pic->cy);
    Append(out, "<img class=\"fallback\" src=\"data:image/svg+xml;base64,");
    AppendBase64(out, start, end);
    Append(out, szSize);
    Append(out, "<figcaption>");
    AppendHtmlText(out, caption);
    Append(out, "</figcaption>\n</figure>\n");
}
